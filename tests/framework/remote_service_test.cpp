/*
 * Runs the game's remote configuration service against a StandInServer and checks what is
 * downloaded, stored, announced and kept after a failure. A test starts the server, turns its
 * address and key into settings, starts the rig, calls InitRemote and steps frames until the
 * download ends; the record, the stored file and the hit count are settled only then. Whether a
 * download is due depends on the stored file's modification time against the device's clock, so
 * tests age the copy by moving that clock. The last test swaps the network for a recorder to look
 * at the request itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "../../tools/server/StandInServer.h"
#include "RemoteRig.h"
#include "base/Files.h"
#include "base/Log.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuKey.h"
#include "framework/ZuRemote.h"

namespace wimbly {
namespace {

using server::StandInServer;
using testing::RemoteRig;

// The declaration says utf-16 although the bytes are plain narrow characters, and the spacing is
// uneven, so comparing the stored file with this text shows that the reply is written unchanged
// and not serialised again. The stage number 9 differs from the built-in 5, so seeing it proves
// that the reply was read.
const std::string kServed =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<RemoteConfig>\n"
    "  <ConfigSource>live</ConfigSource>\n  "
    "<RewindStageNumAfter15Stage>9</RewindStageNumAfter15Stage>\n"
    "  <ConfigVersion>3</ConfigVersion>\n</RemoteConfig>\n";

// Call this after server.Start(), as the tests here do, so that the address belongs to a server
// that is listening.
Settings SettingsFor(const StandInServer& server) {
    Settings settings;
    settings.Set("ZuServerApiPath", server.BaseAddress());
    settings.Set("ZuServerApiKey", server.GetOptions().apiKey);
    return settings;
}

// Looks the service up on every call. A test may start the rig a second time, and a reference kept
// from the earlier run would then be the wrong one.
ZuRemote& Remote() {
    return *Singleton<ZuRemote>::Instance();
}

// A file that cannot be read gives "(none)", which no test expects, so the comparison fails with a
// readable message.
std::string Stored() {
    return ReadFile(ZuRemote::ConfigFilePath).value_or("(none)");
}

// Starts the app and the service, and waits for any download that starts.
void StartRemote(RemoteRig& rig, Settings settings) {
    rig.Start(std::move(settings));
    rig.InitRemote();
    // A failed ASSERT leaves only this helper, and the calling test carries on with its own
    // checks.
    ASSERT_TRUE(rig.StepUntil([] { return !Remote().IsDownloading(); }));
}

// So that the stored copy is `hours` old on the phone's clock.
void AgeStoredCopy(RemoteRig& rig, double hours) {
    // Counts from the file's own time and not from the clock's present value, so calls do not add
    // up: 3 and then 4 leaves the copy four hours old, not seven. The file must exist, because the
    // optional is dereferenced without a check.
    rig.device.SetUtcSeconds(*ModificationTime(ZuRemote::ConfigFilePath) + hours * 3600);
}

// Follows one record through three stages: downloaded over the defaults, read back after a
// restart, and downloaded again with the same version.
TEST(ZuRemote, AServedConfigurationTakesEffectAndSurvivesARestart) {
    StandInServer server({});
    server.SetRemoteConfig(kServed);
    ASSERT_TRUE(server.Start());
    RemoteRig rig;
    rig.Start(SettingsFor(server));
    std::vector<bool> events;
    // The subscription has to sit between Start and InitRemote: the service exists after the
    // first, and the download begins inside the second.
    Remote().onRemoteConfigRefreshedDelegate.Subscribe(
        [&](bool isNew) { events.push_back(isNew); });
    rig.InitRemote();
    // The defaults are in force at once, while the first download runs.
    EXPECT_EQ(ZuRemote::Config().ConfigSource, "local");
    EXPECT_TRUE(Remote().IsDownloading());
    ASSERT_TRUE(rig.StepUntil([] { return !Remote().IsDownloading(); }));

    EXPECT_EQ(ZuRemote::Config().ConfigVersion, 3);
    EXPECT_EQ(ZuRemote::Config().RewindStageNumAfter15Stage, 9);
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_EQ(Stored(), kServed);  // the reply as it came
    EXPECT_EQ(ZuRemote::ConfigFilePath, rig.data / "ZuRemote" / "RemoteConfig.xml");
    const auto form = server.LastForm("/config");
    EXPECT_EQ(form.find("key")->second, "cc_wimble");
    EXPECT_EQ(form.find("environment")->second, "live");

    // A restart within the refresh interval reads the stored copy and sends nothing.
    AgeStoredCopy(rig, 1);
    rig.Start(SettingsFor(server));
    rig.InitRemote();
    EXPECT_FALSE(Remote().IsDownloading());
    EXPECT_EQ(ZuRemote::Config().ConfigVersion, 3);
    EXPECT_EQ(ZuRemote::Config().ConfigSource, "live");
    EXPECT_EQ(server.Hits("/config"), 1);

    // The same version again is still taken and stored, but is no news.
    Remote().onRemoteConfigRefreshedDelegate.Subscribe(
        [&](bool isNew) { events.push_back(isNew); });
    // Starts the download directly, past the age check, because the hour-old copy is not due yet.
    Remote()._DownloadLiveConfig();
    ASSERT_TRUE(rig.StepUntil([] { return !Remote().IsDownloading(); }));
    // The restarted service has just the new subscriber. Had the one from before the restart lived
    // on, false would appear twice.
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(Remote().LastOutcome(), ZuRemote::Outcome::Saved);
}

TEST(ZuRemote, DownloadsOnResumeOnceTheStoredCopyIsOld) {
    StandInServer server({});
    ASSERT_TRUE(server.Start());
    RemoteRig rig;
    StartRemote(rig, SettingsFor(server));
    // With no stored file the first start downloads at once. The counts below are running totals
    // that include this request.
    ASSERT_EQ(server.Hits("/config"), 1);
    EXPECT_EQ(Remote().DownloadConfigOnlyAfterXHours(), 4);

    struct Step {
        double hours;
        int hits;
    };
    // The limit is inclusive: at 3 and 3.99 hours the total stays 1, and at exactly 4 it becomes
    // 2. The steps must stay in rising order, since each expected total builds on the one before.
    for (const Step& step : {Step{3, 1}, Step{3.99, 1}, Step{4, 2}}) {
        AgeStoredCopy(rig, step.hours);
        Remote()._OnApplicationPause(true);  // a pause does nothing
        // False is the resume, which makes the age check.
        Remote()._OnApplicationPause(false);
        ASSERT_TRUE(rig.StepUntil([] { return !Remote().IsDownloading(); }));
        EXPECT_EQ(server.Hits("/config"), step.hits) << step.hours << " hours";
    }
    // Two checks in a row start one download.
    AgeStoredCopy(rig, 5);
    // Both calls return true, as a download is under way after each, but the second starts none:
    // it leaves Busy as the outcome, and the total goes from 2 to 3, not to 4.
    EXPECT_TRUE(Remote().DownloadLiveConfigIfNeeded());
    EXPECT_TRUE(Remote().DownloadLiveConfigIfNeeded());
    EXPECT_EQ(Remote().LastOutcome(), ZuRemote::Outcome::Busy);
    ASSERT_TRUE(rig.StepUntil([] { return !Remote().IsDownloading(); }));
    EXPECT_EQ(server.Hits("/config"), 3);
}

// A server may send any interval; hours times seconds must not wrap into "always due".
TEST(ZuRemote, AHugeRefreshIntervalMeansNeverDue) {
    StandInServer server({});
    server.SetRemoteConfig(
        "<RemoteConfig><ZuRemoteConfigRefreshRateInHours>2147483647</"
        "ZuRemoteConfigRefreshRateInHours></RemoteConfig>");
    ASSERT_TRUE(server.Start());
    RemoteRig rig;
    StartRemote(rig, SettingsFor(server));
    // Fifty years are 438000 hours, still far below the interval served.
    AgeStoredCopy(rig, 24 * 365 * 50);
    // The new run must learn the interval from the stored copy, since it sends no request that
    // could tell it.
    rig.Start(SettingsFor(server));
    rig.InitRemote();
    EXPECT_FALSE(Remote().IsDownloading());
    EXPECT_EQ(server.Hits("/config"), 1);
}

// Every case has to end alike: outcome Failed, version 2 in force, the file untouched and no
// event. The hit count tells the failures apart: 0 where nothing reaches the server, 1 where the
// server was asked and its answer could not be used.
TEST(ZuRemote, FailuresKeepTheRecordAndTheFile) {
    const std::string previous = "<RemoteConfig><ConfigVersion>2</ConfigVersion></RemoteConfig>";
    struct Case {
        const char* name;
        // Runs after the settings and key have been filled with working values and before the rig
        // starts, so each case spoils one thing and leaves the rest valid.
        std::function<void(StandInServer&, Settings&, std::string& key)> arrange;
        int hits;  // requests the server should have seen
    };
    const Case cases[] = {
        {"no address", [](StandInServer&, Settings& s, std::string&) { s = {}; }, 0},
        {"dead server",
         [](StandInServer& server, Settings& s, std::string&) {
             // The address is taken while the server still runs, and the stop then leaves the
             // settings pointing at a port that no longer answers.
             s.Set("ZuServerApiPath", server.BaseAddress());
             server.Stop();
         },
         0},
        {"not a web address",
         [](StandInServer& server, Settings& s, std::string&) {
             s.Set("ZuServerApiPath", "file:///etc" + std::to_string(server.Port()));
         },
         0},
        {"unknown key", [](StandInServer&, Settings&, std::string& key) { key = "someone_else"; },
         1},
        {"garbage",
         [](StandInServer& server, Settings&, std::string&) { server.SetRemoteConfig("abc"); }, 1},
        {"a word for a number",
         [](StandInServer& server, Settings&, std::string&) {
             // This is well-formed XML with one unreadable value. The whole reply is refused;
             // skipping just the bad field would replace the stored record and report success.
             server.SetRemoteConfig(
                 "<RemoteConfig><ConfigVersion>x</ConfigVersion></RemoteConfig>");
         },
         1},
        {"wrong key",
         [](StandInServer&, Settings& s, std::string&) { s.Set("ZuServerApiKey", "guess"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInServer server({});
        ASSERT_TRUE(server.Start());
        RemoteRig rig;
        // The file must be in place before the service starts, so that there is a version 2 to
        // fall back on.
        ASSERT_TRUE(WriteFileAtomically(rig.data / "ZuRemote" / "RemoteConfig.xml", previous));
        Settings settings = SettingsFor(server);
        std::string key = ZuKey::ZuRemoteKey;
        c.arrange(server, settings, key);
        rig.Start(settings);
        int events = 0;
        Remote().onRemoteConfigRefreshedDelegate.Subscribe([&](bool) { ++events; });
        // Makes the copy old enough to be due. With a fresh one InitRemote would start no
        // download, and the failure would never happen.
        rig.device.SetUtcSeconds(*ModificationTime(rig.data / "ZuRemote" / "RemoteConfig.xml") +
                                 5 * 3600);
        rig.InitRemote(key);
        ASSERT_TRUE(rig.StepUntil([] { return !Remote().IsDownloading(); }));
        EXPECT_EQ(Remote().LastOutcome(), ZuRemote::Outcome::Failed);
        EXPECT_EQ(ZuRemote::Config().ConfigVersion, 2);
        EXPECT_EQ(Stored(), previous);
        EXPECT_EQ(events, 0);
        EXPECT_EQ(server.Hits("/config"), c.hits);
    }
}

TEST(ZuRemote, TheAdManagerSwitchesReadTheCurrentRecord) {
    RemoteRig rig;
    EXPECT_TRUE(ZuKey::EnableZuAdMgr());  // the defaults, before any world
    ASSERT_TRUE(WriteFileAtomically(rig.data / "ZuRemote" / "RemoteConfig.xml",
                                    "<RemoteConfig><EnableIOSZuAdMgr>true</EnableIOSZuAdMgr>"
                                    "<EnableAndroidZuAdMgr>false</EnableAndroidZuAdMgr>"
                                    "</RemoteConfig>"));
    // The empty settings hold no server address, so no reply can replace the record just written.
    StartRemote(rig, {});
    EXPECT_TRUE(ZuKey::EnableIOSZuAdMgr());
    EXPECT_FALSE(ZuKey::EnableAndroidZuAdMgr());
    // With iOS on and Android off the combined switch is off, so the iOS switch alone does not
    // turn it on.
    EXPECT_FALSE(ZuKey::EnableZuAdMgr());
}

TEST(ZuRemote, ADamagedFileGivesTheDefaultsAndStaysUntilReplaced) {
    RemoteRig rig;
    ASSERT_TRUE(WriteFileAtomically(rig.data / "ZuRemote" / "RemoteConfig.xml", "abc"));
    StartRemote(rig, {});
    // A file that cannot be parsed does not fail the initialisation: the service completes with
    // the defaults and leaves the bad text on disk.
    EXPECT_TRUE(Remote().InitCompleted());
    EXPECT_EQ(ZuRemote::Config().ConfigSource, "local");
    EXPECT_EQ(Stored(), "abc");

    StandInServer server({});
    ASSERT_TRUE(server.Start());
    StartRemote(rig, SettingsFor(server));
    EXPECT_EQ(ZuRemote::Config().ConfigSource, "live");
    // No configuration was set on this server, so it serves its default text, and the reply
    // overwrites "abc".
    EXPECT_EQ(Stored(), server::kDefaultRemoteConfig);
    // The built-in record counts this version as in review, which hides the promotion-code
    // button; the stand-in's record takes it out of review, so that button can be tried.
    EXPECT_TRUE(RemoteConfig().InReview());
    EXPECT_FALSE(ZuRemote::Config().InReview());
}

// When only the write fails the downloaded record is used all the same; the file's age is
// unchanged, so the next start asks again.
TEST(ZuRemote, AFailedWriteKeepsTheNewRecordInUse) {
    StandInServer server({});
    server.SetRemoteConfig(kServed);
    ASSERT_TRUE(server.Start());
    RemoteRig rig;
    { std::ofstream(rig.data / "ZuRemote") << "a file where the folder belongs"; }
    rig.Start(SettingsFor(server));
    int events = 0;
    Remote().onRemoteConfigRefreshedDelegate.Subscribe([&](bool) { ++events; });
    rig.InitRemote();
    ASSERT_TRUE(rig.StepUntil([] { return !Remote().IsDownloading(); }));
    // NotSaved is kept apart from Failed because the record did change and the subscribers were
    // told; only the stored copy is lacking.
    EXPECT_EQ(Remote().LastOutcome(), ZuRemote::Outcome::NotSaved);
    EXPECT_EQ(ZuRemote::Config().ConfigVersion, 3);
    EXPECT_EQ(events, 1);
    // There is no stored file here at all, and a missing file counts as too old.
    EXPECT_TRUE(Remote().IsConfigTooOld());
}

TEST(ZuRemote, AFailedInitLeavesTheDefaultsInForce) {
    RemoteRig rig;
    rig.Start();
    // Installed after the rig starts and before InitRemote, so that the service's own
    // initialisation is what meets the exception.
    ZuGameKey::ReadPlayerFacts = []() -> ZuGameKey::PlayerFacts {
        throw std::runtime_error("no player record");
    };
    rig.InitRemote();
    // InitRemote returns normally: the exception is caught and logged inside the service, and the
    // flag stays false.
    EXPECT_FALSE(Remote().InitCompleted());
    // The defaults stand even while the record cannot be read, with a new player's limit.
    EXPECT_EQ(ZuRemote::Config().TotalTimeLimitMinutes, 120);
    // The hook is static and outlives the rig, so it must be cleared here or later tests in this
    // program would throw as well.
    ZuGameKey::ReadPlayerFacts = nullptr;
    // Clearing the hook does not repeat the initialisation, and a service that is not initialised
    // refuses to download.
    EXPECT_FALSE(Remote().InitCompleted());
    EXPECT_FALSE(Remote().DownloadLiveConfigIfNeeded());
    const RemoteConfig& config = ZuRemote::Config();
    EXPECT_EQ(config.ConfigSource, "local");
    EXPECT_EQ(config.RewindStageNumAfter15Stage, 5);
    bool caught = false;
    for (const std::string& line : log::Recent())
        caught |=
            line.find("[ZuRemote] :: Exception caught: no player record") != std::string::npos;
    EXPECT_TRUE(caught);
}

// What goes out: a form POST with the key in its header only, marked as a credential, under a
// time limit; and the key never reaches the log.
TEST(ZuRemote, TheRequestCarriesItsKeyOnlyInAHeader) {
    // Answers each request from within Send, with a body that is no configuration, so the request
    // can be examined without a server.
    struct Recorder : Network {
        std::vector<HttpRequest> sent;
        std::shared_ptr<const HttpTransfer> Send(HttpRequest request) override {
            sent.push_back(request);
            auto transfer = std::make_shared<HttpTransfer>();
            transfer->isDone = true;
            transfer->reply.body = "Error: nothing here";
            return transfer;
        }
        void Poll() override {}
        bool IsBusy() const override { return false; }
    } recorder;
    testing::TempFolder data;
    testing::FakeDevice device;
    device.data = data.Path();
    testing::FakeDisplay display;
    testing::SilentAudio audio;
    Platform platform{device, display, audio, recorder};
    // The world comes after the folder, the devices and the recorder, and locals are destroyed in
    // reverse order, so it goes before the things it uses.
    World world(platform);
    ZuRemote& remote = *Singleton<ZuRemote>::Instance();
    // Without logging switched on, the search for the key in the log would pass and prove little.
    remote.LogEnabled = true;
    const std::string key(96, 'k');
    ZuKey::ZuServerApiKey = key;
    // The base address ends in a slash, and the URL expected below has a single one before
    // "config".
    remote.Init("wimble", "https://api.example.org/api/v4/");
    // Cleared before the first step, so the header checked below proves that the service had taken
    // the key by the time Init returned. It also keeps the static from reaching other tests.
    ZuKey::ZuServerApiKey.clear();
    world.Step();

    ASSERT_EQ(recorder.sent.size(), 1u);
    const HttpRequest& request = recorder.sent[0];
    EXPECT_EQ(request.url, "https://api.example.org/api/v4/config");
    // Init was given "wimble"; the service puts "cc_" in front of it for the form.
    EXPECT_EQ(request.body.value_or(""), "key=cc_wimble&environment=live");
    EXPECT_GT(request.timeoutSeconds, 0);
    EXPECT_LE(request.timeoutSeconds, 30);
    HttpFields expected{{"Content-Type", "application/x-www-form-urlencoded"}, {"api_key", key}};
    // Compares the whole set of headers, so an additional one fails the test too.
    EXPECT_EQ(request.headers, expected);
    EXPECT_NE(
        std::find(request.sensitiveHeaders.begin(), request.sensitiveHeaders.end(), "api_key"),
        request.sensitiveHeaders.end());
    for (const std::string& line : log::Recent()) EXPECT_EQ(line.find(key), std::string::npos);
}

}  // namespace
}  // namespace wimbly
