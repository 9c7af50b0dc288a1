#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "play/Player.h"

namespace wimbly::fault {

// What every run shares: where the game's assets are, and the seed that makes a run repeatable.
struct Context {
    std::filesystem::path assets;
    uint32_t seed = 1;
    bool verbose = false;
};

// A fresh folder under the system's temporary one, removed with the object.
class Scratch {
public:
    explicit Scratch(const std::string& name);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A player over the real game on the data folder, started; false (with the reason) when it does not
// start.
std::unique_ptr<play::Player> StartGame(const Context& context,
                                        const std::filesystem::path& dataFolder, std::string* error,
                                        Settings settings = {});
// A data folder as a first start leaves it: the record, the statistics and the preferences.
bool MakeFirstStartFolder(const Context& context, const std::filesystem::path& dataFolder,
                          std::string* error);
// Moves the record of a data folder to a level, as if the player had got that far.
bool SetLevel(const std::filesystem::path& dataFolder, int level, std::string* error);
// Waits on the home screen for its Play button, answering an alert that stands in the way.
bool ReachHome(play::Player& player, std::string* error);
// From home, taps Play and waits for a stage to be in play.
bool GoIntoPlay(play::Player& player, std::string* error);

int RunMonkey(const Context& context, long actions, const std::string& levels);
int RunKillSaves(const Context& context, int rounds);
int RunDamage(const Context& context, int rounds);
int RunReplies(const Context& context, int rounds, double stallSeconds);

}  // namespace wimbly::fault
