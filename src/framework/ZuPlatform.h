#pragma once

#include <string>
#include <string_view>

namespace wimbly {

// Facts about the platform the build is made for. The desktop build counts as an Android
// device and never as the editor, so every path a phone takes is the one that runs.
struct ZuPlatform {
    static inline std::string s_Name = "Android";

    static constexpr bool IsEditor = false;
    static constexpr bool IsAndroid = true;
    static constexpr bool IsIOS = false;

    static const std::string& DeviceName() { return s_Name; }
    // Only a few old Apple models have so little memory.
    static bool IsRAMLessThan1G();
    static bool IsRAMLessThan1G(std::string_view deviceName);
    // The system language as the localisation names it ("English").
    static std::string LanguageName();
};

}  // namespace wimbly
