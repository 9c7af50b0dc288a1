#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/App.h"

namespace wimbly {

// What the command line and the settings file of a game program ask for. Problems come back as
// one line, naming the file where there is one.
struct LaunchOptions {
    std::filesystem::path dataFolder;
    std::filesystem::path settingsFile;
    bool settingsGiven = false;
    std::string stage, language, script;
    bool verbose = false;
    uint32_t seed = 1;
};

// What is wrong with a --data-dir value, or nothing: an empty name would put the player's data
// in whatever folder the program was started from.
std::string CheckDataFolder(const std::string& value);

// Reads the settings file into the app's options. A missing default file is no error; a given
// one that is missing or damaged is.
bool ReadSettings(const LaunchOptions& launch, App::Options& options, std::string* error);

// The start of every game: the template of the game's own first scene.
inline constexpr const char* kFirstScene = "Prefabs/Scenes/Start";

}  // namespace wimbly
