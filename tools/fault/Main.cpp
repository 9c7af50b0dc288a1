// wimbly-fault: seeded, bounded fault runs over the real game, headless.
//
//   wimbly-fault monkey [--actions N] [--levels 0,5,20] [--seed S]
//   wimbly-fault kill-saves [--rounds N] [--seed S]
//   wimbly-fault damage [--rounds N] [--seed S]
//   wimbly-fault replies [--rounds N] [--stall MS] [--seed S]
//
// Each prints one line of figures and exits 0 when nothing went wrong, 1 when something did.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "Fault.h"
#include "base/Log.h"
#include "main/Paths.h"
#include "platform/sdl/SdlDisplay.h"

using namespace wimbly;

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
    monkey->add_option("--actions", actions, "Actions in all")->capture_default_str();
    monkey->add_option("--levels", levels, "Starting levels, by comma")->capture_default_str();
    CLI::App* kill = cli.add_subcommand("kill-saves", "Kill the game during saves; fill the disk");
    kill->add_option("--rounds", rounds, "Kills")->capture_default_str();
    CLI::App* damage = cli.add_subcommand("damage", "Start on damaged files");
    damage->add_option("--rounds", rounds, "Damaged starts")->capture_default_str();
    CLI::App* replies = cli.add_subcommand("replies", "Play on damaged server replies");
    replies->add_option("--rounds", rounds, "Starts on spoiled replies")->capture_default_str();
    double stallMs = 250;
    replies->add_option("--stall", stallMs, "A frame longer than this many ms of wall time fails")
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    log::SetVerbose(context.verbose);
    SdlDisplay::SetVerbose(context.verbose);
    context.assets = FindAssetFolder(argv[0]);
    if (*monkey) return fault::RunMonkey(context, actions, levels);
    if (*kill) return fault::RunKillSaves(context, rounds);
    if (*replies) return fault::RunReplies(context, rounds, stallMs / 1000);
    return fault::RunDamage(context, rounds);
}
