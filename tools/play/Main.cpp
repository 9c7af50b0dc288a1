// Plays the real game from a script, headless, on a virtual clock: for checking a stage or a flow
// from start to end without a person at the screen.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "main/Options.h"
#include "main/Paths.h"
#include "platform/sdl/SdlDisplay.h"
#include "play/Player.h"
#include "play/Script.h"

using namespace wimbly;

int main(int argc, char** argv) {
    LaunchOptions launch;
    bool keepData = false;
    CLI::App cli{"Plays Wimbly from a script of taps, drags and checks, with no window."};
    cli.add_option("--data-dir", launch.dataFolder,
                   "Keep saves and preferences in this folder (default: a temporary one)")
        ->check(CheckDataFolder, "FOLDER")
        ->each([&](const std::string&) { keepData = true; });
    cli.add_option("--settings", launch.settingsFile,
                   "A JSON file of addresses, keys and store ids")
        ->each([&](const std::string&) { launch.settingsGiven = true; });
    cli.add_option("--stage", launch.stage, "Play one stage by its sku");
    cli.add_option("--language", launch.language, "Play in this language (en-US, zh-TW, ...)");
    cli.add_option("--seed", launch.seed, "The random seed");
    cli.add_flag("--verbose", launch.verbose, "Log to the terminal");
    cli.add_option("SCRIPT", launch.script, "The script to play; - reads standard input")
        ->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "wimbly-play: %s (see --help)\n", error.what());
        return 2;
    }
    log::SetVerbose(launch.verbose);
    SdlDisplay::SetVerbose(launch.verbose);

    // A script must play the same on every machine: the user's own settings are read only when
    // asked for.
    App::Options options;
    if (launch.settingsGiven) {
        if (std::string error; !ReadSettings(launch, options, &error)) {
            std::fprintf(stderr, "wimbly-play: %s\n", error.c_str());
            return 2;
        }
    }
    std::string error;
    auto script = play::Script::Load(launch.script, &error);
    if (!script) {
        // Already "file:line: what is wrong".
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    play::Player::Setup setup;
    setup.assetFolder = FindAssetFolder(argv[0]);
    if (keepData) setup.dataFolder = launch.dataFolder;
    setup.firstScene = kFirstScene;
    setup.stage = launch.stage;
    setup.language = launch.language;
    setup.settings = options.settings;
    setup.seed = launch.seed;
    // A phone without a network, for the paths that only an offline player takes.
    if (const char* offline = std::getenv("WIMBLY_OFFLINE"))
        setup.online = *offline == '\0' || std::string_view(offline) == "0";
    play::Player player(std::move(setup));
    if (!player.Start(&error)) {
        std::fprintf(stderr, "wimbly-play: %s\n", error.c_str());
        return 1;
    }
    if (!player.Run(*script, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
