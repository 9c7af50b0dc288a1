#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "../../tools/server/StandInServer.h"
#include "../GameData.h"
#include "../framework/RemoteRig.h"
#include "base/Files.h"
#include "base/Log.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngine.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "services/ZuCloudData.h"
#include "services/ZuGoogleAnalytics.h"
#include "services/ZuGoogleStorage.h"
#include "services/ZuRateUs.h"
#include "services/ZuRateUsTutorialController.h"

namespace wimbly {
namespace {

using server::StandInServer;
using testing::RemoteRig;

// Takes the address and key from the server itself; the callers start it before they ask for them.
// The panel's own settings are added last.
Settings SettingsFor(StandInServer& server) {
    Settings settings;
    settings.Set("ZuServerApiPath", server.BaseAddress());
    settings.Set("ZuServerApiKey", server.GetOptions().apiKey);
    for (const auto& [name, value] : server.panel.Settings(server.Origin()))
        settings.Set(name, value);
    return settings;
}

// Feedback of any shape reaches the server as typed and survives the model's save and load;
// the longest is cut to its last 32,760 characters, never inside one.
TEST(ZuRateUs, AnyFeedbackSurvivesSaveLoadAndUpload) {
    StandInServer server({});
    ASSERT_TRUE(server.Start());
    std::string longest;
    for (int i = 0; i < 20000; ++i) longest += "é水";  // 40,000 characters of 2 and 3 bytes
    // The texts hold what form encoding or the save format could alter: outer spaces, reserved
    // form characters, line ends, control bytes and characters of several bytes.
    const std::vector<std::string> texts = {
        "plain words",
        "  spaces around  ",
        "a&b=c+d%20<tag>\"quote\" 'single'",
        "lines\r\nand\ttabs\n",
        "control\x01\x1f bytes",
        "emoji 🧩 and 漢字",
        longest,
    };
    for (const std::string& text : texts) {
        RemoteRig rig;
        rig.Start(SettingsFor(server));
        ZuRateUs& rateUs = *Singleton<ZuRateUs>::Instance();
        Singleton<ZuDatastore>::Instance()->Init();
        rateUs.Init("wimble", "", "com.quillfern.wimble", ZuKey::ZuServerApiPath, 1);
        rateUs.PostFeedbackToZuServer(text);
        // Both conditions are needed. A post that failed also stops performing, but it leaves its
        // feedback pending, as the next test shows.
        ASSERT_TRUE(rig.StepUntil([&] {
            return !rateUs.IsPerformingPost() && rateUs.Db().numOfPendingFeedbacksToServer == 0;
        })) << text.substr(0, 40)
            << " " << server.Hits("/rate-us/feedback");
        std::string sent = text;
        // The last 32,760 characters are 16,380 pairs of 5 bytes, or 81,900 bytes. Out of 100,000
        // bytes the cut falls at 18,100, which is a multiple of 5 and so the start of a pair.
        if (text == longest) sent = longest.substr(longest.size() - 16380 * 5);
        EXPECT_EQ(server.panel.FeedbackReceived().back(), sent);
        Singleton<ZuDatastore>::Instance()->SaveModelToDisk<ZuRateUsDb>();
        // Starting the same rig again makes the model come back from what was just saved. The
        // comments are compared with the whole text, since only the upload is cut.
        rig.Start(SettingsFor(server));
        Singleton<ZuDatastore>::Instance()->Init();
        EXPECT_EQ(Singleton<ZuDatastore>::Instance()->GetModel<ZuRateUsDb>().comments, text);
    }
}

TEST(ZuRateUs, AFailedUploadStaysPendingAndFreesTheService) {
    RemoteRig rig;
    Settings settings;
    // A loopback port where no server is expected, so the connection fails without leaving the
    // machine.
    settings.Set("ZuServerApiPath", "http://127.0.0.1:1/api/v4");
    rig.Start(settings);
    ZuRateUs& rateUs = *Singleton<ZuRateUs>::Instance();
    rateUs.Init("wimble", "", "com.quillfern.wimble", ZuKey::ZuServerApiPath, 1);
    rateUs.PostFeedbackToZuServer("first");
    rateUs.PostFeedbackToZuServer("second");
    ASSERT_TRUE(rig.StepUntil([&] { return !rateUs.IsPerformingPost(); }));
    // Both posts count as pending, although the model keeps only the text of the later one.
    EXPECT_EQ(rateUs.Db().numOfPendingFeedbacksToServer, 2);
    EXPECT_EQ(rateUs.Db().comments, "second");
}

// The rate-us service started on a game with no server, its first frames run.
ZuRateUs& StartRateUs(RemoteRig& rig) {
    testing::KnowBuiltPictures(rig.display);
    rig.Start();
    ZuRateUs& rateUs = *Singleton<ZuRateUs>::Instance();
    rateUs.Init("wimble", "", "com.quillfern.wimble", "", 1);
    rig.Frames(2);
    return rateUs;
}

TEST(ZuRateUs, TheIncentTitleTakesNoAmountButTheMessageDoes) {
    RemoteRig rig;
    ZuRateUs& rateUs = StartRateUs(rig);
    // A {0} left in the title would be shown to the player as it stands. The message does take the
    // amount, so there the number itself must appear.
    EXPECT_EQ(rateUs.AskTitleIncent().find("{0}"), std::string::npos);
    EXPECT_NE(rateUs.AskMessageIncent().find("150"), std::string::npos);
    EXPECT_NE(rateUs.Tutorial(), nullptr);
}

// Each answer to a rate-us alert reaches the analytics client under the form asked (the review
// form whatever was meant while the app is in review), and a yes also once.
TEST(ZuRateUs, EachAnswerReachesTheAnalyticsClientUnderItsForm) {
    RemoteRig rig;
    ZuRateUs& rateUs = StartRateUs(rig);
    std::vector<AnalyticsHit> hits;
    Singleton<ZuGoogleAnalytics>::Instance()->onHit.Subscribe(
        [&](const AnalyticsHit& hit) { hits.push_back(hit); });
    // The cast allows the live configuration to be edited in place. A copy is put back at the end,
    // so that later tests do not run with the last case's values.
    auto& config = const_cast<RemoteConfig&>(ZuRemote::Config());
    const RemoteConfig kept = config;
    // One answer to one form: button 1 is yes and 0 is no, and action is the form name expected in
    // the hits.
    struct Case {
        bool inReview, incent;
        int button;
        const char* action;
    };
    const Case cases[] = {
        {true, true, 1, "InReview"}, {true, false, 0, "InReview"},   {false, true, 1, "Incent"},
        {false, true, 0, "Incent"},  {false, false, 1, "NonIncent"}, {false, false, 0, "NonIncent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.button == 1 ? " yes" : " no"));
        config.AndroidInReview = c.inReview;
        // The review state is set through both the flag and the version list, and the check below
        // confirms that the two together give the state the case wants.
        config.InReviewAppVersionsAndroid = c.inReview ? kept.InReviewAppVersionsAndroid : "";
        ASSERT_EQ(config.InReview(), c.inReview);
        rateUs.ShowRateUs(c.incent, c.inReview);
        // Cleared after the form is shown, so that only the hits sent by the answer are compared.
        hits.clear();
        rateUs.OnRateUsAlertDismissed(c.button);
        // Read with no frame in between, so it equals the time stamped on the hits during the
        // call.
        const float now = float(ZuStats::AppTimeInSeconds());
        const std::string label = c.button == 1 ? "Yes" : "No";
        std::vector<AnalyticsHit> sent = {
            {AnalyticsHit::Kind::Split, "", "ZuRateUs", c.action, label, now}};
        // A yes to the incent form, for example, sends the split hit and then a once hit keyed
        // ZuRateUs.Incent.Yes.
        if (c.button == 1)
            sent.push_back({AnalyticsHit::Kind::Once, std::string("ZuRateUs.") + c.action + ".Yes",
                            "ZuRateUs", c.action, label, now});
        EXPECT_EQ(hits, sent);
        rig.Frames(30);
    }
    config = kept;
}

TEST(ZuCloudData, ValuesGoAndComeBackUnderTheProductsNames) {
    StandInServer server({});
    ASSERT_TRUE(server.Start());
    RemoteRig rig;
    rig.Start(SettingsFor(server));
    // The counter is static and request objects are named after it, so it is reset to make the
    // first one end in 00001.
    ZuCloudDataRequest::idx = 0;
    ZuCloudData& cloud = *Singleton<ZuCloudData>::Instance();
    cloud.Init("wimble", ZuKey::ZuServerApiPath, ZuKey::ZuServerApiKey);
    cloud.PutUserData("key", "line\none \"quoted\"");
    EXPECT_NE(cloud.GetObject().Find("ZuCloudDataRequest00001"), nullptr);
    cloud.PutMultipleUserData({{"key2", "319"}, {"key\\odd", "tab\there"}});
    // One value from the single put and two from the multiple put.
    ASSERT_TRUE(rig.StepUntil([&] { return server.panel.CloudValues().size() == 3; }));
    // The server keeps each key with the product name and a colon in front, while the game passes
    // the bare key.
    EXPECT_EQ(server.panel.CloudValues().at("wimble:key"), "line\none \"quoted\"");
    EXPECT_EQ(server.panel.CloudValues().at("wimble:key\\odd"), "tab\there");

    std::vector<std::string> got, failed;
    auto onValue = [&](const std::string& value) { got.push_back(value); };
    auto onFail = [&](const std::string& error) { failed.push_back(error); };
    // Of these four requests only the single read of a missing key fails. The multiple read
    // succeeds and lists the keys it did not find under fail_key, in the order asked, and an empty
    // list of keys succeeds with an empty fail_key.
    cloud.GetUserData("key", onValue, onFail);
    cloud.GetUserData("missing", onValue, onFail);
    cloud.GetMultipleUserData({"key4", "key2", "key3", "key"}, onValue, onFail);
    cloud.GetMultipleUserData({}, onValue, onFail);
    ASSERT_TRUE(rig.StepUntil([&] { return got.size() + failed.size() == 4; }));
    ASSERT_EQ(got.size(), 3u);
    // The requests run side by side, so their answers come in any order: one of each.
    const auto once = [&](const std::function<bool(const std::string&)>& match) {
        return std::count_if(got.begin(), got.end(), match) == 1;
    };
    EXPECT_TRUE(once([](const std::string& value) { return value == "line\none \"quoted\""; }))
        << ::testing::PrintToString(got);
    EXPECT_TRUE(once([](const std::string& value) {
        return value.find("\"fail_key\":[ \"wimble:key4\", \"wimble:key3\" ]") != std::string::npos;
    })) << ::testing::PrintToString(got);
    EXPECT_TRUE(once([](const std::string& value) {
        return value.find("\"fail_key\":[  ]") != std::string::npos;
    })) << ::testing::PrintToString(got);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("ZuServer not ready."), std::string::npos);

    // The size limit, in characters.
    failed.clear();
    // A value of exactly 1,000,000 characters is accepted and one more is refused. The refusal is
    // reported inside PutData, as no frame runs before the check.
    auto* atLimit = ZuCloudDataRequest::CreateRequest("k", std::string(1000000, 'v'), {}, onFail);
    atLimit->PutData();
    auto* over = ZuCloudDataRequest::CreateRequest("k", std::string(1000001, 'v'), {}, onFail);
    over->PutData();
    EXPECT_EQ(failed, std::vector<std::string>{"400 - The value was too large."});
    // Also waits until the request objects are gone, because their callbacks refer to local
    // variables of this test.
    ASSERT_TRUE(rig.StepUntil([&] {
        return server.panel.CloudValues().count("k") && cloud.GetObject().ChildCount() == 0;
    }));
}

TEST(ZuCloudData, TheListsAreWrittenAsTheServerReadsThem) {
    // An empty list has no inner spaces, unlike a filled one.
    EXPECT_EQ(Util::ToJson(std::vector<std::string>{}), "[]");
    // Quotes and backslashes gain a backslash, and the line break becomes a backslash and an n.
    EXPECT_EQ(Util::ToJson(std::vector<std::string>{"a\"b", "c\\d\n"}),
              "[ \"a\\\"b\", \"c\\\\d\\n\" ]");
    EXPECT_EQ(Util::ToJson(std::map<std::string, std::string>{{"k", "v"}}),
              "[ {\"key\":\"k\", \"value\":\"v\"} ]");
    // Entries keep the order they were added in.
    EXPECT_EQ(Util::ToJson(ZuCloudDataEntries{{"k2", "1"}, {"k", "2"}}),
              "[ {\"key\":\"k2\", \"value\":\"1\"}, {\"key\":\"k\", \"value\":\"2\"} ]");
}

// The countdown hands over to the store once, whether it runs out or is cut short.
TEST(ZuRateUsTutorial, OpensTheStoreOnceAndHides) {
    for (const bool cutShort : {false, true}) {
        RemoteRig rig;
        testing::KnowBuiltPictures(rig.display);
        rig.Start();
        Singleton<ZuNativeHelper>::Instance()->Init();
        ZuRateUs& rateUs = *Singleton<ZuRateUs>::Instance();
        rateUs.Init("wimble", "", "com.quillfern.wimble", "", 1);
        int closed = 0;
        rateUs.onRateUsTutorialClosedDelegate.Subscribe([&] { ++closed; });
        ZuRateUsTutorialController& tutorial = *rateUs.Tutorial();
        rig.Frames(2);
        EXPECT_FALSE(tutorial.containerPanel->ActiveSelf());
        rateUs.ShowTutorial();
        EXPECT_TRUE(tutorial.containerPanel->ActiveSelf());
        // Seconds are turned into whole frames, rounded down. After 4.5 s the action panel with
        // its store button must be up.
        rig.Frames(int(4.5 / World::kFrameSeconds));
        EXPECT_TRUE(tutorial.actionPanel->ActiveSelf());
        EXPECT_TRUE(tutorial.actionGoAppStoreBtn->ActiveSelf());
        if (cutShort) {
            // The press does not close the tutorial at once: after 1.0 s it is still open and by
            // 1.4 s it has closed.
            tutorial.ActionGoAppStoreBtnClicked();
            rig.Frames(int(1.0 / World::kFrameSeconds));
            EXPECT_EQ(closed, 0);
            rig.Frames(int(0.4 / World::kFrameSeconds));
        } else {
            // Left alone, the tutorial has closed by 12 s after it was shown, 4.5 s above plus
            // these 7.5 s.
            rig.Frames(int(7.5 / World::kFrameSeconds));
        }
        EXPECT_EQ(closed, 1) << cutShort;
        EXPECT_FALSE(tutorial.containerPanel->ActiveSelf());
        EXPECT_EQ(rig.device.OpenedLinks().size(), 1u);
        // Runs past the point where the countdown would have ended by itself, so a countdown still
        // alive after the button press would show up as a second close.
        rig.Frames(int(8 / World::kFrameSeconds));
        EXPECT_EQ(closed, 1);
    }
}

// Ties together a running server, a game configured for it and a small file to upload, and
// collects the outcome of each post in results. The server is declared first and is therefore
// destroyed last, after the game that talks to it.
struct StorageRig {
    StandInServer server{{}};
    RemoteRig rig;
    std::vector<bool> results;
    std::filesystem::path file;

