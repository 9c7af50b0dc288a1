/*
 * Drives the ad controller through the real screens and checks what reaches the ad network beneath
 * it. A test first plugs in a network, either a counting fake that draws nothing or the house
 * network that builds cards in the world, then clicks buttons or calls the controller and steps
 * frames so that objects come and go. The controller is one shared instance, and the fake's counts
 * add up over a test, so checks use differences or running totals. The last test starts a whole
 * app instead of using the rig.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../GameData.h"
#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "engine/App.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Physics.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/LevelComplete.h"
#include "game/LevelScene.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "screens/FreeCoinScene.h"
#include "services/AdsController.h"
#include "services/HouseAds.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// An ad platform that counts what it is asked and answers readiness as told.
struct FakeAds : AdNetwork {
    // The fake never changes the two readiness flags itself, while bannerShown follows the last
    // display or hide call unless a test presets it. A video is available from the start; an
    // interstitial is not until a test says so.
    bool interstitialReady = false, videoAvailable = true, bannerShown = false;
    int starts = 0, bannerLoads = 0, bannerShows = 0, bannerHides = 0, interstitialLoads = 0,
        interstitialShows = 0, videoShows = 0;
    std::vector<bool> pauses;

    void SetClientSideCallbacks(bool) override {}
    std::string AdvertiserId() override { return {}; }
    void ValidateIntegration() override {}
    void Init(const std::string&) override { ++starts; }
    // Size and place are checked on each load, so a wrong request fails whichever test caused it.
    void LoadBanner(int width, int height, AdBannerPosition position) override {
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 50);
        EXPECT_EQ(position, AdBannerPosition::Bottom);
        ++bannerLoads;
    }
    void DisplayBanner() override {
        ++bannerShows;
        bannerShown = true;
    }
    void HideBanner() override {
        ++bannerHides;
        bannerShown = false;
    }
    void LoadInterstitial() override { ++interstitialLoads; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialShows; }
    bool IsRewardedVideoAvailable() override { return videoAvailable; }
    void ShowRewardedVideo() override { ++videoShows; }
    void LoadDemandOnlyInterstitial(const std::string&) override {}
    bool IsDemandOnlyInterstitialReady(const std::string&) override { return false; }
    void ShowDemandOnlyInterstitial(const std::string&) override {}
    void LoadDemandOnlyRewardedVideo(const std::string&) override {}
    bool IsDemandOnlyRewardedVideoAvailable(const std::string&) override { return false; }
    void ShowDemandOnlyRewardedVideo(const std::string&) override {}
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// The real templates and texts, a game manager over a record of the whole order table, the
// screen registry and one ad controller.
struct AdsTest : testing::GameRig {
    AdsController* ads = nullptr;

    // Physics goes in before the base set-up runs. A fatal failure in that set-up returns only
    // from its own function, so it has to be asked about here, or the controller would be added to
    // a half-built rig.
    void SetUp() override {
        t.world.SetPhysics(MakePhysics(t.world));
        GameRig::SetUp();
        if (HasFatalFailure()) return;
        ads = &t.world.Create("AdsController").Add<AdsController>();
    }
    // Hands the fake to the controller, which owns it from then on. Moving the pointer does not
    // move the object, so the returned reference stays good until the controller lets go of this
    // network.
    FakeAds& Fake() {
        auto fake = std::make_unique<FakeAds>();
        FakeAds& kept = *fake;
        ads->SetNetwork(std::move(fake));
        return kept;
    }
    // Same hand-over as Fake(). The fill flag decides whether banner and interstitial requests
    // produce cards; the clip does not depend on it.
    HouseAdNetwork& House(bool fill) {
        auto house = std::make_unique<HouseAdNetwork>(ads->GetObject(), fill);
        HouseAdNetwork& kept = *house;
        ads->SetNetwork(std::move(house));
        return kept;
    }
};

TEST_F(AdsTest, OnlyTheFirstControllerStaysAndStartsItsNetworkOnce) {
    FakeAds& fake = Fake();
    Object& second = t.world.Create("Another scene's AdsController");
    second.Add<AdsController>();
    // The extra controller has two frames to take its whole object away, which the lookup by name
    // then confirms.
    t.Frames(2);
    EXPECT_EQ(AdsController::instance.Get(), ads);
    EXPECT_FALSE(t.world.Root().Find("Another scene's AdsController"));
    ads->showBanner();
    ads->ShowInterstitial();
    // Two requests of different kinds share a single start of the network.
    EXPECT_EQ(fake.starts, 1);
    EXPECT_EQ(&AdsController::EnsureInstance(t.world), ads);
}

TEST_F(AdsTest, EachCallSiteAsksForWhatItShould) {
    FakeAds& fake = Fake();
    fake.interstitialReady = true;
    struct Case {
        const char* name;
        std::function<void()> act;
        int interstitials;
    };
    // The banner goes while the pop-up is up.
    auto popup = [this, &fake] {
        // Preset so that the false below can only come from a hide call made while the pop-up
        // opens, not from the value the loop left.
        fake.bannerShown = true;
        game->GoToMenuScene();
        t.Frames(1);
        EXPECT_FALSE(fake.bannerShown);
        return screens->GetScene<LevelComplete>();
    };
    // Interstitials expected for each way out of a screen. The next-level button has a threshold:
    // none at progress 5, one at progress 6. Leaving the pop-up, the grid or the play screen by
    // its own button asks for one, and the plain return home asks for none.
    const Case cases[] = {
        {"next at progress 5",
         [&] {
             game->CurStageNum = 5;
             popup()->nextLvl();
         },
         0},
        {"next at progress 6",
         [&] {
             game->CurStageNum = 6;
             popup()->nextLvl();
         },
         1},
        {"level-complete home", [&] { popup()->OnBackBtnClick(); }, 1},
        {"level grid back",
         [&] {
             auto* grid = screens->GetScene<LevelScene>();
             // A fatal assertion leaves only this lambda, and the loop goes on. The count check
             // after it then fails as well, because nothing was clicked.
             ASSERT_NE(grid, nullptr);
             grid->OnBackBtnClick();
         },
         1},
        {"play screen home",
         [&] {
             auto* play = screens->GetScene<StageScene>();
             ASSERT_NE(play, nullptr);
             play->OnHomeBtnClick();
         },
         1},
        {"return home", [&] { game->GoToHomeScene(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = fake.interstitialShows;
        // Cleared so that a banner seen after the case was put up by that case.
        fake.bannerShown = false;
        c.act();
        t.Frames(2);
        EXPECT_EQ(fake.interstitialShows - before, c.interstitials);
        // Each way on ends with the banner up, freshly loaded.
        EXPECT_TRUE(fake.bannerShown);
        EXPECT_EQ(fake.bannerLoads, fake.bannerShows);
    }
    // The free-coins page: its watch-video button asks for a video, and its back button asks for
    // an interstitial first, even while the reward panel keeps the page open.
    game->GoToFreeCoinScene(false);
    t.Frames(1);
    auto* page = screens->GetScene<FreeCoinScene>();
    ASSERT_NE(page, nullptr);
    page->OnWatchVideoBtnClick();
    EXPECT_EQ(fake.videoShows, 1);
    page->ShowGetRewardView("Video");
    page->OnBackBtnClick();
    // The six cases gave 0 + 1 + 1 + 1 + 1 + 0 = 4, so the first back press makes 5. The page is
    // still there behind the reward panel, so the second press makes 6.
    EXPECT_EQ(fake.interstitialShows, 5);
    page->OnBackBtnClick();
    EXPECT_EQ(fake.interstitialShows, 6);
    // A purchase stops nothing.
    db.hasBoughtCoin = true;
    ads->ShowInterstitial();
    ads->showBanner();
    EXPECT_EQ(fake.interstitialShows, 7);
    // No video to play: nothing happens.
    fake.videoAvailable = false;
    ads->ShowRewardedVideo();
    // Still the one request from the page's button: with no clip available, the controller does
    // not call the network's show.
    EXPECT_EQ(fake.videoShows, 1);
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    EXPECT_EQ(fake.pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, HouseAdsFillBannerAndInterstitialOnlyWhenAskedTo) {
    for (bool fill : {false, true}) {
        SCOPED_TRACE(fill ? "HouseAds" : "no fill");
        HouseAdNetwork& house = House(fill);
        // Each pass plugs in a new network, so the second one also begins with nothing loaded.
        ads->showBanner();
        EXPECT_EQ(house.Banner() != nullptr, fill);
        // Nothing loaded: the first request only loads, the next one shows.
        ads->ShowInterstitial();
        EXPECT_EQ(house.Interstitial(), nullptr);
        ads->ShowInterstitial();
        EXPECT_EQ(house.Interstitial() != nullptr, fill);
        // Does not follow fill: a clip is on offer in both passes.
        EXPECT_TRUE(ads->IsRewardVideoAvailable());
        t.Frames(1);
    }
}

TEST_F(AdsTest, HouseCardsCloseOnceAndTheBannerComesBackWhenAskedAgain) {
    HouseAdNetwork& house = House(true);
    ads->showBanner();
    ads->LoadInterstitial();
    ads->ShowInterstitial();
    t.Frames(1);
    // Both pointers are read before either card closes. The second Close() falls in the same frame
    // as the first, before the card is gone, and must change nothing.
    for (Object* card : {house.Banner(), house.Interstitial()}) {
        ASSERT_NE(card, nullptr);
        auto* face = card->Get<HouseAdCard>();
        ASSERT_NE(face, nullptr);
        face->Close();
        face->Close();
    }
    t.Frames(1);
    EXPECT_EQ(house.Banner(), nullptr);
    EXPECT_EQ(house.Interstitial(), nullptr);
    ads->showBanner();
    EXPECT_NE(house.Banner(), nullptr);
    // A hidden banner is checked a frame later, unlike showBanner(), whose card is there at once.
    ads->hideBanner();
    t.Frames(1);
    EXPECT_EQ(house.Banner(), nullptr);
}

TEST_F(AdsTest, TheHouseClipPlaysToItsEndAndPaysThroughTheFreeCoinsPage) {
    HouseAdNetwork& house = House(false);
    db.totalCoinsEarned = 10;
    db.videoDailyQuatus = 3;
    ads->ShowRewardedVideo();
    t.Frames(1);
    ASSERT_NE(house.Video(), nullptr);
    // One clip at a time.
    EXPECT_FALSE(ads->IsRewardVideoAvailable());
    // The clip is still up after 4 s and gone after 5.5 s, so its end lies between. Reaching the
    // end is what pays: coins rise above 10 and the daily count drops from 3 to 2.
    t.Seconds(4);
    EXPECT_NE(house.Video(), nullptr);
    t.Seconds(1.5);
    EXPECT_EQ(house.Video(), nullptr);
    EXPECT_TRUE(ads->IsRewardVideoAvailable());
    // The page was never opened: it is loaded (not shown) to pay, under the "Video" reward.
    auto* page = screens->GetScene<FreeCoinScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_GT(db.totalCoinsEarned, 10);
    EXPECT_EQ(db.videoDailyQuatus, 2);
    EXPECT_EQ(page->rewardName, "Video");

    // A clip that fails to show pays nothing.
    const int earned = db.totalCoinsEarned;
    ads->RewardedVideoAdShowFailedEvent(AdError{3, "no fill"});
    EXPECT_EQ(db.totalCoinsEarned, earned);
}

// Templates ask too: the play screen's banner strip carries a Banner, which asks for the banner
// the first time the strip shows and never again. The home screen's banner is the game manager's
// alone: one request per return home.
TEST_F(AdsTest, ThePlayScreensBannerStripAsksForTheBannerOnceAndHomeOnlyOnce) {
    FakeAds& fake = Fake();
    auto* play = screens->PopUpScene<StageScene>(&t.world.MainCamera());
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->BannerBgImage);
    EXPECT_NE(play->BannerBgImage->Get<Banner>(), nullptr);
    auto* kind = play->GetObject().Get<BannerLoader>();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->sceneType, BannerLoader::SceneType::LevelUIScene);
    // These frames show that opening the screen asks for nothing by itself, even though it carries
    // a BannerLoader.
    t.Frames(2);
    EXPECT_EQ(fake.bannerShows, 0) << "the strip is down";
    play->BannerBgImage->SetActive(true);
    t.Frames(2);
    EXPECT_EQ(fake.bannerShows, 1);
    EXPECT_EQ(fake.bannerLoads, 1);
    // Hiding and showing the strip must not ask a second time, so the count stays at 1 until the
    // return home makes it 2.
    play->BannerBgImage->SetActive(false);
    play->BannerBgImage->SetActive(true);
    t.Frames(2);
    EXPECT_EQ(fake.bannerShows, 1);

    game->GoToHomeScene();
    t.Frames(2);
    EXPECT_EQ(fake.bannerShows, 2);
    EXPECT_EQ(fake.bannerLoads, 2);
}

// The whole game scene: the game manager's first return home already finds the controller.
TEST(AdsController, IsThereBeforeTheGameManagerStarts) {
    // The folder, the devices and the platform are declared before the app so that they outlive
    // it, since locals are destroyed in reverse order.
    TempFolder data;
    FakeDisplay display;
    FakeDevice device;
    SilentAudio audio;
    OfflineNetwork network;
    Platform platform{device, display, audio, network};
    // Done before the app starts, so the pictures are already known when the first scene loads.
    testing::KnowBuiltPictures(display);
    device.assets = WIMBLY_ASSET_DIR;
    device.data = data.Path();
    App::Options options;
    options.firstScene = "Prefabs/Scenes/Game";
    // Turns fill on in the house network; without it the banner checked below would not exist.
    options.settings.Set("HouseAds", "true");
    App app(platform, options);
    ASSERT_TRUE(app.Start());
    app.Step();
    AdsController* ads = AdsController::instance.Get();
    ASSERT_NE(ads, nullptr);
    auto* house = dynamic_cast<HouseAdNetwork*>(&ads->Network());
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->Fill());
    EXPECT_NE(house->Banner(), nullptr);
    // Start-up and the first banner request together start the network just once.
    EXPECT_EQ(ads->NetworkStarts(), 1);
}

}  // namespace
}  // namespace wimbly
