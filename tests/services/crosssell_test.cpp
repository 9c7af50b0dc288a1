#include <gtest/gtest.h>

#include <climits>

#include "ServiceRig.h"
#include "base/Files.h"
#include "engine/ui/Canvas.h"
#include "framework/ZuEngine.h"
#include "services/ZuCrossSell.h"

namespace wimbly {
namespace {

using server::CrossSellStandIn;
using server::StandInServer;
using testing::ServiceRig;
using testing::SettingsFor;

// Looked up at every use, so no test holds on to the service across a second Start.
ZuCrossSell& CrossSell() {
    return *Singleton<ZuCrossSell>::Instance();
}

// One advertised app as the configuration describes it. An empty sku leaves the element out of the
// XML altogether.
struct App {
    std::string sku;
    int rotation = 2;
    std::string url;  // "{origin}/cross-sell/NAME" for one of the stand-in's pictures
    // The picture's tag. While it stays the same, a picture already on disk is not downloaded
    // again.
    std::string hash = "v1";
    std::string package;
};

// Builds a configuration reply. Priority entries have the form app:sku,sku with * as the default
// app. Values are inserted without XML escaping, so callers must pass text that needs none. The
// version is a string so that a test can send one that is not a number.
std::string ConfigXml(const std::vector<App>& apps, const std::vector<std::string>& priorities,
                      const std::string& version = "1") {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<ZuCrossSellConfig>\n"
        "  <configSource>live</configSource>\n  <configVersion>" +
        version + "</configVersion>\n  <appConfigs>\n";
    for (const App& app : apps) {
        xml += "    <csAppConfig>\n";
        // Leaves the element out rather than writing it empty, which gives the test for broken
        // entries an app with no sku at all.
        if (!app.sku.empty()) xml += "      <sku>" + app.sku + "</sku>\n";
        xml += "      <androidPackage>" + app.package + "</androidPackage>\n";
        xml += "      <deepLinkScheme>scheme" + app.sku + "</deepLinkScheme>\n";
        xml += "      <rotationLimit>" + std::to_string(app.rotation) + "</rotationLimit>\n";
        xml += "      <fullAdPortraitUrl>" + app.url + "</fullAdPortraitUrl>\n";
        xml += "      <fullAdPortraitHash>" + app.hash + "</fullAdPortraitHash>\n";
        xml += "    </csAppConfig>\n";
    }
    xml += "  </appConfigs>\n  <crossPriorities>\n";
    for (const auto& entry : priorities) xml += "    <string>" + entry + "</string>\n";
    return xml + "  </crossPriorities>\n</ZuCrossSellConfig>\n";
}

// The placeholder stays in the text here; the server puts its own address in when it sends the
// configuration, as the port is not known beforehand.
std::string Picture(const std::string& name) {
    return "{origin}/cross-sell/" + name;
}

// File times are real ones; the phone's clock follows them.
double RealNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct CrossSellTest : ::testing::Test {
    // Declared before the rig and so destroyed after it: the server is still there while the phone
    // side is taken down.
    StandInServer server{{}};
    ServiceRig rig;
    // Event counts. They are not reset by a second Start, so a test that restarts sees the sum
    // over both runs.
    int popups = 0, closes = 0, ticks = 0;
    std::vector<std::string> installed;

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        for (const char* name : {"a.png", "b.png", "c.png"})
            CrossSellStandIn::Get().SetPicture(name, server::TilesPoster());
    }
    void TearDown() override { CrossSellStandIn::Get().SetConfig(server::kDefaultCrossSellConfig); }

