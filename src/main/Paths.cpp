/*
 * Builds the asset, data and settings paths from the program's own location and the environment.
 */
#include "main/Paths.h"

#include <cstdlib>
#include <system_error>

namespace wimbly {

namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::filesystem::path FromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A relative value is passed over, as the XDG rules ask.
    if (value && *value && std::filesystem::path(value).is_absolute()) return value;
    return Home() / fallback;
}

}  // namespace

std::filesystem::path FindAssetFolder(const char* argv0) {
    std::error_code error;
    // The link gives the running program on Linux; without it, argv0 is resolved against the
    // current folder.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) program = std::filesystem::absolute(argv0, error);
    const std::filesystem::path bin = program.parent_path();
    for (const auto& candidate :
         {bin.parent_path() / "assets", bin.parent_path() / "share" / "wimbly" / "assets"}) {
        // For /opt/w/bin/game this tries /opt/w/assets, then /opt/w/share/wimbly/assets.
        if (std::filesystem::is_directory(candidate / "Prefabs", error)) return candidate;
    }
    // With neither found, the caller still gets a path, which may not exist.
    return bin.parent_path() / "assets";
}

std::filesystem::path DefaultDataFolder() {
    return FromEnvironment("XDG_DATA_HOME", ".local/share") / "wimbly";
}

std::filesystem::path DefaultSettingsFile() {
    return FromEnvironment("XDG_CONFIG_HOME", ".config") / "wimbly" / "settings.json";
}

}  // namespace wimbly
