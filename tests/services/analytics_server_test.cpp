/*
 * Runs the analytics client against a local HTTP server and checks who uploads, what is sent and
 * what is logged. Start() brings things up in a fixed order: the remote configuration, the
 * statistics, then the client, which depends on both. The services are singletons and the data
 * folder stays for the whole test, so a second Start() acts as a later launch of the same install.
 * Server hits add up across launches too, which lets the tests prove that nothing further was
 * sent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../../tools/server/StandInServer.h"
#include "../framework/RemoteRig.h"
#include "base/Log.h"
#include "engine/ui/Controls.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuStats.h"
#include "services/ZuAnalyticsServer.h"
#include "services/ZuBackdoor.h"

namespace wimbly {
namespace {

using server::StandInServer;
using testing::RemoteRig;

// Only the sampling size varies. The change threshold of 2 has to be passed, not just met: 2
// changes stay on the device and 3 are uploaded.
std::string ConfigWith(int samplingSize) {
    return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<RemoteConfig>\n"
           "  <ConfigSource>live</ConfigSource>\n  <ConfigVersion>2</ConfigVersion>\n"
           "  <ZuAnalyticsServerEnable>true</ZuAnalyticsServerEnable>\n"
           "  <ZuAnalyticsServerAndroidEnableVersion>{6.2,6.3}"
           "</ZuAnalyticsServerAndroidEnableVersion>\n"
           "  <ZuAnalyticsServerSamplingSize>" +
           std::to_string(samplingSize) +
           "</ZuAnalyticsServerSamplingSize>\n"
           "  <ZuAnalyticsServerUpdateDataAfterNTimesChanges>2"
           "</ZuAnalyticsServerUpdateDataAfterNTimesChanges>\n</RemoteConfig>\n";
}

// The client switched on against the stand-in server, after the remote configuration that
// enables it has arrived and the statistics have started.
struct AnalyticsServerTest : ::testing::Test {
    // Declared before the rig, so it is destroyed after it and is still there while the rig shuts
    // down.
    StandInServer server{{}};
    RemoteRig rig;

    void SetUp() override { ASSERT_TRUE(server.Start()); }
    // The versionsOpened text decides the kind of user. A single version, as in the default, is a
    // fresh install; "6.2,6.3" is a user who updated, who gets tagged and does not upload.
    ZuAnalyticsServer& Start(int samplingSize, const std::string& versionsOpened = "6.3") {
        // The configuration has to be on the server before InitRemote() fetches it.
        server.SetRemoteConfig(ConfigWith(samplingSize));
        Settings settings;
        settings.Set("ZuServerApiPath", server.BaseAddress());
        settings.Set("ZuServerApiKey", server.GetOptions().apiKey);
        settings.Set("ZuAnalyticsServerUrl",
                     "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/upload/");
        rig.Start(std::move(settings));
        Singleton<ZuDatastore>::Instance()->Init();
        // The configuration of this start, not the one an earlier start kept.
        std::filesystem::remove(rig.data.Path() / "ZuRemote" / "RemoteConfig.xml");
        ZuRemote& remote = rig.InitRemote();
        EXPECT_TRUE(rig.StepUntil([&] { return !remote.IsDownloading(); }));
        ZuStats& stats = *Singleton<ZuStats>::Instance();
        stats.Init();
        // Set between the two Init() calls: the statistics are up by then, and the client has not
        // yet used them to tell a fresh user from an updated one.
        stats.db()->appVersionsOpened = versionsOpened;
        stats.db()->userGuid = "user-42";
        ZuAnalyticsServer& client = *Singleton<ZuAnalyticsServer>::Instance();
        client.switchedOn = true;
        client.Init();
        return client;
    }
};

TEST_F(AnalyticsServerTest, SamplesOnceAndUploadsOnlySampledUsersWithEnoughChanges) {
    ZuAnalyticsServer& client = Start(100);
    // With a sampling size of 100, any sample from 1 to 100 qualifies, so the cases below turn
    // only on the bot flag and the change count.
    const int sample = client.Db()->samplingNum;
    EXPECT_GE(sample, 1);
    EXPECT_LE(sample, 100);

    struct Case {
        const char* name;
        bool isBot;
        int changes;
        bool uploads;
    };
    const Case cases[] = {
        {"a bot", true, 5, false},
        {"too few changes", false, 2, false},
        {"enough changes", false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hits are not reset between cases, so each one compares against its own starting count.
        const int before = server.Hits("/api/upload/wimble");
        client.Db()->isBot = c.isBot;
        client.Db()->numOfDataChanges = c.changes;
        client.PostDataToServer();
        // A refused post is not under way at all, so this wait ends at once; an accepted one needs
        // frames until the server has answered.
        ASSERT_TRUE(rig.StepUntil([&] { return !client.IsPostingData(); }));
        EXPECT_EQ(server.Hits("/api/upload/wimble") - before, c.uploads ? 1 : 0);
        // The server took the record: the counter starts again.
        EXPECT_EQ(client.Db()->numOfDataChanges, c.uploads ? 0 : c.changes);
    }

    // A later start keeps the sample; with a sampling size of 0 nobody uploads.
    ZuAnalyticsServer& again = Start(0);
    // The sample is drawn once and kept in the data folder. Drawing it again at each launch would
    // move users in and out of the sampled group.
    EXPECT_EQ(again.Db()->samplingNum, sample);
    again.Db()->isBot = false;
    // Not a bot and well past the threshold, so only sampling is left to refuse the post: even the
    // lowest sample, 1, is above a size of 0.
    again.Db()->numOfDataChanges = 9;
    const int before = server.Hits("/api/upload/wimble");
    again.PostDataToServer();
    // Refused at once: nothing is under way.
    EXPECT_FALSE(again.IsPostingData());
    // A few frames give a request sent by mistake the time to show up in the count.
    rig.Frames(3);
    EXPECT_EQ(server.Hits("/api/upload/wimble"), before);
}

TEST_F(AnalyticsServerTest, AnUpdatedUserIsTaggedUnderTheStatisticsIdAndNeverUploads) {
    ZuAnalyticsServer& client = Start(100, "6.2,6.3");
    ASSERT_TRUE(client.Db()->userGuid.empty());
    // The client's own record holds no id here, so the call falls back on the one set in the
    // statistics.
    EXPECT_EQ(client.UserGuid(), "user-42");
    ASSERT_TRUE(rig.StepUntil([&] { return client.Db()->serverTagUpdated; }));
    // The doubled slash arises because the upload address ends in one and the tag path opens with
    // another. The server counts hits by the exact path, so both must appear here.
    EXPECT_EQ(server.Hits("/api/upload//api/tagUpdated/wimble"), 1);

    client.Db()->isBot = false;
    client.Db()->numOfDataChanges = 9;
    // These figures would upload for a fresh user; having updated is what stops the post.
    client.PostDataToServer();
    EXPECT_FALSE(client.IsPostingData());
    rig.Frames(3);
    EXPECT_EQ(server.Hits("/api/upload/wimble"), 0);
    // Tagged: the next start sends no tag.
    EXPECT_FALSE(Start(100, "6.2,6.3").IsTagging());
    rig.Frames(3);
    // The total covers both launches, so 1 means that the second sent no tag of its own.
    EXPECT_EQ(server.Hits("/api/upload//api/tagUpdated/wimble"), 1);
}

TEST_F(AnalyticsServerTest, OnceEventsAreLoggedOnceByExactNameAndABigFileStopsLogging) {
    ZuAnalyticsServer& client = Start(100);
    // Nothing written yet: a missing file is no size at all.
    EXPECT_FALSE(client.isOverSize());
    const std::vector<ZuAnalyticsServer::Value> values = {{"numOfSessions", 3}};
    // Three calls leave two events: the repeat of "Opened" is dropped, while "opened" differs in
    // case and is kept as a separate event, numbered 2.
    client.LogEventOnce("Opened", "Opened", values);
    client.LogEventOnce("Opened", "Opened", values);
    client.LogEventOnce("opened", "Opened", values);
    ASSERT_EQ(client.Db()->events.size(), 2u);
    EXPECT_EQ(client.Db()->events[1].number, 2);
    EXPECT_EQ(client.Db()->events[1].values[0].value, 3);
    EXPECT_EQ(client.Db()->events[1].versionCode, "u13");

    const auto path = Singleton<ZuDatastore>::Instance()->PathOf(ZuAnalyticsServerDb::kModelName);
    // Replaces the model's file with 6 << 20 = 6291456 spaces. The size check looks at the file on
    // disk while the events in memory stay as they were, so the unchanged count of 2 shows that
    // the new event was dropped.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(6 << 20, ' ');
    EXPECT_TRUE(client.isOverSize());
    client.LogEvent("Ignored", values);
    EXPECT_EQ(client.Db()->events.size(), 2u);
}

TEST_F(AnalyticsServerTest, TheUploadCarriesTheModelCompactInMemberOrder) {
    ZuAnalyticsServer& client = Start(100);
    client.LogEvent("Opened", {{"numOfSessions", 3}});
    const std::string json = client.ToUploadJson();
    EXPECT_EQ(json.find('\n'), std::string::npos);
    const std::vector<std::string> members = {"AppDbSchemaVersion",
                                              "isBot",
                                              "eventNameLog",
                                              "lastSessionTime",
                                              "lastSessionDate",
                                              "isPaidVersion",
                                              "createdAt",
                                              "updatedAt",
                                              "numOfFBFriends",
                                              "stages",
                                              "events",
                                              "sessions",
                                              "dbSchemaVersion",
                                              "numOfDataChanges",
                                              "samplingNum",
                                              "serverTagUpdated",
                                              "userGuid",
                                              "platform",
                                              "version",
                                              "country",
                                              "language",
                                              "accumAppTimeInSeconds",
                                              "numOfDaysInstalled",
                                              "numOfDaysActive",
                                              "backdoorAllowed",
                                              "isVideoRecEnabled",
                                              "numOfSessions",
                                              "numOfEvents",
                                              "highestStageNum",
                                              "totalCoinsEarned",
                                              "totalCoinsSpent",
                                              "ABTestingIdx",
                                              "curIQ"};
    // Each search begins where the previous name was found, so a member that is present but out of
    // order fails. The quotes and colon in the pattern keep "version" from matching "versionCode",
    // and keep the label "numOfSessions" inside the event, which is followed by a comma, from
    // passing for the member.
    size_t at = 0;
    for (const std::string& member : members) {
        const size_t found = json.find("\"" + member + "\":", at);
        ASSERT_NE(found, std::string::npos) << member;
        at = found;
    }
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(json.rfind(R"({"AppDbSchemaVersion":2,"isBot":true,"eventNameLog":[],)", 0), 0u);
    EXPECT_NE(
        json.find(R"("values":[{"label":"numOfSessions","value":3}],"number":1,"name":"Opened")"),
        std::string::npos);
    // Times in the universal sortable form: "2019-05-04 13:20:11Z".
    const std::string& created = client.Db()->createdAt;
    // The date takes 10 characters, the space 1, the time 8 and the Z 1, which makes 20 and puts
    // the space at index 10.
    ASSERT_EQ(created.size(), 20u);
    EXPECT_EQ(created[10], ' ');
    EXPECT_EQ(created.back(), 'Z');
}

TEST_F(AnalyticsServerTest, ThePanelSectionPrintsTheModelOnlyWithItsLogsOn) {
    ZuAnalyticsServer& client = Start(100);
    ZuBackdoor& backdoor = *Singleton<ZuBackdoor>::Instance();
    backdoor.Init(BackdoorKnobPosition::TopRight);
    // Subscribed before the panel opens, because opening it raises the event on which the client
    // adds its section.
    backdoor.onBackdoorAuthorizedDelegate.Subscribe([&] { client._RegisterBackdoor(); });
    backdoor._OpenBackdoorWithoutAuthenication();
    rig.Frames(2);
    ZuBackdoorPanelScript* panel = backdoor.Panel();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> rows;
    // A child without a text still adds an empty string, so an index in rows is also the child's
    // index in the panel.
    for (const auto& child : panel->contentPanel->Children()) {
        const Text* text = child->GetInChildren<Text>(true);
        rows.push_back(text ? text->GetText() : "");
    }
    // A spacing opens every section.
    EXPECT_EQ(rows, (std::vector<std::string>{"", "[ ZuAnalyticsServer ]", "Enable/Disable Logs",
                                              "Print Data (Client)", "Print Data (Server)",
                                              "Log Event", "Log Event Once", "Update and Post Data",
                                              "Tag User Updated(For Test Only)"}));
    panel->contentPanel->Child(1)->Get<ZuBackdoorTitleScript>()->OnTitleClick();
    // Rows are counted from 1 after the title, which is itself child 1: press(1) clicks child 2,
    // the log switch, and press(3) clicks child 4, the server print.
    auto press = [&](size_t row) { panel->contentPanel->Child(row + 1)->Get<Button>()->Click(); };
    // Counts the models printed in the recent log. The space after the colon belongs to the
    // printed form, so the compact upload text would not be counted.
    auto printed = [] {
        int lines = 0;
        for (const std::string& line : log::Recent())
            lines += line.find("\"AppDbSchemaVersion\": 2") != std::string::npos ? 1 : 0;
        return lines;
    };

    client.LogEnabled = false;
    // The recent log may already hold matching lines, so the checks look only at the change from
    // here.
    const int before = printed();
    press(3);
    EXPECT_EQ(printed(), before);
    press(1);
    EXPECT_EQ(panel->statusText->GetText(), "ZuAnalyticsServer Log Enabled = True");
    press(3);
    EXPECT_EQ(printed(), before + 1);
    // Both test events carry the statistics' figures; the once-event goes once.
    press(4);
    press(5);
    press(5);
    ASSERT_EQ(client.Db()->events.size(), 2u);
    EXPECT_EQ(client.Db()->events[0].name, "ZuBackdoor_test");
    EXPECT_EQ(client.Db()->events[1].name, "ZuBackdoor_once");
    ASSERT_EQ(client.Db()->events[1].values.size(), 2u);
    EXPECT_EQ(client.Db()->events[1].values[1].label, "numOfSessions");
    // The log switch pressed above left logging on, so it is turned off again before the test
    // ends.
    client.LogEnabled = false;
}

}  // namespace
}  // namespace wimbly