    // Start-up's cross-sell step, with every resume downloading (as in developer builds), and
    // the refresh it starts run to its end.
    void Start(int hours = 0, Settings settings = {}) {
        // Empty settings stand for the usual case, the ones that point at this test's server.
        rig.Start(settings.Values().empty() ? SettingsFor(server) : settings);
        // Must come before Init: the age of the configuration file is judged against the phone's
        // clock, and the file carries real time.
        rig.device.SetUtcSeconds(RealNow());
        CrossSell().Init(ZuKey::Sku, ZuKey::ZuCrossSellPriorityKey, ZuKey::ZuServerApiPath, "live",
                         hours);
        // Subscribed before any frame is run by Settle, so events raised while the first refresh
        // runs are counted too.
        CrossSell().onAdPopupDelegate.Subscribe([this] { ++popups; });
        CrossSell().onCrossButtonClickedDelegate.Subscribe([this] { ++closes; });
        CrossSell().onTickButtonClickedDelegate.Subscribe([this] { ++ticks; });
        CrossSell().onAppInstalledDelegate.Subscribe(
            [this](const std::vector<ZuCrossSell::CsApp>& apps) {
                for (const auto& app : apps) installed.push_back(app.sku);
            });
        Settle();
    }
    // Waits for the refresh and the picture downloads together, because pictures can be asked for
    // only once the configuration is in. A failed assertion leaves just this function; the calling
    // test goes on with the failure recorded.
    void Settle() {
        ASSERT_TRUE(rig.StepUntil(
            [] { return !CrossSell().IsRefreshing() && !CrossSell().IsDownloadingPictures(); }));
        rig.Frames(2);
    }
    void Resume() {
        // A little later than the configuration file was written, on the phone's clock too.
        rig.device.SetUtcSeconds(RealNow() + 1);
        // False means the app is coming back, not going away. The frame after it gives the refresh
        // a turn to start; without it Settle could find nothing running and return at once.
        CrossSell()._OnApplicationPause(false);
        rig.Frames(1);
        Settle();
    }
    // Looks a record up by sku for reading. An unknown sku fails the test but yields an empty
    // record, so the caller's next check does not go through a null pointer.
    const CsAppData& Record(const std::string& sku) {
        static const CsAppData none;
        const CsAppData* data = CrossSell().GetAppDataFromDb(sku);
        EXPECT_NE(data, nullptr) << sku;
        return data ? *data : none;
    }
    // Shows an ad if one is due, notes whose it was, and closes it again.
    std::string ShowAndClose() {
        // A dash marks a show that was refused, so a joined string of results also tells where no
        // ad came up.
        if (!CrossSell().ShowFullAdIfConditionsOk()) return "-";
        // Copied before the close, because closing clears the selection.
        const std::string sku = CrossSell().SelectedCsApp()->sku;
        rig.Seconds(1);
        CrossSell().CloseFullAd();
        rig.Seconds(0.5);
        return sku;
    }
};

TEST_F(CrossSellTest, DownloadsItsConfigurationAndPicturesAndShowsTapsAndClosesTheAd) {
    Start();
    // The stored file must equal the reply character for character, with the placeholder already
    // replaced. This also shows that the service saves what it received and does not write the XML
    // out anew.
    EXPECT_EQ(ReadFile(ZuCrossSell::ConfigFilePath).value_or(""),
              server::ReplaceAll(server::kDefaultCrossSellConfig, "{origin}",
                                 "http://127.0.0.1:" + std::to_string(server.Port())));
    EXPECT_EQ(CrossSellStandIn::Get().lastForm["key"], "cross_sell");
    EXPECT_EQ(CrossSellStandIn::Get().lastForm["environment"], "live");
    // The list can be unset as well as empty, so its presence is asserted before it is read.
    ASSERT_TRUE(CrossSell().CrossableCsApps());
    ASSERT_EQ(CrossSell().CrossableCsApps()->size(), 2u);
    for (const char* sku : {"wimtiles", "wimstars"}) {
        EXPECT_EQ(Record(sku).status, CsAppStatus::ReadyToServe) << sku;
        EXPECT_TRUE(std::filesystem::is_regular_file(ZuCrossSell::CrossSellFolderPath /
                                                     Record(sku).fullAdFilename));
    }

    // The service key belongs to the configuration request; pictures are fetched without it.
    EXPECT_EQ(CrossSellStandIn::Get().picturesAskedWithKey, 0);

    ASSERT_TRUE(CrossSell().ShowFullAdIfConditionsOk());
    EXPECT_FALSE(CrossSell().ShowFullAdIfConditionsOk()) << "one ad at a time";
    EXPECT_EQ(popups, 1);
    rig.Seconds(1);
    rig.Capture("crosssell-ad");
    EXPECT_TRUE(CrossSell().IsAdOpen());
    EXPECT_EQ(Record("wimtiles").impressionCount, 1);
    // Screens draw with the top camera; an ad under them would be blurred away by the home's wash.
    const Canvas* canvas = CrossSell().prefabController()->view->GetInParent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetCamera(), &rig.GetWorld().TopCamera());

