/*
 * Checks the data folder's name and loads the launch settings, passing problems back as text.
 */
#include "main/Options.h"

#include <system_error>

namespace wimbly {

std::string CheckDataFolder(const std::string& value) {
    return value.empty() ? "the folder name is empty" : std::string();
}

bool ReadSettings(const LaunchOptions& launch, App::Options& options, std::string* error) {
    std::error_code ignored;
    // A failed existence check also counts as missing, so the options stay as they were.
    if (!launch.settingsGiven && !std::filesystem::exists(launch.settingsFile, ignored))
        return true;
    auto settings = Settings::Load(launch.settingsFile, error);
    if (!settings) return false;
    options.settings = std::move(*settings);
    return true;
}

}  // namespace wimbly
