#pragma once

#include <string>

namespace wimbly {

// The build's configuration: edition and feature switches, identifiers and service addresses.
// Addresses and credentials come from the settings file (see ZuKeyUtil::Init).
struct ZuKey {
#ifdef WIMBLY_PAID_EDITION
    static constexpr bool IsPaidVersion = true;
#else
    static constexpr bool IsPaidVersion = false;
#endif
    static constexpr bool IsDevMode = false;
    static constexpr bool EnableAllTech = true;
    static constexpr bool EnableTechLogs = false;
    static constexpr bool EnableZuIap = false;
    static constexpr bool OpenBackdoorOnStartup = false;
    static inline bool isPortrait = true;

    static inline std::string Sku;
    static inline std::string IOSAppId;
    static inline std::string AndroidPackageName;
    static inline std::string ZuRemoteKey;
    static inline std::string ZuServerApiPath;
    static inline std::string ZuServerApiKey;
    static inline std::string ZuCrossSellPriorityKey;
    static inline std::string ZuGeoipUrl;
    static inline std::string ZuGeoipUserId;
    static inline std::string ZuGeoipLicenseKey;
};

}  // namespace wimbly
