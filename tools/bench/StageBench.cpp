// The real game, headless, drawing every changed frame at 540 x 960 in software: how long each
// stage takes to open and show its first frame, whether memory grows over rounds of all stages,
// and how often a stage that nobody touches still draws.

#include "bench/StageBench.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/App.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageData.h"
#include "main/Options.h"
#include "platform/Display.h"
#include "platform/sdl/SdlDisplay.h"
#include "play/Player.h"
#include "play/Script.h"

namespace wimbly::bench {
namespace {

constexpr int kDrawHeight = 960;

std::unique_ptr<play::Player> StartGame(const std::filesystem::path& assets,
                                        const std::string& stage) {
    play::Player::Setup setup;
    setup.assetFolder = assets;
    setup.firstScene = kFirstScene;
    setup.stage = stage;
    setup.drawHeight = kDrawHeight;
    setup.print = [](const std::string&) {};
    auto player = std::make_unique<play::Player>(std::move(setup));
    std::string error;
    if (!player->Start(&error)) {
        std::fprintf(stderr, "wimbly-bench: %s\n", error.c_str());
        return nullptr;
    }
    player->Step(60);
    return player;
}

// Opens a stage as the game does between stages; the next step draws it.
bool Open(const std::string& sku) {
    GameMgr* game = GM::GameMgr();
    if (!game) return false;
    game->PlayStageBySku(sku);
    return true;
}

long ResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return -1;
}

std::filesystem::path gAssets;

// One game serves every benchmark: the game's managers are found through the one running app.
play::Player* SharedGame() {
    static std::unique_ptr<play::Player> player =
        StartGame(gAssets, StageData::Table().StagesSetting.front().sku);
    return player.get();
}

// Opens the stage and lets it run for `settle` seconds; null if the game does not run.
play::Player* Settled(benchmark::State& state, const std::string& sku, double settle) {
    play::Player* player = SharedGame();
    if (!player || !Open(sku)) {
        state.SkipWithError("the game does not start");
        return nullptr;
    }
    player->Step(int(settle * 60));
    return player;
}

constexpr std::string_view kOpenAndDraw = "OpenAndDrawStage/";

// The console's table, and then the slowest stages to open and draw by CPU time.
class SlowestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (run.error_occurred || run.run_type != Run::RT_Iteration ||
                !name.starts_with(kOpenAndDraw))
                continue;
            // In milliseconds, the unit the stage benchmarks report in.
            // The name goes on with the benchmark's options ("/min_time:0.200").
            std::string sku = name.substr(kOpenAndDraw.size());
            sku = sku.substr(0, sku.find('/'));
            stages_.push_back({sku, run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()});
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (stages_.empty()) return;
        std::sort(stages_.begin(), stages_.end(),
                  [](const Stage& a, const Stage& b) { return a.cpu > b.cpu; });
        const auto over = std::count_if(stages_.begin(), stages_.end(),
                                        [](const Stage& stage) { return stage.cpu > kFrameMs; });
        std::printf(
            "\n%zu stages opened and drawn; %td over one frame (%.1f ms) of CPU time. "
            "Slowest:\n",
            stages_.size(), over, kFrameMs);
        for (size_t i = 0; i < std::min<size_t>(5, stages_.size()); ++i) {
            std::printf("  %-6s %5.1f ms CPU, %5.1f ms wall\n", stages_[i].sku.c_str(),
                        stages_[i].cpu, stages_[i].wall);
        }
    }

private:
    // A frame at 60 a second, rounded down.
    static constexpr double kFrameMs = 16;
    struct Stage {
        std::string sku;
        double cpu = 0, wall = 0;
    };
    std::vector<Stage> stages_;
};

}  // namespace

std::vector<std::string> AllStages(const std::filesystem::path& assets) {
    std::vector<std::string> skus;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(assets / "Prefabs" / "Stages", ec)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".xml" && name.starts_with("Stage"))
            skus.push_back(name.substr(5));
    }
    std::sort(skus.begin(), skus.end());
    return skus;
}

