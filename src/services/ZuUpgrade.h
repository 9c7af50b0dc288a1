#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/Singleton.h"

namespace wimbly {

// Compares the running version with the remote configuration's and sends the player to the
// store: a compulsory alert (one button, and the store whatever way it closes) when the running
// version is listed as one that must upgrade, else an optional alert (no / store) when a later
// version exists. Versions compare as decimal numbers, so 6.10 is below 6.9; a version that is
// not a number is logged and counts as no upgrade.
class ZuUpgrade : public Singleton<ZuUpgrade> {
public:
    static constexpr std::string_view kTypeName = "ZuUpgrade";

    bool LogEnabled = false;

    // Takes the version, store ids and remote values, then checks once at app open.
    void Init();
    // On resume only the compulsory check runs again.
    void _OnApplicationPause(bool pauseStatus);

    bool CheckCompulsoryUpgrade();
    bool CheckOptionUpgrade();
    void ShowCompulsoryUpgradeAlert();
    void ShowOptionUpgradeAlert();
    void CheckUpgradeAtAppOpen();

    void _RegisterBackdoor();
    void _CheckOptionUpgrade();
    void _CheckCompulsoryUpgrade();
    void _ChangeCurrAppVersion();
    void _PrintCheckInfo();

    const std::string& CurrentVersion() const { return m_currVersion; }
    void SetCurrentVersion(std::string version) { m_currVersion = std::move(version); }

    // A version text as a number; nothing, with the reason logged, when it is not one.
    static std::optional<double> VersionNumber(std::string_view text);

private:
    std::string m_currVersion;
    std::string m_latestAppVersion;
    std::string m_compulsoryUpgradeAppVersion = "{}";
    std::string m_appleAppId;
    std::string m_androidPackageName;
};

}  // namespace wimbly
