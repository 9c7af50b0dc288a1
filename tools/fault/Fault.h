#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
// Sets fields of the record of a data folder, as if the player had got that far.
bool SetRecord(const std::filesystem::path& dataFolder,
               const std::vector<std::pair<std::string, std::string>>& fields, std::string* error);
// Moves the record of a data folder to a level.
bool SetLevel(const std::filesystem::path& dataFolder, int level, std::string* error);

// An alert as the player saw it.
struct Told {
    std::string title, message;
    bool operator==(const Told&) const = default;
};
// The alert shown now, if any.
std::optional<Told> AlertShown(play::Player& player);
// Waits on the home screen for its Play button, answering an alert that stands in the way; every
// alert seen on the way is added to `told`.
bool ReachHome(play::Player& player, std::string* error, std::vector<Told>* told = nullptr);
// Steps the frames, adding every alert seen to `told`.
void Watch(play::Player& player, int frames, std::vector<Told>& told);
// From home, taps Play (and the first level, when the grid comes) and waits for a stage to be in
// play.
bool GoIntoPlay(play::Player& player, std::string* error);

// "0,5,20" as levels, each an order of the stage table; empty when any item is not one.
std::vector<int> ParseLevels(const std::string& text);

// Exactly `actions` actions, shared out over the starting levels.
int RunMonkey(const Context& context, long actions, const std::vector<int>& levels);
int RunKillSaves(const Context& context, int rounds);
int RunDamage(const Context& context, int rounds);
int RunReplies(const Context& context, int rounds, double stallSeconds);

}  // namespace wimbly::fault
