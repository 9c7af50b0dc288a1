#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wimbly::bench {

// The skus of every stage template in the assets, in the order table or not, sorted.
std::vector<std::string> AllStages(const std::filesystem::path& assets);

// One benchmark per stage, all of them: opening it and drawing its first frame.
void RegisterStageBenchmarks(const std::filesystem::path& assets);

// Runs the benchmarks given on the command line and ends with the slowest stages to open and
// draw, against the budget of one frame.
void RunBenchmarks();

// Plays every stage's script `rounds` times in one process and prints the resident memory after
// each round. 1 if a script failed.
int PlayRounds(const std::filesystem::path& assets, const std::filesystem::path& scripts,
               int rounds);

// Opens each stage, lets it settle, and prints how many of the next frames differ from the one
// before while nobody touches it; given one stage's sku, also what changes.
int CountStillFrames(const std::filesystem::path& assets, double settle, double seconds,
                     const std::string& only = {});

}  // namespace wimbly::bench
