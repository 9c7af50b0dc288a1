/*
 * Looks the device name up in a fixed list of models and copies the language name from the current
 * localisation.
 */
#include "framework/ZuPlatform.h"

#include <algorithm>
#include <array>

#include "engine/i18n/Localization.h"

namespace wimbly {

bool ZuPlatform::IsRAMLessThan1G() {
    return IsRAMLessThan1G(DeviceName());
}

bool ZuPlatform::IsRAMLessThan1G(std::string_view deviceName) {
    // Names must match exactly, and a name not listed counts as having enough memory, as the
    // default "Android" does.
    static constexpr std::array<std::string_view, 19> kSmallModels{
        "iPod1,1",   "iPod2,1",   "iPod3,1",   "iPod4,1",   "iPod5,1", "iPhone1,1", "iPhone1,2",
        "iPhone2,1", "iPhone3,1", "iPhone3,2", "iPhone3,3", "iPad1,1", "iPad2,1",   "iPad2,2",
        "iPad2,3",   "iPad2,4",   "iPad2,5",   "iPad2,6",   "iPad2,7"};
    return std::find(kSmallModels.begin(), kSmallModels.end(), deviceName) != kSmallModels.end();
}

std::string ZuPlatform::LanguageName() {
    return std::string(Localization::Current().CurrentLanguage());
}

}  // namespace wimbly
