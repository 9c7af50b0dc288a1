/*
 * Starts the game inside this process on a chosen data folder, steers it by the controls a player
 * would see, and edits the saved record between runs. A run usually goes from StartGame to
 * ReachHome and then GoIntoPlay, each needing the state the one before leaves. Waiting is counted
 * in stepped frames, so a game that never gets there ends in false instead of a hang. The
 * functions that take an error pointer write through it on failure without checking it, so callers
 * must pass a real string.
 */
#include "Fault.h"

#include <unistd.h>

#include <cstdio>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuTechUtil.h"
#include "main/Options.h"

namespace wimbly::fault {

Scratch::Scratch(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("wimbly-" + name + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in place, which is why the pattern is a mutable
    // string. The path is stored only on success, so the destructor removes nothing but a folder
    // made here.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

Scratch::~Scratch() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<play::Player> StartGame(const Context& context,
                                        const std::filesystem::path& dataFolder, std::string* error,
                                        Settings settings) {
    play::Player::Setup setup;
    setup.settings = std::move(settings);
    setup.assetFolder = context.assets;
    setup.dataFolder = dataFolder;
    setup.firstScene = kFirstScene;
    setup.seed = context.seed;
    setup.print = [](const std::string&) {};
    // Each start stands for a run of the program, which tells of damaged data once: the mark of
    // the last run in this process must not keep this one quiet.
    ZuTechUtil::IsShowDecryptErrorAlert = false;
    auto player = std::make_unique<play::Player>(std::move(setup));
    if (!player->Start(error)) return nullptr;
    return player;
}

// An alert counts as shown when either of its buttons can be located. A title or message whose
// object or Text is absent stays an empty string.
std::optional<Told> AlertShown(play::Player& player) {
    std::string why;
    if (!player.Locate(play::Target{"Alert Button 1"}, true, &why) &&
        !player.Locate(play::Target{"Alert Button 0"}, true, &why))
        return std::nullopt;
    Told told;
    for (auto [name, text] : {std::pair{"Alert/card/Band/title", &told.title},
                              std::pair{"Alert/card/message", &told.message}}) {
        Object* object = player.Resolve(name);
        if (Text* shown = object ? object->Get<Text>() : nullptr) *text = shown->GetText();
    }
    return told;
}

void Watch(play::Player& player, int frames, std::vector<Told>& told) {
    for (int i = 0; i < frames && player.Running(); ++i) {
        player.Step();
        // Only the last entry is compared, so an alert standing for 30 frames is added once, while
        // A, B, A gives three entries. An alert closed and raised again with the same words also
        // counts once.
        if (auto alert = AlertShown(player); alert && (told.empty() || told.back() != *alert))
            told.push_back(std::move(*alert));
    }
}

bool ReachHome(play::Player& player, std::string* error, std::vector<Told>* told) {
    std::vector<Told> seen;
    // Watch steps before it looks, and the loop may answer an alert before Watch runs, so one
    // already up after the start has to be noted here.
    if (auto alert = AlertShown(player)) seen.push_back(std::move(*alert));
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string reason;
        if (player.Locate(play::Target{"Play Button"}, true, &reason)) {
            if (told) told->insert(told->end(), seen.begin(), seen.end());
            return true;
        }
        // At most one button is answered per attempt, 1 before 0; the frames that follow let the
        // game react before the screen is looked at again.
        for (int button : {1, 0}) {
            if (!player.Locate(play::Target{fmt::format("Alert Button {}", button)}, true, &reason))
                continue;
            play::Command answer{play::Verb::Alert};
            answer.finger = button;
            player.Execute(answer, &reason);
            break;
        }
        Watch(player, 30, seen);
    }
    if (told) told->insert(told->end(), seen.begin(), seen.end());
    *error = "home's Play button never came";
    return false;
}

bool GoIntoPlay(play::Player& player, std::string* error) {
    play::Command tap{play::Verb::Tap};
    tap.targets = {play::Target{"Play Button"}};
    if (!player.Execute(tap, error)) return false;
    bool choseLevel = false;
    for (int frame = 0; frame < 600; ++frame) {
        player.Step();
        if (Object* play = player.Resolve("StageScene"); play && play->ActiveInHierarchy())
            return true;
        // Past level 0 Play leads to the level grid first, where the first level is always open.
        std::string why;
        // The level is tapped once: a tap that fails leaves choseLevel false and is tried again on
        // the next frame. Its reason goes to a local string, so error keeps to the final outcome.
        if (!choseLevel && player.Locate(play::Target{"Level 1"}, true, &why)) {
            play::Command level{play::Verb::Tap};
            level.targets = {play::Target{"Level 1"}};
            choseLevel = player.Execute(level, &why);
        }
    }
    *error = "Play did not lead to a stage";
    return false;
}

// What the player's dump lists: "path  screen x,y x,y  canvas X Y ...".
std::vector<Shown> ShownObjects(play::Player& player) {
    std::vector<Shown> shown;
    std::istringstream lines(player.Dump());
    for (std::string line; std::getline(lines, line);) {
        // For "A/B  screen 1,2 3,4  canvas 10 20" the path is "A/B" and the centre is (10, 20).
        // Lines lacking either mark, or two numbers after canvas, are skipped.
        const size_t end = line.find("  screen ");
        const size_t canvas = line.find("  canvas ");
        if (end == std::string::npos || canvas == std::string::npos) continue;
        Shown item{line.substr(0, end), Vec2(0)};
        if (std::sscanf(line.c_str() + canvas, "  canvas %f %f", &item.centre.x, &item.centre.y) ==
            2)
            shown.push_back(std::move(item));
    }
    return shown;
}

// Home by visible controls and the back key, as a lost player would find it.
bool LeadsHome(play::Player& player) {
    // Tried in this order, and the first one whose tap succeeds ends the attempt.
    static const char* const kWayOut[] = {"Close Button",   "Back Button",        "Home Button",
                                          "OK Button",      "Next Button",        "No Button",
                                          "Collect Button", "QuickPassTouchPanel"};
    std::string ignored;
    // A paused or tilted game is put right first; the results are ignored because the loop below
    // decides the outcome.
    player.Execute(play::Command{play::Verb::Resume}, &ignored);
    play::Command upright{play::Verb::Tilt};
    upright.vector = Vec3(0, -1, 0);
    player.Execute(upright, &ignored);
    for (int attempt = 0; attempt < 24; ++attempt) {
        std::string why;
        if (player.Locate(play::Target{"Play Button"}, true, &why)) return true;
        bool acted = false;
        for (int button : {1, 0}) {
            if (!player.Locate(play::Target{fmt::format("Alert Button {}", button)}, true, &why))
                continue;
            play::Command answer{play::Verb::Alert};
            answer.finger = button;
            acted = player.Execute(answer, &why);
            break;
        }
        for (const char* name : kWayOut) {
            if (acted) break;
            if (auto point = player.Locate(play::Target{name}, true, &why)) {
                play::Command tap{play::Verb::Tap};
                tap.targets = {play::Target{name}};
                acted = player.Execute(tap, &why);
            }
        }
        // Back is pressed when nothing could be tapped, and also on attempts 3, 7, 11 and so on,
        // so that a control which accepts taps but leads nowhere cannot use up all 24 attempts.
        if (!acted || attempt % 4 == 3) player.Execute(play::Command{play::Verb::Back}, &why);
        player.Step(60);
    }
    return false;
}

bool MakeFirstStartFolder(const Context& context, const std::filesystem::path& dataFolder,
                          std::string* error) {
    auto player = StartGame(context, dataFolder, error);
    if (!player || !ReachHome(*player, error)) return false;
    player.reset();  // quitting saves
    if (!std::filesystem::exists(dataFolder / "Datastores" / "GameDb.xml")) {
        *error = "a first start left no record";
        return false;
    }
    return true;
}

// Changes only the named fields, adding those the record lacks, and keeps the rest. The record
// must already exist, and no game should be running on the folder, since quitting saves over it.
bool SetRecord(const std::filesystem::path& dataFolder,
               const std::vector<std::pair<std::string, std::string>>& fields, std::string* error) {
    const auto file = dataFolder / "Datastores" / "GameDb.xml";
    pugi::xml_document record;
    if (!record.load_file(file.c_str())) {
        *error = fmt::format("{} cannot be read", file.string());
        return false;
    }
    pugi::xml_node root = record.document_element();
    for (const auto& [field, value] : fields) {
        pugi::xml_node node = root.child(field.c_str());
        if (!node) node = root.append_child(field.c_str());
        node.text().set(value.c_str());
    }
    if (!record.save_file(file.c_str())) {
        *error = fmt::format("{} cannot be written", file.string());
        return false;
    }
    return true;
}

bool SetLevel(const std::filesystem::path& dataFolder, int level, std::string* error) {
    const std::string text = std::to_string(level);
    // Both fields get the same number, so the current level is never above the highest; this can
    // also lower the highest.
    return SetRecord(dataFolder, {{"curStageNum", text}, {"highestStageNum", text}}, error);
}

}  // namespace wimbly::fault
