/*
 * Decides whether the running version needs an upgrade and puts up the alert that leads to the
 * store. Init fills the version, store ids and remote values, then runs the checks; a resume runs
 * the compulsory one again. Each check first re-reads its own remote value into its member, so a
 * configuration changed since Init counts, and both compare through VersionNumber. The backdoor
 * buttons run the same checks by hand, against a current version that can be typed in.
 */
#include "services/ZuUpgrade.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"
#include "engine/data/Model.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuTechUtil.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::optional<double> ZuUpgrade::VersionNumber(std::string_view text) {
    // Only plain decimals: "inf", "nan" or hex would compare in surprising ways.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // Looks at single characters, so "6.3.1" gets through too; whether the whole is a number
        // is left to ParseDouble. An empty text never reaches it.
        return (c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '-' || c == '+';
    });
    std::optional<double> number = plain ? data::ParseDouble(text) : std::nullopt;
    if (!number) log::Error("Exception caught: [ZuUpgrade] version [ {} ] is not a number", text);
    return number;
}

void ZuUpgrade::Init() {
    if (LogEnabled) log::Info("ZuUpgrade init");
    m_currVersion = ZuKey::AppVersion;
    m_androidPackageName = ZuKey::AndroidPackageName;
    m_appleAppId = ZuKey::IOSAppId;
    m_latestAppVersion = ZuRemote::Config().ZuUpgradeAndroidLatestAppVersion;
    m_compulsoryUpgradeAppVersion = ZuRemote::Config().ZuUpgradeAndroidCompulsoryUpgradeAppVersion;
    // Last, because the checks read m_currVersion and the alerts copy the store ids, all set
    // above.
    CheckUpgradeAtAppOpen();
}

// The optional check runs only when the compulsory one says no, so a version that meets both
// conditions gets the compulsory alert alone.
void ZuUpgrade::CheckUpgradeAtAppOpen() {
    if (CheckCompulsoryUpgrade())
        ShowCompulsoryUpgradeAlert();
    else if (CheckOptionUpgrade())
        ShowOptionUpgradeAlert();
}

void ZuUpgrade::_OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) return;
    // The list is read afresh on each resume, so a player who comes back from the store without
    // upgrading meets the alert again.
    if (CheckCompulsoryUpgrade()) ShowCompulsoryUpgradeAlert();
}

bool ZuUpgrade::CheckCompulsoryUpgrade() {
    m_compulsoryUpgradeAppVersion = ZuRemote::Config().ZuUpgradeAndroidCompulsoryUpgradeAppVersion;
    const auto listed = ZuTechUtil::ConvertStringtoDoubleArray(m_compulsoryUpgradeAppVersion);
    if (!listed || listed->empty()) return false;
    const auto current = VersionNumber(m_currVersion);
    if (!current) return false;
    // An exact match, not a lower bound: with 6.1 and 6.3 listed, 6.2 is not held to upgrade.
    return std::find(listed->begin(), listed->end(), *current) != listed->end();
}

bool ZuUpgrade::CheckOptionUpgrade() {
    m_latestAppVersion = ZuRemote::Config().ZuUpgradeAndroidLatestAppVersion;
    // Empty texts leave quietly here; VersionNumber would log them as errors.
    if (m_latestAppVersion.empty() || m_currVersion.empty()) return false;
    const auto latest = VersionNumber(m_latestAppVersion);
    if (!latest) return false;
    const auto current = VersionNumber(m_currVersion);
    // Strictly later: 6.4 against 6.3 is due, 6.3 against 6.3 is not. A current version that is no
    // number gives false.
    return current && *latest > *current;
}

