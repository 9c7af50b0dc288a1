// wimbly-fault: seeded, bounded fault runs over the real game, headless.
//
//   wimbly-fault monkey [--actions N] [--levels 0,5,20] [--seed S]
//   wimbly-fault kill-saves [--rounds N] [--seed S]
//   wimbly-fault damage [--rounds N] [--seed S]
//   wimbly-fault replies [--rounds N] [--stall MS] [--seed S]
//   wimbly-fault stages [--actions N] [--skus 005,017] [--share K/N] [--seed S]
//   wimbly-fault leave [--rounds N] [--skus 005,017] [--share K/N] [--scripts DIR] [--seed S]
//
// Each prints one line of figures and exits 0 when nothing went wrong, 1 when something did.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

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

// "005,017": skus of stages with a template.
std::function<std::string(const std::string&)> CheckSkus(const fault::Context& context) {
    return [&context](const std::string& text) -> std::string {
        if (fault::ParseSkus(context, text).empty())
            return fmt::format("'{}' is no list of stage skus, by comma", text);
        return {};
    };
}

// "2/3": the second of three shares, 1 <= K <= N; {0, 0} when it is not one.
std::pair<int, int> ParseShare(const std::string& text) {
    int part = 0, parts = 0;
    char slash = 0, more = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &part, &slash, &parts, &more) != 3 || slash != '/' ||
        parts < 1 || part < 1 || part > parts || text.find_first_of(" +-") != std::string::npos)
        return {0, 0};
    return {part, parts};
}

std::string CheckShare(const std::string& text) {
    if (ParseShare(text).first == 0)
        return fmt::format("'{}' is no share K/N with K from 1 to N", text);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    fault::Context context;
    long actions = 10000;
    int rounds = 20;
    std::string levels = "0,1,5,12,20,33,45,50";
    CLI::App cli{
        "Seeded fault runs over the real game: random input, killed saves, damaged files, "
        "replies, and the stages outside the play order."};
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
    context.assets = FindAssetFolder(argv[0]);
    long stageActions = 300;
    int leaveRounds = 3;
    std::string skus;
    std::string scripts = WIMBLY_STAGE_SCRIPTS;
    std::string share = "1/1";
    // Both stage runs take the same choice of stages.
    const auto addStageChoice = [&](CLI::App* run) {
        run->add_option("--skus", skus, "The stages, by comma (all outside the play order)")
            ->check(CheckSkus(context), "SKUS");
        run->add_option("--share", share, "Every Nth stage from the Kth, as K/N")
            ->capture_default_str()
            ->check(CheckShare, "K/N");
    };
    CLI::App* stages = cli.add_subcommand(
        "stages", "Random input over each stage outside the play order; each must be left after");
    stages->add_option("--actions", stageActions, "Actions on each stage")
        ->capture_default_str()
        ->check(CheckCount, "COUNT");
    addStageChoice(stages);
    CLI::App* leave = cli.add_subcommand(
        "leave", "Leave each stage at random moments of its script, then play on");
    leave->add_option("--rounds", leaveRounds, "Random moments on each stage")
        ->capture_default_str()
        ->check(CheckCount, "COUNT");
    addStageChoice(leave);
    leave->add_option("--scripts", scripts, "The folder of the stages' scripts")
        ->capture_default_str();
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
    if (*stages || *leave) {
        const auto listed =
            skus.empty() ? fault::OutsideSkus(context) : fault::ParseSkus(context, skus);
        // A share runs beside the others, so that all the stages take a short while in all.
        const auto [part, parts] = ParseShare(share);
        std::vector<std::string> chosen;
        for (size_t i = size_t(part - 1); i < listed.size(); i += size_t(parts))
            chosen.push_back(listed[i]);
        if (*stages) return fault::RunStages(context, stageActions, chosen);
        return fault::RunLeave(context, leaveRounds, chosen, scripts);
    }
    if (*monkey) return fault::RunMonkey(context, actions, fault::ParseLevels(levels));
    if (*kill) return fault::RunKillSaves(context, rounds);
    if (*replies) return fault::RunReplies(context, rounds, stallMs / 1000);
    return fault::RunDamage(context, rounds);
}
