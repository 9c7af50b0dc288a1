#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wimbly {

// The build's configuration: edition and feature switches, identity and versions, store and
// service settings. Addresses, keys, credentials and store ids are not part of the program: they
// are read from the settings file under their field names by ZuKeyUtil::Init and stay empty when
// the file does not give them, and then nothing that needs them is sent anywhere.
struct ZuKey {
#ifdef WIMBLY_PAID_EDITION
    static constexpr bool kBuiltAsPaidEdition = true;
#else
    static constexpr bool kBuiltAsPaidEdition = false;
#endif

    static constexpr bool IsDevMode = false;
    // The edition comes from the build; tests of either edition switch it here.
    static inline bool IsPaidVersion = kBuiltAsPaidEdition;
    static constexpr int GameFps = 60;
    static constexpr bool EnableAllTech = true;
    static constexpr bool EnableTechLogs = false;
    static constexpr bool EnableGameLogs = false;
    static inline const std::string Sku = "wimble";
    static inline const std::string AppShortNameOnDevice = "Wimbly";
    static inline const std::string AppStoreTitle = "Wimblequest 2";
    static inline const std::string ProjectVersionCode = "u13";
    static inline const std::string IOSAppVersion = "6.3";
    static constexpr int IOSBuildNumber = 32;
    static inline std::string IOSAppId;  // setting
    static constexpr int IOSDeepLinkSchemeIndex = 5;
    static constexpr bool ITSAppUsesNonExemptEncryption = false;
    static inline const std::string AndroidAppVersion = "6.3";
    static constexpr int AndroidBuildNumber = 31;
    static inline const std::string AndroidPackageName = "com.quillfern." + Sku;
    static inline const std::string SystemFontResourcePath = "Font/SystemFont";
    static constexpr float SystemFontScaleMultipler = 1.0f;
    static constexpr bool OpenBackdoorOnStartup = false;
    static inline bool isPortrait = true;
    static inline std::string ZuServerApiPath;  // setting, ends in "/api/v4"
    static inline std::string ZuServerApiKey;   // setting, a credential
    static constexpr float SaveGameDBToDiskDelayBySecond = 3.0f;
    static constexpr bool EnableZuRateUs = true;
    static inline const std::string FeedbackPrefillMessage;
    static constexpr bool EnableZuCrossSell = true;
    static constexpr bool EnableZuFacebook = true;
    static inline std::string FacebookAppID;    // setting
    static inline std::string FacebookPageUrl;  // setting: the page the like button opens
    static inline std::string TwitterPageUrl;   // setting: the account the follow button opens
    static inline const std::string FacebookAppNamespace = "comquillfernwimble";
    static inline std::string AdmobIOSBannerId;  // settings, down to AdmobAndroidVideoId
    static inline std::string AdmobIOSRectangleId;
    static inline std::string AdmobIOSInterstitialId;
    static inline std::string AdmobIOSVideoId;
    static inline std::string AdmobAndroidBannerId;
    static inline std::string AdmobAndroidRectangleId;
    static inline std::string AdmobAndroidInterstitialId;
    static inline std::string AdmobAndroidVideoId;
    static inline std::string AdsAppKey;  // setting, the ad network's app key
    static constexpr int InterstitialFailReloadTimeIntervalInSecs = 40;
    static constexpr int VideoFailReloadTimeIntervalInSecs = 40;
    static constexpr bool EnableZuIap = false;
    static constexpr bool EnableZuVideo = false;
    static constexpr bool EnableZuAnalyticsServer = false;
    static inline std::string ZuAnalyticsServerUrl;  // setting, ends in "/api/upload/"
    static inline const std::string ZuAnalyticsServerPath = "wimble";
    static constexpr bool EnableZuGoogleAnalytics = true;
    static inline std::string ZuGoogleAnalyticsIOSTrackingId;  // settings
    static inline std::string ZuGoogleAnalyticsAndroidTrackingId;
    static inline const std::string ZuNativeShareMessage;
    static inline std::string ZuNativeShareUrl;   // setting
    static inline std::string ZuGeoipUrl;         // setting
    static inline std::string ZuGeoipUserId;      // setting, a credential
    static inline std::string ZuGeoipLicenseKey;  // setting, a credential
    // The developer panel's test password, filled in only inside the editor.
    static inline std::string ZuBackdoorTestPassword;  // setting, a credential
    // The cloud storage's service account, its RSA key (the XML key-value form), its token
    // endpoint, its upload address (scheme and host) and the scope the token asks for.
    static inline std::string ZuGoogleStorageServerAccount;  // setting
    static inline std::string ZuGoogleStoragePrivateKey;     // setting, a credential
    static inline std::string ZuGoogleStorageTokenUrl;       // setting
    static inline std::string ZuGoogleStorageUploadUrl;      // setting
    static inline std::string ZuGoogleStorageScope;          // setting
    static inline const std::string OptionUpgradeTitle = "New Version Available";
    static inline const std::string OptionUpgradeMessage =
        "A new version is available for download now. Update now for better game experience!";
    static inline const std::string OptionUpgradePositiveButton = "Go to Store";
    static inline const std::string OptionUpgradeNegativeButton = "No";
    static inline const std::string CompulsoryUpgradeTitle = "New Version Available";
    static inline const std::string CompulsoryUpgradeMessage = OptionUpgradeMessage;
    static inline const std::string CompulsoryUpgradePositiveButton = "Go to Store";

