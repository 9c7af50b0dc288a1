#pragma once

namespace wimbly {

// Fills the build configuration from the platform and the settings, and prints it.
struct ZuKeyUtil {
    static void Init();
    static void _PrintZuConstant();
};

}  // namespace wimbly
