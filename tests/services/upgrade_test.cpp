/*
 * Checks which upgrade alert ZuUpgrade raises for a pair of remote and installed versions, and
 * what closing it does. StartWith plants a stored configuration and has ZuRemote load it; the
 * check at app open, run directly or through Init, then compares versions and raises an alert
 * within the next frames. Most tests take over the surface and read the alerts from the rig, while
 * the last leaves them to the game's overlays and presses the drawn button.
 */
#include <gtest/gtest.h>

#include "ServiceRig.h"
#include "base/Files.h"
#include "base/Log.h"
#include "engine/widgets/Overlays.h"
#include "framework/RemoteConfig.h"
#include "framework/ZuRemote.h"
#include "services/ZuUpgrade.h"

namespace wimbly {
namespace {

using testing::ServiceRig;

ZuUpgrade& Upgrade() {
    return *Singleton<ZuUpgrade>::Instance();
}

// Starts the app with a stored remote configuration holding these two values, as the previous
// run would have left it; no server, so nothing replaces it.
void StartWith(ServiceRig& rig, const std::string& latest, const std::string& compulsory) {
    // The rig starts first, and the file is written into its data folder afterwards.
    rig.Start();
    RemoteConfig config(60);
    config.ConfigSource = "live";
    config.ZuUpgradeAndroidLatestAppVersion = latest;
    config.ZuUpgradeAndroidCompulsoryUpgradeAppVersion = compulsory;
    const auto file = rig.data.Path() / "ZuRemote" / "RemoteConfig.xml";
    // A failed assertion returns from this helper only; the calling test runs on, with the failure
    // recorded.
    ASSERT_TRUE(WriteFileAtomically(file, config.ToXml(), nullptr));
    // Initialised again now that the file exists; the check below proves that its values were
    // taken up.
    Singleton<ZuRemote>::Instance()->Init(ZuKey::ZuRemoteKey, "");
    ASSERT_EQ(ZuRemote::Config().ZuUpgradeAndroidLatestAppVersion, latest);
}

bool Logged(std::string_view text) {
    for (const auto& line : log::Recent())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(ZuUpgrade, TheRightAlertComesAtAppOpenForEachPairOfVersions) {
    struct Case {
        std::string latest, compulsory, current, alert;  // "", "optional" or "compulsory"
        std::string logged = "";
    };
    // Versions compare as numbers: "6.10" is 6.1 and so older than 6.9, and "6.30" equals 6.3,
    // which is not newer. The compulsory list matches the installed version itself, and wins when
    // a newer version exists as well. An empty or unreadable version on either side gives no
    // alert, even with 6.3 on the list, whereas an unreadable list is logged and still leaves the
    // optional alert.
    const Case cases[] = {
        {"1.0", "{}", "6.3", ""},
        {"6.4", "{}", "6.3", "optional"},
        {"6.10", "{}", "6.9", ""},  // decimal numbers, not parts
        {"6.30", "{}", "6.3", ""},
        {"7", "{6.3,6.2}", "6.3", "compulsory"},
        {"1.0", "{6.2}", "6.3", ""},
        {"", "{}", "6.3", ""},
        {"6.4", "{6.3}", "", ""},
        {"soon", "{}", "6.3", "", "version [ soon ]"},
        {"6.4", "{6.3}", "6.3b", "", "version [ 6.3b ]"},
        {"6.4", "{}", "nan", "", "version [ nan ]"},
        {"6.4", "{x}", "6.3", "optional", "ConvertStringtoDoubleArray exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latest + " " + c.compulsory + " " + c.current);
        // A new rig for each case, so no alert carries over from the one before.
        ServiceRig rig;
        rig.TakeOverSurface();
        StartWith(rig, c.latest, c.compulsory);
        Upgrade().SetCurrentVersion(c.current);
        Upgrade().CheckUpgradeAtAppOpen();
        rig.Frames(2);
        std::string shown;
        // The compulsory alert offers no way to decline, so an empty negative button tells the two
        // kinds apart.
        if (!rig.alerts.empty())
            shown = rig.alerts.back().negative.empty() ? "compulsory" : "optional";
        EXPECT_LE(rig.alerts.size(), 1u);
        EXPECT_EQ(shown, c.alert);
        if (!c.logged.empty()) {
            EXPECT_TRUE(Logged(c.logged)) << "a bad version is logged";
        }
    }
}

TEST(ZuUpgrade, TheCompulsoryAlertSendsToTheStoreAtStartAndOnEveryResume) {
    ServiceRig rig;
    rig.TakeOverSurface();
    // No version is set here, so the test needs the installed one to be 6.3, the list's only
    // entry.
    StartWith(rig, "6.4", "{6.3}");
    Upgrade().Init();
    rig.Frames(2);
    ASSERT_EQ(rig.alerts.size(), 1u);
    EXPECT_EQ(rig.alerts[0].title, "New version available");
    EXPECT_EQ(rig.alerts[0].positive, "Go to store");
    rig.alerts[0].dismissed(0);  // however it is closed
    rig.Frames(2);
    ASSERT_EQ(rig.device.OpenedLinks().size(), 1u);
    EXPECT_NE(rig.device.OpenedLinks()[0].find(ZuKey::AndroidPackageName), std::string::npos);

    // Coming back from the store page is a resume: the alert is up again.
    EXPECT_EQ(rig.alerts.size(), 2u);
    // Going into the background raises nothing; only the return from it does, as the next step
    // shows.
    Upgrade()._OnApplicationPause(true);
    rig.Frames(2);
    EXPECT_EQ(rig.alerts.size(), 2u);
    Upgrade()._OnApplicationPause(false);
    rig.Frames(2);
    EXPECT_EQ(rig.alerts.size(), 3u);
}

TEST(ZuUpgrade, TheOptionalAlertComesOnceAndOnlyItsStoreButtonOpensTheStore) {
    ServiceRig rig;
    rig.TakeOverSurface();
    StartWith(rig, "6.4", "{}");
    Upgrade().Init();
    rig.Frames(2);
    ASSERT_EQ(rig.alerts.size(), 1u);
    EXPECT_EQ(rig.alerts[0].negative, "No");
    // Closing with 0 is the "No" answer here and opens nothing, while the compulsory alert opens
    // the store even for 0.
    rig.alerts[0].dismissed(0);
    rig.Frames(2);
    EXPECT_TRUE(rig.device.OpenedLinks().empty());
    Upgrade()._OnApplicationPause(false);
    rig.Frames(2);
    EXPECT_EQ(rig.alerts.size(), 1u) << "no optional alert on resume";

    // Shown by hand, since a resume does not bring the optional alert back.
    Upgrade().ShowOptionUpgradeAlert();
    rig.Frames(2);
    // Closing with 1 is the store button. The link count of one below is this press alone, as the
    // "No" before it opened none.
    rig.alerts.back().dismissed(1);
    rig.Frames(2);
    EXPECT_EQ(rig.device.OpenedLinks().size(), 1u);
}

// The alerts as the player sees them, drawn by the game's overlays; pressing the store button
// there is what opens the store page.
TEST(ZuUpgrade, TheAlertsAsDrawnAndPressed) {
    for (const std::string kind : {"optional", "compulsory"}) {
        SCOPED_TRACE(kind);
        // The surface is not taken over in this test, so the alerts reach the real overlays.
        ServiceRig rig;
        StartWith(rig, "6.4", kind == "compulsory" ? "{6.3}" : "{}");
        Upgrade().Init();
        rig.Seconds(1);
        EXPECT_FALSE(rig.Capture("upgrade-" + kind).empty());
        ASSERT_TRUE(rig.app->GetOverlays().IsShowingAlert());
        // Button 1 is the store button in both kinds, although the compulsory alert has no other.
        ASSERT_TRUE(rig.app->GetOverlays().PressAlertButton(1));
        rig.Seconds(1);
        EXPECT_EQ(rig.device.OpenedLinks().size(), 1u);
    }
}

}  // namespace
}  // namespace wimbly
