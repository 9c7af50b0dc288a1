// wimbly-bench: the display and stage benchmarks (Google Benchmark's own options apply), or
//   wimbly-bench --rounds N   play every stage's script N times in one process, memory per round
//   wimbly-bench --still [SKU]  how many frames each stage changes while nobody touches it

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/StageBench.h"

namespace {

// Serves both main's own check of the first argument and the benchmark library, which gets it as
// its help printer in Initialize.
void PrintHelp() {
    std::printf(
        "wimbly-bench: how fast the game opens and draws its stages.\n"
        "\n"
        "  wimbly-bench [BENCHMARK OPTIONS]  the display and stage benchmarks, then the\n"
        "                                    slowest stages to open and draw\n"
        "  wimbly-bench --rounds [N]         play every stage's script N times (default 3) in\n"
        "                                    one process, printing the memory after each round\n"
        "  wimbly-bench --still [SKU]        how many frames each stage (or the one of SKU)\n"
        "                                    changes while nobody touches it\n"
        "  wimbly-bench --help               this help\n"
        "\n"
        "Benchmark options:\n");
    benchmark::PrintDefaultHelp();
}

// Returns the exit code so that main can refuse in one statement; 2 stays distinct from the 1 that
// PlayRounds gives for a failed script.
int Refuse(const std::string& what) {
    std::fprintf(stderr, "wimbly-bench: %s (see --help)\n", what.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets = WIMBLY_BUILD_ASSET_DIR;
    const std::string_view first = argc >= 2 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        PrintHelp();
        return 0;
    }
    // These modes are taken before the benchmark library sees the arguments, as it would report
    // them as unrecognized.
    if (first == "--rounds" || first == "--still") {
        if (argc > 3) return Refuse(std::string(first) + ": unexpected '" + argv[3] + "'");
        const std::string value = argc == 3 ? argv[2] : "";
        if (first == "--rounds") {
            int rounds = 3;
            const char* end = value.data() + value.size();
            if (!value.empty()) {
                const auto [stop, problem] = std::from_chars(value.data(), end, rounds);
                // Parsing must use up the whole value: "12x" reads 12 but stops at the x and is
                // refused, as are "abc" and 0.
                if (problem != std::errc() || stop != end || rounds < 1 || rounds > 1000)
                    return Refuse("--rounds: '" + value + "' is no number of rounds (1 to 1000)");
            }
            return wimbly::bench::PlayRounds(assets, WIMBLY_STAGE_SCRIPT_DIR, rounds);
        }
        const auto stages = wimbly::bench::AllStages(assets);
        // Without this check an unknown sku would match no stage in CountStillFrames, which would
        // print nothing and still return 0.
        if (!value.empty() && std::find(stages.begin(), stages.end(), value) == stages.end())
            return Refuse("--still: no stage '" + value + "'");
        // Each stage settles for 4 seconds, then 10 * 60 = 600 frames are compared; an empty value
        // means all stages.
        return wimbly::bench::CountStillFrames(assets, 4, 10, value);
    }
    // Only registers; the shared game starts when the first stage benchmark runs.
    wimbly::bench::RegisterStageBenchmarks(assets);
    benchmark::Initialize(&argc, argv, PrintHelp);
    // Initialize has removed the options it knows from argv, so whatever remains is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    wimbly::bench::RunBenchmarks();
    benchmark::Shutdown();
    return 0;
}
