/*
 * Exercises the ad base class, the banner and interstitial wrappers and the social record without
 * any ad network. A small subclass of the base keeps the forwarded calls and counts interstitial
 * loads, while the test world's clock drives the reload wait. For banners the test reads the calls
 * noted on the Android reference, and for interstitials it plays the native side by calling the
 * listener itself. The social record is written to XML and read back in memory.
 */
#include <gtest/gtest.h>

#include "../engine/FakePlatform.h"
#include "engine/data/Xml.h"
#include "services/ZuAdBase.h"
#include "services/ZuSocialRecords.h"

namespace wimbly {
namespace {

using namespace quillfern::zuad;

// A network that records what the base forwards and never has an interstitial loaded.
struct RecordingAd : ZuAdBase {
    // Method name and JSON text in the order of the calls, so one comparison covers order, names
    // and arguments.
    std::vector<std::pair<std::string, std::string>> forwarded;
    int interstitialLoads = 0;
    void Init() override { m_isInit = true; }
    std::string ClassName() const override { return "RecordingAd"; }
    void Jni(const std::string& method, const std::string& json) override {
        forwarded.emplace_back(method, json);
    }
    // Counts instead of loading, and reports no failure of its own, so the test alone decides when
    // a failure happens.
    void LoadInterstitial() override { ++interstitialLoads; }
};

// The first failure starts a wait of 40 seconds, and one at 5 seconds falls inside it. Nothing is
// loaded at 39.9 and one load has happened at 40.1. The last step goes to 50.1, past second 45,
// where a wait of its own for the second failure would have ended.
TEST(ZuAdBase, FailuresInsideOneWaitCauseOneReload) {
    testing::TestWorld t;
    auto& ad = t.world.Create("Ad").Add<RecordingAd>();
    ad.OnFailedToReceiveInterstitial(40);
    t.Seconds(5);
    ad.OnFailedToReceiveInterstitial(40);
    t.Seconds(34.9);
    EXPECT_EQ(ad.interstitialLoads, 0);
    t.Seconds(0.2);
    EXPECT_EQ(ad.interstitialLoads, 1);
    t.Seconds(10);
    EXPECT_EQ(ad.interstitialLoads, 1);
}

TEST(ZuAdBase, ForwardsEachOperationUnderItsOwnName) {
    testing::TestWorld t;
    auto& ad = t.world.Create("Ad").Add<RecordingAd>();
    ad.ShowBanner();
    ad.HideBanner();
    ad.LoadVideo();
    // Answered without a forwarded call: the list below holds no entry for it.
    EXPECT_FALSE(ad.HasInterstitial());
    // The text is compared exactly. Calls without arguments send a line break before the empty
    // object, and the native side gets the banner layout as a string, not a number.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ShowBanner", R"({"adLayout":"1"})"},
        {"HideBanner", "\n{}"},
        {"LoadVideo", "\n{}"},
    };
    EXPECT_EQ(ad.forwarded, expected);
    EXPECT_EQ(ad.Jo().ClassName(), "com.quillfern.ads.RecordingAd");
    EXPECT_EQ(&ad.Jo(), &ad.Jo());
}

TEST(ZuAdBase, ATabletIsMoreThanSixInchesAcross) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The diagonal in pixels is divided by the density. 1080 x 1920 is about 2203 pixels, at 440
    // some 5 inches; 1536 x 2048 is 2560, at 264 some 9.7 inches. A density of 0 must answer
    // false, although a plain floating-point division would give infinity and so more than six.
    for (const Case& c :
         {Case{1080, 1920, 440, false}, Case{1536, 2048, 264, true}, Case{1536, 2048, 0, false}}) {
        EXPECT_EQ(ZuAdBase::IsTablet(c.width, c.height, c.dpi), c.tablet)
            << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST(BannerAd, CreatingAndRemovingLeavesTheListAsItWas) {
    // The list is shared by the process, so the test compares with the size it found and does not
    // assume an empty one.
    const size_t before = BannerAd::AdList().size();
    {
        BannerAd banner("unit", AdSize::Banner, AdPosition::Top, true);
        EXPECT_EQ(BannerAd::AdList().size(), before + 1);
        // The order matters: the native ad is created first and given its callbacks second. Width
        // and height travel as text.
        const auto& create = banner.AndroidRef()->calls.at(0);
        EXPECT_EQ(create.method, "Create");
        EXPECT_EQ(create.args, (std::vector<std::string>{"unit", "320", "50", "0"}));
        EXPECT_EQ(banner.AndroidRef()->calls.at(1).method, "SetCallbacks");
        EXPECT_EQ(banner.AndroidRef()->calls.at(1).args,
                  (std::vector<std::string>{"com.quillfern.ads.bridge.AndroidAdListener"}));
        // The position and the test flag stay on this side.
        EXPECT_EQ(banner.AdPosition(), AdPosition::Top);
        EXPECT_TRUE(banner.isTest());
        // Takes the banner off the list while the object still lives. The check after the block
        // shows that its destruction does not take off a second entry.
        banner.Remove();
        EXPECT_EQ(BannerAd::AdList().size(), before);
    }
    EXPECT_EQ(BannerAd::AdList().size(), before);

    // The native side's callbacks reach the owner's events.
    InterstitialAd interstitial("unit");
    std::string loadedBy;
    int closed = 0;
    // The network's name arrives in the event and is also kept on the ad, where it can still be
    // read after the close.
    interstitial.AdLoaded.Subscribe(
        [&](const BaseAd::AdLoadedEventArgs& args) { loadedBy = args.AdNetworkName; });
    interstitial.AdClosed.Subscribe([&] { ++closed; });
    interstitial.Listener().AdLoadedCallback("house");
    interstitial.Listener().AdClosedCallback();
    EXPECT_EQ(loadedBy, "house");
    EXPECT_EQ(interstitial.AdNetworkName(), "house");
    EXPECT_EQ(closed, 1);
    // An ad that has been loaded and closed does not count as loaded.
    EXPECT_FALSE(interstitial.IsLoaded());
}

TEST(FacebookDb, RoundTripsThroughItsFile) {
    // Values that differ from the defaults are set for the name, the picture status and the
    // request, so a field lost on the way would show up as its default.
    FacebookDb db;
    db.me.name = "Ada";
    db.me.pictureStatus = FacebookUser::PictureStatus::Available;
    db.friends.push_back(db.me);
    // Filled by position, so a change in the order of the struct's fields changes what the checks
    // below compare.
    db.appRequests.push_back({"1", "gift", "7", "Bo", "send", "Coins", "c1", true});
    FacebookDb read;
    ASSERT_TRUE(data::FromXml(data::ToXml(db, "FacebookDb"), "FacebookDb", read, nullptr));
    // This and the date were never set above: defaults must survive the round trip as well.
    EXPECT_TRUE(read.isVirginDb);
    EXPECT_EQ(read.lastRequestMeDt, FacebookDb::kMinimumDate);
    ASSERT_EQ(read.friends.size(), 1u);
    EXPECT_EQ(read.friends[0].pictureStatus, FacebookUser::PictureStatus::Available);
    ASSERT_EQ(read.appRequests.size(), 1u);
    EXPECT_TRUE(read.appRequests[0].isWaitForDelete);
    EXPECT_EQ(read.appRequests[0].fromUserName, "Bo");
}

}  // namespace
}  // namespace wimbly
