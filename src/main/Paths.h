#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wimbly {

// Where a program of the game finds its assets: build/assets beside build/bin, or
// share/wimbly/assets beside an installed bin/.
std::filesystem::path FindAssetFolder(const char* argv0);
// $XDG_DATA_HOME/wimbly, else ~/.local/share/wimbly.
std::filesystem::path DefaultDataFolder();
// $XDG_CONFIG_HOME/wimbly/settings.json, else ~/.config/wimbly/settings.json.
std::filesystem::path DefaultSettingsFile();

}  // namespace wimbly