void RunBenchmarks() {
    SlowestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

void RegisterStageBenchmarks(const std::filesystem::path& assets) {
    gAssets = assets;
    for (const std::string& stage : AllStages(assets)) {
        benchmark::RegisterBenchmark(("OpenAndDrawStage/" + stage).c_str(),
                                     [sku = stage](benchmark::State& state) {
                                         play::Player* player = Settled(state, sku, 0);
                                         if (!player) return;
                                         for (auto _ : state) {
                                             Open(sku);
                                             // Drawn even when it looks as it did when last
                                             // opened.
                                             player->Display().Invalidate();
                                             player->Step(1);
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2);
    }
    // One frame of the stages that move on every frame (see --still), each frame drawn afresh.
    for (const char* sku : {"004", "008", "00017", "032", "036", "060"}) {
        benchmark::RegisterBenchmark(("MovingStageFrame/" + std::string(sku)).c_str(),
                                     [sku](benchmark::State& state) {
                                         play::Player* player = Settled(state, sku, 4);
                                         if (!player) return;
                                         for (auto _ : state) player->Step(1);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

int PlayRounds(const std::filesystem::path& assets, const std::filesystem::path& scripts,
               int rounds) {
    int failures = 0;
    const std::vector<std::string> stages = AllStages(assets);
    for (int round = 1; round <= rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& sku : stages) {
            // Each play starts the game afresh on the stage, as its script expects; what one
            // play leaves behind in the process shows as growth from round to round.
            play::Player::Setup setup;
            setup.assetFolder = assets;
            setup.firstScene = kFirstScene;
            setup.stage = sku;
            setup.drawHeight = kDrawHeight;
            setup.print = [](const std::string&) {};
            play::Player player(std::move(setup));
            std::string error;
            auto script = play::Script::Load(scripts / (sku + ".play"), &error);
            if (script && player.Start(&error) && player.Run(*script, &error)) continue;
            ++failures;
            std::fprintf(stderr, "round %d, stage %s: %s\n", round, sku.c_str(), error.c_str());
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Resident memory also holds what the allocator keeps for reuse; the heap in use tells
        // a leak from that.
        const size_t heap = mallinfo2().uordblks / 1024;
        std::printf("round %d: %zu stages, %ld KiB resident, %zu KiB of heap in use (%.1f s)\n",
                    round, stages.size(), ResidentKib(), heap, seconds);
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}

namespace {

// A line for an item that differs between two frames: what it is, and where on the screen.
std::string Describe(const DrawItem& item) {
    std::string what = "box";
    if (std::holds_alternative<DrawItem::Patch>(item.content))
        what = "picture";
    else if (const auto* words = std::get_if<DrawItem::Words>(&item.content))
        what = "\"" + words->text + "\"";
    const Vec2 centre = item.toScreen * item.rect.Centre();
    return fmt::format("{} at {:.0f} {:.0f}, colour {:.2f} {:.2f} {:.2f} {:.2f}", what, centre.x,
                       centre.y, item.color.r, item.color.g, item.color.b, item.color.a);
}

void PrintDifference(const Frame& before, const Frame& after) {
    for (size_t l = 0; l < std::max(before.layers.size(), after.layers.size()); ++l) {
        if (l >= before.layers.size() || l >= after.layers.size()) {
            std::printf("    layer %zu comes or goes\n", l);
            continue;
        }
        const auto& a = before.layers[l].items;
        const auto& b = after.layers[l].items;
        if (a.size() != b.size())
            std::printf("    layer %zu: %zu items, then %zu\n", l, a.size(), b.size());
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            if (!(a[i] == b[i]))
                std::printf("    %s  ->  %s\n", Describe(a[i]).c_str(), Describe(b[i]).c_str());
        }
    }
}

}  // namespace

int CountStillFrames(const std::filesystem::path& assets, double settle, double seconds,
                     const std::string& only) {
    auto player = StartGame(assets, StageData::Table().StagesSetting.front().sku);
    if (!player) return 1;
    World& world = player->GetWorld();
    const int frames = int(seconds * 60);
    for (const std::string& sku : AllStages(assets)) {
        if (!only.empty() && sku != only) continue;
        Open(sku);
        player->Step(int(settle * 60));
        Frame last = world.Draw();
        int changed = 0;
        for (int i = 0; i < frames; ++i) {
            player->Step(1);
            Frame frame = world.Draw();
            if (!(frame == last)) {
                ++changed;
                if (!only.empty() && changed <= 3) PrintDifference(last, frame);
            }
            last = std::move(frame);
        }
        std::printf("%-6s %4d of %d frames changed\n", sku.c_str(), changed, frames);
    }
    return 0;
}

}  // namespace wimbly::bench
