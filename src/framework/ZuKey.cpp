/*
 * Gives names to the shop's product ids, passes on two remote switches and keeps a table of the
 * text settings. Each table row ties a setting's name to the address of its value and a secret
 * flag. The secrecy lookup and the clearing of settings both walk that table, so a setting without
 * a row is unknown to both.
 */
#include "framework/ZuKey.h"

#include <array>

#include "framework/RemoteConfig.h"
#include "framework/ZuRemote.h"

namespace wimbly {

// Each name must match its enumerator letter for letter, since the text is written out by hand.
// The views point at literals and stay valid for the whole run.
std::string_view ZuKey::ProductIdName(IapProductID id) {
    switch (id) {
        case IapProductID::wimble_coins_100: return "wimble_coins_100";
        case IapProductID::wimble_coins_300: return "wimble_coins_300";
        case IapProductID::wimble_coins_900: return "wimble_coins_900";
        case IapProductID::wimble_coins_100_ad: return "wimble_coins_100_ad";
        case IapProductID::wimble_coins_300_ad: return "wimble_coins_300_ad";
        case IapProductID::wimble_coins_900_ad: return "wimble_coins_900_ad";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number; the caller
    // then gets an empty view.
    return {};
}

// Read from the remote configuration on every call and not kept here, so the answer follows
// whatever the configuration holds at that moment.
bool ZuKey::EnableIOSZuAdMgr() {
    return ZuRemote::Config().EnableIOSZuAdMgr;
}

bool ZuKey::EnableAndroidZuAdMgr() {
    return ZuRemote::Config().EnableAndroidZuAdMgr;
}

std::span<const ZuKey::Setting> ZuKey::Settings() {
    // Built once, on the first call, and static so that the returned span stays valid. The rows
    // hold addresses, not copies, so a value assigned later is seen through the table. The array
    // takes its size from the list, so a new row needs no count changed.
    static const std::array settings{
        Setting{"IOSAppId", &IOSAppId, false},
        Setting{"ZuServerApiPath", &ZuServerApiPath, false},
        Setting{"ZuServerApiKey", &ZuServerApiKey, true},
        Setting{"FacebookAppID", &FacebookAppID, false},
        Setting{"FacebookPageUrl", &FacebookPageUrl, false},
        Setting{"TwitterPageUrl", &TwitterPageUrl, false},
        Setting{"AdmobIOSBannerId", &AdmobIOSBannerId, false},
        Setting{"AdmobIOSRectangleId", &AdmobIOSRectangleId, false},
        Setting{"AdmobIOSInterstitialId", &AdmobIOSInterstitialId, false},
        Setting{"AdmobIOSVideoId", &AdmobIOSVideoId, false},
        Setting{"AdmobAndroidBannerId", &AdmobAndroidBannerId, false},
        Setting{"AdmobAndroidRectangleId", &AdmobAndroidRectangleId, false},
        Setting{"AdmobAndroidInterstitialId", &AdmobAndroidInterstitialId, false},
        Setting{"AdmobAndroidVideoId", &AdmobAndroidVideoId, false},
        Setting{"AdsAppKey", &AdsAppKey, true},
        Setting{"ZuAnalyticsServerUrl", &ZuAnalyticsServerUrl, false},
        Setting{"ZuGoogleAnalyticsIOSTrackingId", &ZuGoogleAnalyticsIOSTrackingId, false},
        Setting{"ZuGoogleAnalyticsAndroidTrackingId", &ZuGoogleAnalyticsAndroidTrackingId, false},
        Setting{"ZuNativeShareUrl", &ZuNativeShareUrl, false},
        Setting{"ZuGeoipUrl", &ZuGeoipUrl, false},
        Setting{"ZuGeoipUserId", &ZuGeoipUserId, true},
        Setting{"ZuGeoipLicenseKey", &ZuGeoipLicenseKey, true},
        Setting{"ZuBackdoorTestPassword", &ZuBackdoorTestPassword, true},
        Setting{"ZuGoogleStorageServerAccount", &ZuGoogleStorageServerAccount, false},
        Setting{"ZuGoogleStoragePrivateKey", &ZuGoogleStoragePrivateKey, true},
        Setting{"ZuGoogleStorageTokenUrl", &ZuGoogleStorageTokenUrl, false},
        Setting{"ZuGoogleStorageUploadUrl", &ZuGoogleStorageUploadUrl, false},
        Setting{"ZuGoogleStorageScope", &ZuGoogleStorageScope, false},
        Setting{"ItunesLinkForWeb", &ItunesLinkForWeb, false},
        Setting{"ItunesLinkForIOSDevice", &ItunesLinkForIOSDevice, false},
        Setting{"GooglePlayLinkForWeb", &GooglePlayLinkForWeb, false},
        Setting{"TaiwanHiringUrl", &TaiwanHiringUrl, false},
        Setting{"PaidEditionAppStoreUrl", &PaidEditionAppStoreUrl, false},
    };
    return settings;
}

bool ZuKey::IsSecret(std::string_view name) {
    for (const Setting& setting : Settings()) {
        if (setting.name == name) return setting.isSecret;
    }
    // A name without a row reads as not secret, so a new secret setting needs its row, with the
    // flag true, before this check can recognise it.
    return false;
}

void ZuKey::ClearSettings() {
    // The rows are const but the text they point to is not, so this empties the settings
    // themselves, secret or not, and leaves the table whole. Views or pointers into the old text
    // must not be used afterwards.
    for (const Setting& setting : Settings()) setting.value->clear();
}

}  // namespace wimbly