    // Two quick taps on the picture open the store page once.
    CrossSell().prefabController()->OpenButtonClicked();
    CrossSell().prefabController()->OpenButtonClicked();
    EXPECT_EQ(rig.device.OpenedLinks().size(), 1u);
    EXPECT_NE(rig.device.OpenedLinks().back().find("com.quillfern.wimtiles"), std::string::npos);
    // The second tap counts nowhere: one link opened, one tick event, one click in the record.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Record("wimtiles").clickCount, 1);
    rig.Seconds(1);
    EXPECT_FALSE(CrossSell().IsAdOpen());
    EXPECT_EQ(closes, 0) << "a tap raises no close event";

    // A close, and a second one (or the back key after it), tell the listeners once.
    ASSERT_TRUE(CrossSell().ShowFullAdIfConditionsOk());
    rig.Seconds(1);
    CrossSell().CloseFullAd();
    // Right after the close begins the view still exists, so its button can be pressed again. The
    // later CloseFullAd comes when the ad is gone. Neither may raise a second event.
    CrossSell().prefabController()->CloseButtonClicked();
    rig.Seconds(0.5);
    CrossSell().CloseFullAd();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(CrossSell().SelectedCsApp());
    // Just the tapped ad is remembered; the second one was closed without a tap and adds no entry.
    EXPECT_EQ(CrossSell().Db()->clickedYesStrings, "wimtiles");

    // After a restart the pictures are not fetched again: their tags have not changed.
    const int fetched = server.Hits(server::kCrossSellPictures);
    // Stands for the save before the app quits. The restarted service needs the stored records to
    // know the tags of the pictures it already has.
    Zu::Datastore->SaveAllModelsToDisk();
    Start();
    EXPECT_EQ(server.Hits(server::kCrossSellPictures), fetched);
    EXPECT_EQ(Record("wimtiles").status, CsAppStatus::ReadyToServe);
}

// Each app may be shown twice before the next in the list takes over. After six shows the three
// are used up, their limits grow by their allowance from 2 to 4, and the seventh show starts again
// with a. That gives aabbccaa and leaves b with a limit of 4.
TEST_F(CrossSellTest, ImpressionsRotateAmongTheReadyAppsInPriorityOrder) {
    CrossSellStandIn::Get().SetConfig(ConfigXml(
        {{"a", 2, Picture("a.png")}, {"b", 2, Picture("b.png")}, {"c", 2, Picture("c.png")}},
        {"*:a,b,c"}));
    Start();
    std::string shown;
    for (int i = 0; i < 8; ++i) shown += ShowAndClose();
    EXPECT_EQ(shown, "aabbccaa");
    EXPECT_EQ(Record("b").currentRotationLimit, 4);

    // Allowances too large to add up in 32 bits still count as left, not as used up.
    for (const char* sku : {"a", "b", "c"}) {
        // Three allowances of INT_MAX overflow a 32-bit sum. Were the total to wrap below zero,
        // the check would take the apps for used up and raise limits that cannot grow further.
        CsAppData& data = *CrossSell().GetAppDataFromDb(sku);
        data.currentRotationLimit = INT_MAX;
        data.impressionCount = 0;
    }
    CrossSell().PerformAdRotationCheck();
    EXPECT_EQ(Record("a").currentRotationLimit, INT_MAX);

    // A new tag is fetched once, and brings a used-up app back.
    CrossSellStandIn::Get().SetConfig(ConfigXml({{"a", 2, Picture("a.png")},
                                                 {"b", 2, Picture("b.png")},
                                                 {"c", 2, Picture("c.png")},
                                                 {"d", 1, Picture("c.png"), "v2"}},
                                                {"*:d,a,b,c"}));
    const int fetched = server.Hits(server::kCrossSellPictures);
    Resume();
    // One fetch, for d alone. The tags of a, b and c are unchanged, and d causes its own download
    // although c already uses a picture of that name.
    EXPECT_EQ(server.Hits(server::kCrossSellPictures), fetched + 1);
    // d stands first in the new priority list, so it is the next to be shown.
    EXPECT_EQ(ShowAndClose(), "d");
}

