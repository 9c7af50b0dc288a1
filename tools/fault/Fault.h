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

// An object shown on screen, as the player's dump lists it, and its centre in canvas units.
struct Shown {
    std::string path;
    Vec2 centre;
};
std::vector<Shown> ShownObjects(play::Player& player);

// From wherever the game is, home by visible controls, alert answers and the back key, as a lost
// player would find it; false when the home screen's Play button never comes.
bool LeadsHome(play::Player& player);

// "0,5,20" as levels, each an order of the stage table; empty when any item is not one.
std::vector<int> ParseLevels(const std::string& text);

// Exactly `actions` actions, shared out over the starting levels.
int RunMonkey(const Context& context, long actions, const std::vector<int>& levels);
// The skus of the stages outside the play order: three digits, a template in the assets, and no
// row in the order table.
std::vector<std::string> OutsideSkus(const Context& context);
// "005,017" as skus of stages with a template; empty when any item is not one.
std::vector<std::string> ParseSkus(const Context& context, const std::string& text);
// Random input over each stage, `actions` on each; then the stage must be left, with the input as
// it was found.
int RunStages(const Context& context, long actions, const std::vector<std::string>& skus);
// Each stage played by its script to a random moment and left there, `rounds` times; then play
// goes on without an answer that the stage left behind.
int RunLeave(const Context& context, int rounds, const std::vector<std::string>& skus,
             const std::filesystem::path& scripts);
int RunKillSaves(const Context& context, int rounds);
int RunDamage(const Context& context, int rounds);
int RunReplies(const Context& context, int rounds, double stallSeconds);

}  // namespace wimbly::fault
