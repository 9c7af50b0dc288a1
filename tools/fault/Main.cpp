// wimbly-fault: seeded, bounded fault runs over the real game, headless.
//
//   wimbly-fault monkey [--actions N] [--levels 0,5,20] [--seed S]
//   wimbly-fault kill-saves [--rounds N] [--seed S]
//   wimbly-fault damage [--rounds N] [--seed S]
//   wimbly-fault replies [--rounds N] [--stall MS] [--seed S]
//
// Each prints one line of figures and exits 0 when nothing went wrong, 1 when something did.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Fault.h"
#include "base/Log.h"
#include "game/StageData.h"
#include "main/Paths.h"
#include "platform/sdl/SdlDisplay.h"

using namespace wimbly;

namespace {

// "0,5,20": orders of the stage table, at least one.
std::string CheckLevels(const std::string& text) {
    const int last = StageData::Table().TotalStageNum();
    if (fault::ParseLevels(text).empty())
        return fmt::format("'{}' is no list of levels from 0 to {}, by comma", text, last);
    return {};
}

// A whole number of at least 1.
std::string CheckCount(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || stop != end || value < 1)
        return fmt::format("'{}' is no whole number of 1 or more", text);
    return {};
}

// A finite number above 0.
std::string CheckPositive(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || stop != end || !std::isfinite(value) ||
        value <= 0)
        return fmt::format("'{}' is no number above 0", text);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    fault::Context context;
    long actions = 10000;
    int rounds = 20;
    std::string levels = "0,1,5,12,20,33,45,50";
    CLI::App cli{
        "Seeded fault runs over the real game: random input, killed saves, damaged files and "
        "replies."};
    cli.require_subcommand(1);
    cli.add_option("--seed", context.seed, "The random seed")->capture_default_str();
    cli.add_flag("--verbose", context.verbose, "Log the game to the terminal");
    CLI::App* monkey = cli.add_subcommand("monkey", "Random input from many starting levels");
    monkey->add_option("--actions", actions, "Actions in all")
        ->capture_default_str()
        ->check(CheckCount, "COUNT");
    monkey->add_option("--levels", levels, "Starting levels, by comma")
        ->capture_default_str()
        ->check(CheckLevels, "LEVELS");
    CLI::App* kill = cli.add_subcommand("kill-saves", "Kill the game during saves; fill the disk");
    kill->add_option("--rounds", rounds, "Kills")
        ->capture_default_str()
        ->check(CheckCount, "COUNT");
    CLI::App* damage = cli.add_subcommand("damage", "Start on damaged files");
    damage->add_option("--rounds", rounds, "Damaged starts")
        ->capture_default_str()
        ->check(CheckCount, "COUNT");
    CLI::App* replies = cli.add_subcommand("replies", "Play on damaged server replies");
    replies->add_option("--rounds", rounds, "Starts on spoiled replies")
        ->capture_default_str()
        ->check(CheckCount, "COUNT");
    double stallMs = 250;
    replies->add_option("--stall", stallMs, "A frame longer than this many ms of wall time fails")
        ->capture_default_str()
        ->check(CheckPositive, "MS");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Every subcommand's options too, so that one --help tells all there is.
        std::printf("%s", cli.help("", CLI::AppFormatMode::All).c_str());
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "wimbly-fault: %s (see --help)\n", error.what());
        return 2;
    }
    log::SetVerbose(context.verbose);
    SdlDisplay::SetVerbose(context.verbose);
    context.assets = FindAssetFolder(argv[0]);
    if (*monkey) return fault::RunMonkey(context, actions, fault::ParseLevels(levels));
    if (*kill) return fault::RunKillSaves(context, rounds);
    if (*replies) return fault::RunReplies(context, rounds, stallMs / 1000);
    return fault::RunDamage(context, rounds);
}