    explicit StorageRig(std::function<void(Settings&)> change = {}) {
        // An ASSERT returns from its function and cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(server.Start());
        Settings settings = SettingsFor(server);
        // Applied over working settings and before the game starts, so a case can damage a single
        // value. The test for an empty function is needed because calling one throws.
        if (change) change(settings);
        rig.Start(settings);
        rig.device.SetUtcSeconds(double(std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count()));
        file = rig.data.Path() / "shot.png";
        // The length is given because the content holds a zero byte, at which a plain string
        // literal would end. The temporary stream closes with the statement, so the file is
        // complete before a post reads it.
        std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\0raw", 10);
        Storage().Init();
    }
    ZuGoogleStorage& Storage() { return *Singleton<ZuGoogleStorage>::Instance(); }
    void Post(const std::string& path, bool isPublic = true) {
        Storage().PostFileToServer(path, "image/png", "shots%2Fone.png", "bucket", isPublic,
                                   [this](bool ok) { results.push_back(ok); });
    }
    // The count is the total since the rig was made, not since the last post. Waiting for
    // IsPosting to clear as well matters because a post made before that would be refused.
    bool Settled(size_t count) {
        return rig.StepUntil([&] { return results.size() >= count && !Storage().IsPosting(); });
    }
};

TEST(ZuGoogleStorage, UploadsTheRawFileWithASignedToken) {
    StorageRig rig;
    rig.Post(rig.file.string());
    rig.Post(rig.file.string());  // refused at once: one upload at a time
    // No frame has run yet, so this single false belongs to the second post and the first is still
    // on its way.
    ASSERT_EQ(rig.results, std::vector<bool>{false});
    ASSERT_TRUE(rig.Settled(2));
    EXPECT_EQ(rig.results, (std::vector<bool>{false, true}));
    const auto uploads = rig.server.panel.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const auto& upload = uploads[0];
    EXPECT_EQ(upload.body, std::string("\x89PNG\r\n\0raw", 10));
    // The name was passed with %2F; the server sees a real slash and a folder put in front by the
    // service.
    EXPECT_EQ(upload.name, "wimble_u13/shots/one.png");
    EXPECT_EQ(upload.bucket, "bucket");
    EXPECT_TRUE(upload.isPublic);
    // The token is kept for the next upload.
    rig.Post(rig.file.string(), false);
    ASSERT_TRUE(rig.Settled(3));
    EXPECT_EQ(rig.results.back(), true);
    EXPECT_EQ(rig.server.panel.TokensIssued(), 1);
    // By now an upload has succeeded, so the token is set and can be searched for in the log.
    for (const std::string& line : log::Recent())
        EXPECT_EQ(line.find(*rig.Storage().accessToken), std::string::npos);
}

TEST(ZuGoogleStorage, ABadKeyTokenOrFileReportsFalse) {
    struct Case {
        const char* what;
        std::function<void(Settings&)> change;
        bool missingFile;
    };
    // All but the last case change one setting of a working setup. The last keeps the settings and
    // names a file that does not exist.
    const std::vector<Case> cases = {
        {"no key", [](Settings& s) { s.Set("ZuGoogleStoragePrivateKey", ""); }, false},
        {"damaged key",
         [](Settings& s) { s.Set("ZuGoogleStoragePrivateKey", "<RSAKeyValue>x</RSAKeyValue>"); },
         false},
        {"wrong account", [](Settings& s) { s.Set("ZuGoogleStorageServerAccount", "x@y"); }, false},
        {"no token in the reply",
         [](Settings& s) {
             // This address is on the live server, so a reply does come but holds no token. The
             // next case differs in that no connection is made at all.
             s.Set("ZuGoogleStorageTokenUrl", s.Get("ZuServerApiPath") + "/nothing");
         },
         false},
        {"dead token endpoint",
         [](Settings& s) { s.Set("ZuGoogleStorageTokenUrl", "http://127.0.0.1:1/o/oauth2/token"); },
         false},
        {"missing file", {}, true},
    };
    for (const Case& c : cases) {
        StorageRig rig(c.change);
        rig.Post(c.missingFile ? (rig.file.string() + ".gone") : rig.file.string());
        ASSERT_TRUE(rig.Settled(1)) << c.what;
        // Exactly one false: a failure is reported once, and Settled has already shown that the
        // service is free again.
        EXPECT_EQ(rig.results, std::vector<bool>{false}) << c.what;
        EXPECT_TRUE(rig.server.panel.Uploads().empty()) << c.what;
    }
    StorageRig empty;
    empty.Storage().PostFileToServer(empty.file.string(), "image/png", "a", "", false,
                                     [&](bool ok) { empty.results.push_back(ok); });
    // The bucket name is empty here, and the post is refused inside the call, before any frame
    // runs.
    EXPECT_EQ(empty.results, std::vector<bool>{false});
}

}  // namespace
}  // namespace wimbly
