// Random input from many starting levels: taps on what is shown and anywhere, drags, the back
// key, pauses and resumes, tilts, shakes and alert answers. After every burst the game must still
// lead home by visible controls or the back key, or the screen it is stuck on is printed.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "Fault.h"
#include "game/StageData.h"

namespace wimbly::fault {

namespace {

constexpr float kHalfWidth = 639, kHalfHeight = 1136;  // the root canvas

class Monkey {
public:
    Monkey(play::Player& player, uint32_t seed) : player_(player), random_(seed) {}

    // One random action; what it did, for the trail printed on a failure.
    std::string Act() {
        if (!player_.Running()) return "quit";
        const int roll = Uniform(0, 99);
        play::Command c{play::Verb::Wait};
        if (roll < 40) {
            const auto shown = ShownObjects(player_);
            if (shown.empty()) return Act();
            const Shown& pick = shown[Uniform(0, int(shown.size()) - 1)];
            c.verb = play::Verb::Tap;
            c.targets = {Point(pick.centre)};
        } else if (roll < 60) {
            c.verb = play::Verb::Tap;
            c.targets = {RandomPoint()};
        } else if (roll < 72) {
            c.verb = play::Verb::Drag;
            c.targets = {RandomPoint(), RandomPoint()};
            c.seconds = Uniform(1, 10) / 10.0;
        } else if (roll < 78) {
            c.verb = play::Verb::Back;
        } else if (roll < 81) {
            c.verb = Uniform(0, 1) ? play::Verb::Pause : play::Verb::Resume;
        } else if (roll < 84) {
            c.verb = play::Verb::Tilt;
            c.vector = Vec3(Uniform(-10, 10) / 10.f, Uniform(-10, 10) / 10.f, -0.2f);
        } else if (roll < 86) {
            c.verb = play::Verb::Shake;
            c.seconds = Uniform(1, 10) / 10.0;
        } else if (roll < 90) {
            c.verb = play::Verb::Alert;
            c.finger = Uniform(0, 1);
            // Only when one is up: the verb would wait for it otherwise.
            std::string why;
            if (!player_.Locate(play::Target{fmt::format("Alert Button {}", c.finger)}, true, &why))
                c.verb = play::Verb::Wait;
        }
        if (c.verb == play::Verb::Wait) c.seconds = Uniform(1, 20) / 10.0;
        std::string reason;
        player_.Execute(c, &reason);  // a miss (a covered point, a finished alert) is no fault
        // A tap or a drag steps only the frames it needs; give screens time to move on too.
        player_.Step(Uniform(0, 12));
        return Describe(c);
    }

    bool LeadsHome() { return fault::LeadsHome(player_); }

private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    static play::Target Point(Vec2 canvas) { return play::Target{"", canvas}; }
    play::Target RandomPoint() {
        return Point(Vec2(float(Uniform(-int(kHalfWidth), int(kHalfWidth))),
                          float(Uniform(-int(kHalfHeight), int(kHalfHeight)))));
    }
    static std::string Describe(const play::Command& c) {
        std::string text = fmt::format("verb {}", int(c.verb));
        for (const auto& target : c.targets) text += " " + target.Describe();
        return text;
    }

    play::Player& player_;
    std::mt19937 random_;
};

}  // namespace

std::vector<int> ParseLevels(const std::string& text) {
    const int last = StageData::Table().TotalStageNum();
    std::vector<int> levels;
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        int level = -1;
        const char* end = item.data() + item.size();
        const auto [stop, problem] = std::from_chars(item.data(), end, level);
        if (item.empty() || problem != std::errc() || stop != end || level < 0 || level > last)
            return {};
        levels.push_back(level);
    }
    // "5," leaves no item after its comma, which getline does not report.
    if (!text.empty() && text.back() == ',') return {};
    return levels;
}

int RunMonkey(const Context& context, long actions, const std::vector<int>& levels) {
    if (levels.empty() || actions <= 0) {
        std::fprintf(stderr, "wimbly-fault: no starting levels or no actions\n");
        return 2;
    }
    Scratch scratch("monkey");
    std::string error;
    const auto firstStart = scratch.Path() / "first-start";
    if (!MakeFirstStartFolder(context, firstStart, &error)) {
        std::fprintf(stderr, "wimbly-fault: %s\n", error.c_str());
        return 1;
    }
    constexpr long kBurst = 200;
    const auto started = std::chrono::steady_clock::now();
    long done = 0;
    int stuck = 0;
    size_t played = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The actions asked for, shared out as evenly as they go; a level may get none.
        const long count = long(levels.size());
        const long perLevel = actions / count + (long(i) < actions % count ? 1 : 0);
        if (perLevel == 0) continue;
        ++played;
        const auto data = scratch.Path() / fmt::format("level-{}", levels[i]);
        std::filesystem::copy(firstStart, data, std::filesystem::copy_options::recursive);
        if (!SetLevel(data, levels[i], &error)) {
            std::fprintf(stderr, "wimbly-fault: %s\n", error.c_str());
            return 1;
        }
        auto player = StartGame(context, data, &error);
        if (!player) {
            std::fprintf(stderr, "wimbly-fault: level %d: %s\n", levels[i], error.c_str());
            return 1;
        }
        std::optional<Monkey> monkey(std::in_place, *player, context.seed * 7919u + uint32_t(i));
        std::vector<std::string> trail;
        for (long n = 0; n < perLevel;) {
            trail.clear();
            // A burst ends early when the game quits: what it does not do is done after the
            // restart, so that the count is the count of actions taken.
            const long burst = std::min(kBurst, perLevel - n);
            for (long a = 0; a < burst && player->Running(); ++a) trail.push_back(monkey->Act());
            n += long(trail.size());
            done += long(trail.size());
            if (!player->Running()) {
                // The home screen's exit was taken: start again on what it saved, as a player
                // would. The old game goes first: two at once would share the current one.
                monkey.reset();
                player.reset();
                player = StartGame(context, data, &error);
                if (!player) {
                    std::fprintf(stderr, "wimbly-fault: level %d, after a quit: %s\n", levels[i],
                                 error.c_str());
                    return 1;
                }
                monkey.emplace(*player, context.seed * 7919u + uint32_t(i) + uint32_t(n));
            }
            if (!monkey->LeadsHome()) {
                ++stuck;
                std::fprintf(stderr, "wimbly-fault: from level %d, stuck after:\n", levels[i]);
                for (size_t t = trail.size() > 12 ? trail.size() - 12 : 0; t < trail.size(); ++t)
                    std::fprintf(stderr, "  %s\n", trail[t].c_str());
                std::fprintf(stderr, "on the screen:\n%s\n", player->Dump().c_str());
                break;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("monkey: %ld actions from %zu levels in %.0f s; %d stuck\n", done, played, seconds,
                stuck);
    return stuck ? 1 : 0;
}

}  // namespace wimbly::fault
