#pragma once

#include <string>
#include <string_view>

namespace wimbly {

class Object;
class Settings;

// Fills the build configuration from the screen and the settings file, and prints it for the
// developer panel.
struct ZuKeyUtil {
    static inline std::string gameObjectsScannedString;
    static constexpr int FixSpacing = 0;
    static inline int go_count = 0;
    static inline int components_count = 0;
    static inline int missing_count = 0;

    // The orientation, and every ZuKey setting from the running app's settings file. Runs first
    // in start-up.
    static void Init();
    // Every ZuKey setting from these settings by its field name; empty when they lack it.
    static void ApplySettings(const Settings& settings);

    // The configuration dump. Secrets are never part of it, and an address shows only its
    // scheme, host and path.
    static std::string PrintZuConstant();
    // `s` itself, or "NOT_YET_SET" when it is empty.
    static std::string Format(std::string_view s);
    static std::string Format(int i);
    // An address without what may carry a credential: user and password, query and fragment.
    static std::string Redact(std::string_view address);

    // The developer panel's "Print ZuConstant" button.
    static void _PrintZuConstant();

    // A developer aid that counts the scene's objects and components.
    static void FindMissingScriptInAllGameObjects();
    static void FindInGO(Object& g);
};

}  // namespace wimbly
