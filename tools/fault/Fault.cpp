#include "Fault.h"

#include <unistd.h>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/Object.h"
#include "main/Options.h"

namespace wimbly::fault {

Scratch::Scratch(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("wimbly-" + name + "-XXXXXX")).string();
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
    auto player = std::make_unique<play::Player>(std::move(setup));
    if (!player->Start(error)) return nullptr;
    return player;
}

bool ReachHome(play::Player& player, std::string* error) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string reason;
        if (player.Locate(play::Target{"Play Button"}, true, &reason)) return true;
        for (int button : {1, 0}) {
            if (!player.Locate(play::Target{fmt::format("Alert Button {}", button)}, true, &reason))
                continue;
            play::Command answer{play::Verb::Alert};
            answer.finger = button;
            player.Execute(answer, &reason);
            break;
        }
        player.Step(30);
    }
    *error = "home's Play button never came";
    return false;
}

bool GoIntoPlay(play::Player& player, std::string* error) {
    play::Command tap{play::Verb::Tap};
    tap.targets = {play::Target{"Play Button"}};
    if (!player.Execute(tap, error)) return false;
    for (int frame = 0; frame < 600; ++frame) {
        player.Step();
        if (Object* play = player.Resolve("StageScene"); play && play->ActiveInHierarchy())
            return true;
    }
    *error = "Play did not lead to a stage";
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

bool SetLevel(const std::filesystem::path& dataFolder, int level, std::string* error) {
    const auto file = dataFolder / "Datastores" / "GameDb.xml";
    pugi::xml_document record;
    if (!record.load_file(file.c_str())) {
        *error = fmt::format("{} cannot be read", file.string());
        return false;
    }
    pugi::xml_node root = record.document_element();
    for (const char* field : {"curStageNum", "highestStageNum"}) {
        pugi::xml_node node = root.child(field);
        if (!node) node = root.append_child(field);
        node.text().set(level);
    }
    if (!record.save_file(file.c_str())) {
        *error = fmt::format("{} cannot be written", file.string());
        return false;
    }
    return true;
}

}  // namespace wimbly::fault