void ZuUpgrade::ShowCompulsoryUpgradeAlert() {
    ZuNativeHelper* native = Singleton<ZuNativeHelper>::Instance();
    if (!native) return;
    native->ShowLocalizedAlert("Alert_UpgradeNewVersionText", "Alert_UpgradeBetterExperienceText",
                               "", "Alert_GoToStoreButtonText",
                               [apple = m_appleAppId, package = m_androidPackageName](int) {
                                   // The callback holds copies of the ids and looks the helper up
                                   // again, so it needs neither this object nor the pointer above.
                                   if (auto* helper = Singleton<ZuNativeHelper>::Instance())
                                       helper->OpenDeviceAppStore(apple, package);
                               });
}

void ZuUpgrade::ShowOptionUpgradeAlert() {
    ZuNativeHelper* native = Singleton<ZuNativeHelper>::Instance();
    if (!native) return;
    native->ShowLocalizedAlert("Alert_UpgradeNewVersionText", "Alert_UpgradeBetterExperienceText",
                               "Fail_NoBtnText", "Alert_GoToStoreButtonText",
                               [apple = m_appleAppId, package = m_androidPackageName](int button) {
                                   // Button 1 is the store; with any other index nothing is
                                   // opened.
                                   if (button != 1) return;
                                   if (auto* helper = Singleton<ZuNativeHelper>::Instance())
                                       helper->OpenDeviceAppStore(apple, package);
                               });
}

// The buttons keep `this`, and the log button the backdoor pointer too, so both objects must
// outlive them.
void ZuUpgrade::_RegisterBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuUpgrade ]");
    backdoor->AddButton("Enable/Disable Log", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(LogEnabled ? "[ZuUpgrade] Enable log" : "[ZuUpgrade] Disable log");
    });
    backdoor->AddButton("Check Option Upgrade", [this] { _CheckOptionUpgrade(); });
    backdoor->AddButton("Check Compulsory Upgrade", [this] { _CheckCompulsoryUpgrade(); });
    backdoor->AddButton("Change Current AppVersion", [this] { _ChangeCurrAppVersion(); });
    backdoor->AddButton("Print Check Info", [this] { _PrintCheckInfo(); });
    backdoor->AddSpacing();
}

void ZuUpgrade::_CheckOptionUpgrade() {
    const bool due = CheckOptionUpgrade();
    if (due) {
        // Filled again because the alert copies them, and before Init they are empty.
        m_appleAppId = ZuKey::IOSAppId;
        m_androidPackageName = ZuKey::AndroidPackageName;
        ShowOptionUpgradeAlert();
    }
    if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus(std::string("[ZuUpgrade] Check Option Upgrade:") + TrueFalse(due));
}

void ZuUpgrade::_CheckCompulsoryUpgrade() {
    const bool due = CheckCompulsoryUpgrade();
    if (due) {
        m_appleAppId = ZuKey::IOSAppId;
        m_androidPackageName = ZuKey::AndroidPackageName;
        ShowCompulsoryUpgradeAlert();
    }
    if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus(std::string("[ZuUpgrade] Check Compulsory Upgrade:") + TrueFalse(due));
}

void ZuUpgrade::_ChangeCurrAppVersion() {
    ZuNativeHelper* native = Singleton<ZuNativeHelper>::Instance();
    if (!native) return;
    native->OpenKeyboard(
        m_currVersion,
        [this](std::string text) {
            // Stored as typed, with no check run here; a text that is no number is turned down by
            // the next check.
            m_currVersion = text;
            if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance())
                backdoor->SetStatus("[ZuUpgrade] Change Curr AppVersion:" + text);
        },
        ZuNativeHelper::KeyboardType::NumberPad, true, false, false, false, "");
}

void ZuUpgrade::_PrintCheckInfo() {
    if (!LogEnabled) return;
    // Shows the remote values as the last Init or check copied them, not a fresh read.
    log::Info(
        "[ZuUpgrade] Info\nCurrent Version:{}\nlatest App Version:{}\ncompulsory Upgrade App "
        "Version:{}\n",
        m_currVersion, m_latestAppVersion, m_compulsoryUpgradeAppVersion);
}

}  // namespace wimbly
