// wimbly-bench: the display and stage benchmarks (Google Benchmark's own options apply), or
//   wimbly-bench --rounds N   play every stage's script N times in one process, memory per round
//   wimbly-bench --still [SKU]  how many frames each stage changes while nobody touches it

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/StageBench.h"

int main(int argc, char** argv) {
    const std::filesystem::path assets = WIMBLY_BUILD_ASSET_DIR;
    if (argc >= 2 && std::string(argv[1]) == "--rounds") {
        const int rounds = argc >= 3 ? std::atoi(argv[2]) : 3;
        return wimbly::bench::PlayRounds(assets, WIMBLY_STAGE_SCRIPT_DIR, rounds);
    }
    if (argc >= 2 && std::string(argv[1]) == "--still")
        return wimbly::bench::CountStillFrames(assets, 4, 10, argc >= 3 ? argv[2] : "");
    wimbly::bench::RegisterStageBenchmarks(assets);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