    // Derived from the fields above.
    static inline const std::string ZuRemoteKey = Sku;
    static inline const std::string ZuCrossSellPriorityKey = Sku;
    static inline const std::string BundleId = AndroidPackageName;
    static inline const std::string DeepLinkScheme = "comquillfern" + Sku;
    static inline const std::string DeepLinkSchemeIOS9Index =
        "comquillfern" + std::string(4 - std::to_string(IOSDeepLinkSchemeIndex).size(), '0') +
        std::to_string(IOSDeepLinkSchemeIndex);
    static inline const std::string AppVersion = AndroidAppVersion;
    static constexpr int BuildNumber = AndroidBuildNumber;
    static inline std::string ItunesLinkForWeb;        // setting
    static inline std::string ItunesLinkForIOSDevice;  // setting
    static inline std::string GooglePlayLinkForWeb;    // setting
    static inline const std::string GooglePlayLinkForAndroidDevice =
        "market://details?id=" + BundleId;
    static inline std::string TaiwanHiringUrl;         // setting
    static inline std::string PaidEditionAppStoreUrl;  // setting: the paid edition's store page
    static inline const std::string ZuPostprocessFrameworks =
        "AdSupport.framework,StoreKit.framework,CoreTelephony.framework";
    static inline const std::string ZuPostprocessLibs;

    // The ad manager's switches, as the current remote configuration gives them.
    static bool EnableIOSZuAdMgr();
    static bool EnableAndroidZuAdMgr();
    static bool EnableZuAdMgr() {
        return EnableAndroidZuAdMgr();
    }

    // The coin packs; the member names are the store's product ids.
    enum class IapProductID {
        wimble_coins_100 = 1,
        wimble_coins_300 = 2,
        wimble_coins_900 = 3,
        wimble_coins_100_ad = 4,
        wimble_coins_300_ad = 5,
        wimble_coins_900_ad = 6,
    };
    // "wimble_coins_300_ad"; empty for a value outside the enumeration.
    static std::string_view ProductIdName(IapProductID id);

    // A field that the settings file supplies, by name.
    struct Setting {
        std::string_view name;
        std::string* value;
        bool isSecret;  // a key or credential: never shown or logged
    };
    static std::span<const Setting> Settings();
    // Whether the named setting is a key or credential.
    static bool IsSecret(std::string_view name);
    // Sets every setting back to empty.
    static void ClearSettings();
};

}  // namespace wimbly