TEST_F(CrossSellTest, PictureFileNamesFromTheServerAreCheckedBeforeAnyUse) {
    struct Case {
        std::string url, name;
    };
    // The name is what follows the last slash, without query or fragment. An empty result means
    // the name is refused: nothing after the slash, the two dot names, the configuration's own
    // file name in any letter case, backslashes and control characters. An address without a slash
    // is taken whole.
    const Case cases[] = {
        {"https://cdn.example/ads/tiles.png", "tiles.png"},
        {"https://cdn.example/ads/tiles.png?v=3#top", "tiles.png"},
        {"https://cdn.example/ads/", ""},
        {"https://cdn.example/ads/.", ""},
        {"https://cdn.example/ads/..", ""},
        {"https://cdn.example/ZuCrossSellConfig.xml", ""},
        {"https://cdn.example/zucrosssellconfig.XML", ""},
        {"https://cdn.example/a\\..\\..\\GameDb.xml", ""},
        {"https://cdn.example/bad\nname.png", ""},
        {"https://cdn.example/tab\tname.png", ""},
        {"noslash.png", "noslash.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZuCrossSell::PictureFileName(c.url), c.name) << c.url;
    // Other schemes are refused, and so is an address with no scheme. The scheme is compared
    // without regard to case, hence the capitals below.
    for (const char* url : {"ftp://h/a.png", "file:///etc/passwd", "javascript:x", "//h/a.png"})
        EXPECT_FALSE(ZuCrossSell::IsFetchableUrl(url)) << url;
    EXPECT_TRUE(ZuCrossSell::IsFetchableUrl("HTTPS://h/a.png"));
}

TEST_F(CrossSellTest, UnsafeOrBrokenPicturesNeverReachTheDiskOrTheScreen) {
    // The server delivers this as an ordinary picture, so the content itself has to give it away.
    CrossSellStandIn::Get().SetPicture("page.png", "<html>this is an error page, not a picture");
    // One app per way to fail: a body that is no picture, a scheme that is not fetched, two file
    // names that are refused, a picture the server lacks and an app without a sku. The last app is
    // sound and must get through in spite of its neighbours.
    CrossSellStandIn::Get().SetConfig(
        ConfigXml({{"page", 1, Picture("page.png")},
                   {"ftp", 1, "ftp://127.0.0.1/a.png"},
                   {"up", 1, Picture("..")},
                   {"own", 1, Picture("ZuCrossSellConfig.xml")},
                   {"gone", 1, Picture("missing.png")},
                   {"", 1, Picture("a.png")},
                   {"good", 1, Picture("b.png"), "v1", "com.quillfern.good"}},
                  {"*:page,ftp,up,own,gone,,good"}));
    Start();
    // A failed picture leaves the app waiting with no file name, so it is not offered as an ad.
    for (const char* sku : {"page", "ftp", "up", "own", "gone"}) {
        EXPECT_EQ(Record(sku).status, CsAppStatus::PreparingAd) << sku;
        EXPECT_TRUE(Record(sku).fullAdFilename.empty()) << sku;
    }
    EXPECT_FALSE(std::filesystem::exists(ZuCrossSell::CrossSellFolderPath / "page.png"));
    EXPECT_EQ(Record("good").status, CsAppStatus::ReadyToServe);
    // The configuration file is the reply, whole, and the app without a sku matches nothing.
    EXPECT_NE(ReadFile(ZuCrossSell::ConfigFilePath).value_or("").find("<sku>good</sku>"),
              std::string::npos);
    EXPECT_EQ(CrossSell().GetAppConfigFromConfig(""), nullptr);
    // The priority list has seven places, one of them empty. The empty one matches no app, not
    // even the one without a sku, which leaves six.
    EXPECT_EQ(CrossSell().CrossableCsApps()->size(), 6u);

    // A stored name that points out of the folder is neither read nor deleted.
    CsAppData& good = *CrossSell().GetAppDataFromDb("good");
    good.fullAdFilename = "../Datastores/ZuCrossSellDb.xml";
    // Saving makes sure that the file the bad name points to exists; otherwise the checks below
    // that it survives would prove nothing.
    Zu::Datastore->SaveAllModelsToDisk();
    const auto outside = Zu::Datastore->DsDirectory() / "ZuCrossSellDb.xml";
    // The show fails on the bad name and puts the app back to waiting for a picture.
    EXPECT_EQ(ShowAndClose(), "-");
    EXPECT_EQ(good.status, CsAppStatus::PreparingAd);
    EXPECT_TRUE(std::filesystem::exists(outside));
    // The failed show has asked for a refresh. The record is then looked up again instead of using
    // the earlier reference, since a refresh may rebuild the records.
    Settle();
    CrossSell().GetAppDataFromDb("good")->fullAdFilename = "../Datastores/ZuCrossSellDb.xml";
    // Marking the app as installed takes the path that deletes its picture, which is where the bad
    // name could do harm.
    rig.device.installed = {"com.quillfern.good"};
    Resume();
    EXPECT_EQ(CrossSell().GetAppDataFromDb("good")->status, CsAppStatus::Installed);
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(CrossSellTest, ABadConfigurationReplyKeepsThePreviousOne) {
    Start();
    const std::string stored = ReadFile(ZuCrossSell::ConfigFilePath).value_or("");
    ASSERT_FALSE(stored.empty());
    // Four replies of different kinds: a page that is not a configuration, plain text, a version
    // that is not a number and a rotation limit that is not one. The last two are well-formed XML
    // and fail on a single value, which must still reject the reply as a whole.
    for (const std::string& reply :
         {std::string("<html>oops</html>"), std::string("Error: no such key"),
          ConfigXml({{"x", 1, Picture("a.png")}}, {"*:x"}, "two"),
          server::ReplaceAll(ConfigXml({{"x", 1, Picture("a.png")}}, {"*:x"}), "<rotationLimit>1",
                             "<rotationLimit>lots")}) {
        CrossSellStandIn::Get().SetConfig(reply);
        Resume();
        // Both sides must hold on to the old state: the file on disk and the list of two apps in
        // memory.
        EXPECT_EQ(ReadFile(ZuCrossSell::ConfigFilePath).value_or(""), stored) << reply;
        EXPECT_EQ(CrossSell().CrossableCsApps()->size(), 2u) << reply;
    }
}

TEST_F(CrossSellTest, PriorityEntriesPickTheListForThisAppOrTheDefault) {
    Start();
    struct Case {
        std::vector<std::string> entries;
        std::string expected;  // the promotable skus, joined
    };
    // An entry for this app beats the default wherever it stands. App names are compared with
    // case, so the WIMBLE entry is passed over and c,a is used in that order. Of two defaults the
    // later one counts. With no entry that applies the list is unset, written as none here,
    // whereas an entry with nothing after the colon gives a list that is set and empty.
    const Case cases[] = {
        {{"*:a,b", "wimble:c"}, "c"},
        {{"wimble:c", "* : a , b"}, "c"},
        {{"WIMBLE:b,a", "wimble:c,a"}, "ca"},
        {{"*:a", "*:b"}, "b"},
        {{"*:wimble,Wimble,a"}, "Wimblea"},
        {{"other:a", "bad entry", "a:b:c"}, "none"},
        {{"wimble:", "*:a"}, ""},
    };
    for (const Case& c : cases) {
        const std::string xml = ConfigXml({{"a", 1, Picture("a.png")},
                                           {"b", 1, Picture("b.png")},
                                           {"c", 1, Picture("c.png")},
                                           {"Wimble", 1, Picture("c.png")}},
                                          c.entries);
        // The file is put in place directly, and loading and merging are called by hand, so the
        // cases need no download.
        ASSERT_TRUE(WriteFileAtomically(ZuCrossSell::ConfigFilePath, xml, nullptr));
        CrossSell().LoadConfig();
        CrossSell().MergeDbAndConfig();
        std::string got = CrossSell().CrossableCsApps() ? "" : "none";
        if (CrossSell().CrossableCsApps())
            for (const auto& app : *CrossSell().CrossableCsApps()) got += app.sku;
        EXPECT_EQ(got, c.expected) << c.entries.front();
    }
}

TEST_F(CrossSellTest, AResetUnderAnOpenAdOrADownloadLeavesNothingBroken) {
    Start();
    // A refresh while the ad is up: its tap still reaches the app it shows.
    ASSERT_TRUE(CrossSell().ShowFullAdIfConditionsOk());
    // The refresh loads the configuration and merges the records anew while the view is still up;
    // the tap must find its app afterwards.
    Resume();
    CrossSell().prefabController()->OpenButtonClicked();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Record("wimtiles").clickCount, 1);
    rig.Seconds(1);

    ASSERT_TRUE(CrossSell().ShowFullAdIfConditionsOk());
    rig.Seconds(1);
    CrossSell()._ClearData();
    // Whoever thought the ad open has heard it close; the old view's buttons are gone with it.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(CrossSell().IsAdOpen());
    // Late calls after the reset: with no ad open they must neither raise events nor fail.
    CrossSell().CloseFullAd();
    CrossSell().TickButtonClicked();
    EXPECT_EQ(closes, 1);
    // The one tick is from the first ad, tapped before the reset.
    EXPECT_EQ(ticks, 1);
    // The reset started a fresh download; a second reset while it is on its way.
    rig.Frames(1);
    // The frame before this gives the download a turn to start. What it still delivers must not
    // end up in the records of the second reset.
    CrossSell()._ClearData();
    Settle();
    EXPECT_EQ(Record("wimtiles").status, CsAppStatus::ReadyToServe);
    // Two records for two apps: the overlapping refreshes have not added any app twice.
    EXPECT_EQ(CrossSell().Db()->appData.size(), 2u);
    EXPECT_TRUE(CrossSell().ShowFullAdIfConditionsOk());
}

TEST_F(CrossSellTest, AnInstalledAppLosesItsPictureAndAnUncheckedPackageIsNeverUsed) {
    // The second package holds characters no Android package name may contain. Its picture is
    // valid, so the app can still be advertised.
    CrossSellStandIn::Get().SetConfig(
        ConfigXml({{"tiles", 1, Picture("a.png"), "v1", "com.quillfern.tiles"},
                   {"odd", 5, Picture("b.png"), "v1", "com.x;rm -rf ~"}},
                  {"*:tiles,odd"}));
    Start();
    // A copy, because the record may lose its file name once the app counts as installed.
    const std::string file = Record("tiles").fullAdFilename;
    ASSERT_FALSE(file.empty());
    // The phone reports both packages as present. Only tiles may be noticed; odd stays ready,
    // which shows that its package name was not put to the phone.
    rig.device.installed = {"com.quillfern.tiles", "com.x;rm -rf ~"};
    Resume();
    EXPECT_EQ(installed, std::vector<std::string>{"tiles"});
    EXPECT_EQ(Record("tiles").status, CsAppStatus::Installed);
    EXPECT_FALSE(std::filesystem::exists(ZuCrossSell::CrossSellFolderPath / file));
    EXPECT_EQ(Record("odd").status, CsAppStatus::ReadyToServe);
    // The odd app is shown, but its tap opens no store page.
    ASSERT_TRUE(CrossSell().ShowFullAdIfConditionsOk());
    EXPECT_EQ(CrossSell().SelectedCsApp()->sku, "odd");
    rig.Seconds(1);
    CrossSell().prefabController()->OpenButtonClicked();
    EXPECT_TRUE(rig.device.OpenedLinks().empty());
}

TEST_F(CrossSellTest, AfterAPurchaseNoAdIsShownAgain) {
    Start();
    CrossSell().DisableFullAd();
    EXPECT_FALSE(CrossSell().ShowFullAdIfConditionsOk());
    // The second Start stands for a restart: the choice must come back from storage, and the test
    // itself makes no save in between.
    Start();
    EXPECT_FALSE(CrossSell().ShowFullAdIfConditionsOk());
    EXPECT_EQ(popups, 0);
}

TEST_F(CrossSellTest, ADeadServerOrNoSettingsShowsNothingAndStallsNothing) {
    // The settings still point at the stopped server's port, so the request fails instead of being
    // left out.
    server.Stop();
    Start();
    // A show that finds nothing asks for a refresh, which ends without a server too.
    EXPECT_FALSE(CrossSell().ShowFullAdIfConditionsOk());
    Settle();
    EXPECT_FALSE(CrossSell().ShowFullAdIfConditionsOk());
    // The second half has no settings and an empty path key, so there is no address to ask. Init
    // must still report itself completed, or start-up would wait for it.
    rig.Start();
    CrossSell().Init(ZuKey::Sku, ZuKey::ZuCrossSellPriorityKey, "", "live", 0);
    Settle();
    EXPECT_TRUE(CrossSell().InitCompleted());
    EXPECT_FALSE(CrossSell().ShowFullAdIfConditionsOk());
}

}  // namespace
}  // namespace wimbly
