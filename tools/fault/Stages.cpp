// Faults in the stages outside the play order, each in a game of its own started on the stage
// (as `wimbly --stage SKU` starts), on a seed of its own, so that a failure named by stage, seed
// and step is played again by the same command with `--skus SKU`.
//
// stages: random input over the stage (taps, drags, holds, two fingers, tilts, shakes, the back
// key, the pause button, leaving for the background and coming back, alert answers). Whenever the
// stage is left, and after its last action, it must lead home by what a player sees; and once the
// hand is off the phone, no finger may be down, the multi-touch switch must be as it was found and
// the reading at rest.
//
// leave: the stage is played by its own script up to a random line and a random number of frames
// past it, which lands in its delays, tweens and answer sequences, and is left there by the home
// button, the back key, the pause button or the background. Then nothing may answer at home, nor
// in the stage that home's Play leads to next, which is then played on at random.
//
// Under the sanitizers a leak check follows every stage, and a death names where it happened.

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>

#include "Fault.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PlayHooks.h"
#include "engine/World.h"
#include "game/BaseStage.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "main/Options.h"
#include "platform/headless/HeadlessDevice.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace wimbly::fault {

namespace {

constexpr float kHalfWidth = 639, kHalfHeight = 1136;  // the root canvas
const Vec3 kRest{0, -1, 0};
constexpr int kFingers = 10;
// How long nothing may answer at home, and in the next stage left alone.
constexpr double kHomeSeconds = 2, kQuietSeconds = 4;

// ---- Where the run is, for the line a death prints ----

char gWhere[512] = "wimbly-fault: died before the first stage\n";
volatile sig_atomic_t gTold = 0;

void SetWhere(const std::string& text) {
    std::snprintf(gWhere, sizeof gWhere, "wimbly-fault: died in %s\n", text.c_str());
}

void TellWhere() {
    if (gTold) return;
    gTold = 1;
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, gWhere, std::strlen(gWhere));
}

extern "C" void OnDeadlySignal(int signal) {
    TellWhere();
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void WatchForDeath() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(TellWhere);
#endif
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, OnDeadlySignal);
}

// Memory that nothing reaches any more, reported by the leak checker; false without one.
// The checker tells every leak again at each check: only the first is told, and blamed.
bool Leaked() {
#if defined(__SANITIZE_ADDRESS__)
    static bool told = false;
    if (told) return false;
    told = __lsan_do_recoverable_leak_check() != 0;
    if (told) std::fprintf(stderr, "wimbly-fault: leak checks stop at the first leak\n");
    return told;
#else
    return false;
#endif
}

// ---- The game ----

int SkuNumber(const std::string& sku) {
    return std::atoi(sku.c_str());
}

// Each stage's game has a seed of its own, whatever else the run plays.
uint32_t SeedOf(const Context& context, const std::string& sku, int round) {
    return context.seed * 7919u + uint32_t(SkuNumber(sku)) * 131u + uint32_t(round) * 100003u;
}

// The answer given since the last call, if any.
std::optional<std::string> TakeAnswer() {
    const auto& probe = PlayHooks::Answers();
    return probe ? probe() : std::nullopt;
}

std::unique_ptr<play::Player> StartOnStage(const Context& context, const std::string& sku,
                                           uint32_t seed, std::string* error) {
    play::Player::Setup setup;
    setup.assetFolder = context.assets;
    setup.firstScene = kFirstScene;
    setup.stage = sku;
    setup.seed = seed;
    setup.print = [](const std::string&) {};
    auto player = std::make_unique<play::Player>(std::move(setup));
    if (!player->Start(error)) return nullptr;
    // The last answer is kept for the player to ask about, also past the end of the game that
    // gave it: this game's answers start now.
    TakeAnswer();
    return player;
}

// The sku of the stage in play, or empty. The play screen stays, its stage made afresh, under
// home and the level grid.
std::string InPlay(play::Player& player) {
    if (!player.Running()) return {};
    std::string why;
    if (player.Locate(play::Target{"Play Button"}, false, &why) ||
        player.Locate(play::Target{"Level 1"}, false, &why))
        return {};
    Object* screen = player.Resolve("StageScene");
    StageScene* scene = StageScene::Me();
    BaseStage* stage = scene ? scene->CurStage() : nullptr;
    if (!screen || !screen->ActiveInHierarchy() || !stage ||
        !stage->GetObject().ActiveInHierarchy())
        return {};
    const std::string& name = stage->GetObject().Name();
    return name.starts_with("Stage") ? name.substr(5) : name;
}

bool AwaitStage(play::Player& player, const std::string& sku, std::string* error) {
    for (int frame = 0; frame < 600 && player.Running(); ++frame) {
        if (InPlay(player) == sku) return true;
        player.Step();
    }
    *error = fmt::format("the stage {} never came into play", sku);
    return false;
}

// From home, Play, and the first level when the grid comes (the level a stage played by its sku
// takes), until a stage is in play; its sku, or empty with the reason.
std::string PlayFromHome(play::Player& player, std::string* error) {
    play::Command tap{play::Verb::Tap};
    tap.targets = {play::Target{"Play Button"}};
    if (!player.Execute(tap, error)) return {};
    for (int frame = 0; frame < 600 && player.Running(); ++frame) {
        if (std::string sku = InPlay(player); !sku.empty()) return sku;
        std::string why;
        if (frame % 30 == 0 && player.Locate(play::Target{"Level 1"}, true, &why)) {
            play::Command level{play::Verb::Tap};
            level.targets = {play::Target{"Level 1"}};
            player.Execute(level, &why);
        }
        player.Step();
    }
    *error = "home's Play leads to no stage in play";
    return {};
}

// The hand leaves the phone: every finger up, the phone upright, the game in the foreground.
void LetGo(play::Player& player) {
    if (!player.Running()) return;
    std::string ignored;
    player.Execute(play::Command{play::Verb::Resume}, &ignored);
    for (int finger = 0; finger < kFingers; ++finger) {
        if (!player.Device().IsDown(finger)) continue;
        play::Command release{play::Verb::Release};
        release.finger = finger;
        player.Execute(release, &ignored);
    }
    play::Command upright{play::Verb::Tilt};
    upright.vector = kRest;
    player.Execute(upright, &ignored);
    player.Step(2);
}

// What a stage must leave as it found it, once the hand is off the phone: no finger down, the
// multi-touch switch, and the reading at rest. Empty when all is so.
std::string Unsettled(play::Player& player, bool multiTouch) {
    LetGo(player);
    Input& input = player.GetWorld().GetInput();
    if (input.MultiTouchEnabled() != multiTouch)
        return fmt::format("the multi-touch switch is {}, and was {} before the stage",
                           input.MultiTouchEnabled() ? "on" : "off", multiTouch ? "on" : "off");
    const Vec3 g = input.Acceleration();
    if (g != kRest)
        return fmt::format("the phone is at rest, and the game reads {:.2f} {:.2f} {:.2f}", g.x,
                           g.y, g.z);
    if (input.TouchCount() > 0)
        return fmt::format("no finger is down, and the game sees {} touches", input.TouchCount());
    return {};
}

// ---- Random input ----

class Hand {
public:
    Hand(play::Player& player, std::string sku, uint32_t seed)
        : player_(player), sku_(std::move(sku)), random_(seed) {}

    // One random action; what it did.
    std::string Act() {
        const int roll = Uniform(0, 99);
        std::string done;
        if (roll < 24) {
            done = Tap(StagePoint());
        } else if (roll < 32) {
            done = Tap(RandomPoint());
        } else if (roll < 44) {
            const Vec2 from = Uniform(0, 2) ? StagePoint() : RandomPoint(), to = RandomPoint();
            play::Command drag{play::Verb::Drag};
            drag.targets = {At(from), At(to)};
            drag.seconds = Uniform(1, 10) / 10.0;
            Run(drag);
            done = fmt::format("drag {:.0f} {:.0f} to {:.0f} {:.0f} {:g}", from.x, from.y, to.x,
                               to.y, *drag.seconds);
        } else if (roll < 52) {
            const Vec2 at = StagePoint();
            const double seconds = Uniform(3, 30) / 10.0;
            if (Press(0, at)) {
                Wait(seconds);
                Release(0);
            }
            done = fmt::format("hold {:.0f} {:.0f} {:g}", at.x, at.y, seconds);
        } else if (roll < 60) {
            done = TwoFingers();
        } else if (roll < 68) {
            static const Vec3 kHeld[] = {{0, -1, 0}, {0, 0, -1}, {0, 0, 1},       {0, 1, 0},
                                         {-1, 0, 0}, {1, 0, 0},  {0.7f, -0.7f, 0}};
            play::Command tilt{play::Verb::Tilt};
            const int pick = Uniform(0, 7);
            tilt.vector =
                pick < 7
                    ? kHeld[pick]
                    : glm::normalize(Vec3(Uniform(-10, 10), Uniform(-10, 10), Uniform(-10, 10)) +
                                     Vec3(0, 0, 0.01f));
            Run(tilt);
            done = fmt::format("tilt {:.2f} {:.2f} {:.2f}", tilt.vector.x, tilt.vector.y,
                               tilt.vector.z);
        } else if (roll < 73) {
            play::Command shake{play::Verb::Shake};
            shake.seconds = Uniform(1, 15) / 10.0;
            shake.g = float(Uniform(10, 80)) / 10.f;
            Run(shake);
            done = fmt::format("shake {:g} {:g}", *shake.seconds, shake.g);
        } else if (roll < 77) {
            Run(play::Command{play::Verb::Back});
            done = "back";
        } else if (roll < 81) {
            done = "pause button";
            std::string why;
            if (player_.Locate(play::Target{"Pause Button"}, true, &why)) {
                play::Command tap{play::Verb::Tap};
                tap.targets = {play::Target{"Pause Button"}};
                Run(tap);
            }
        } else if (roll < 86) {
            const int frames = Uniform(1, 120);
            Run(play::Command{play::Verb::Pause});
            player_.Step(frames);
            Run(play::Command{play::Verb::Resume});
            done = fmt::format("background for {} frames", frames);
        } else if (roll < 89) {
            play::Command answer{play::Verb::Alert};
            answer.finger = Uniform(0, 1);
            std::string why;
            if (player_.Locate(play::Target{fmt::format("Alert Button {}", answer.finger)}, true,
                               &why))
                Run(answer);
            done = fmt::format("alert {}", answer.finger);
        } else {
            const double seconds = Uniform(1, 30) / 10.0;
            Wait(seconds);
            done = fmt::format("wait {:g}", seconds);
        }
        // A tap or a drag steps only the frames it needs; give the stage time to move on too.
        player_.Step(Uniform(0, 12));
        return done;
    }

private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    static play::Target At(Vec2 canvas) { return play::Target{"", canvas}; }
    Vec2 RandomPoint() {
        return Vec2(float(Uniform(-int(kHalfWidth), int(kHalfWidth))),
                    float(Uniform(-int(kHalfHeight), int(kHalfHeight))));
    }
    // Mostly the centre of something the stage shows, else of anything shown.
    Vec2 StagePoint() {
        const auto shown = ShownObjects(player_);
        std::vector<const Shown*> own;
        const std::string mark = "/Stage" + sku_ + "/";
        for (const Shown& item : shown) {
            if (item.path.find(mark) != std::string::npos) own.push_back(&item);
        }
        if (!own.empty() && Uniform(0, 9) < 8) return own[Uniform(0, int(own.size()) - 1)]->centre;
        if (!shown.empty()) return shown[Uniform(0, int(shown.size()) - 1)].centre;
        return RandomPoint();
    }
    void Run(const play::Command& command) {
        std::string ignored;  // a miss (a covered point, a finger already down) is no fault
        player_.Execute(command, &ignored);
    }
    void Wait(double seconds) {
        play::Command wait{play::Verb::Wait};
        wait.seconds = seconds;
        Run(wait);
    }
    bool Press(int finger, Vec2 at) {
        play::Command press{play::Verb::Press};
        press.finger = finger;
        press.targets = {At(at)};
        std::string why;
        return player_.Execute(press, &why);
    }
    void Move(int finger, Vec2 to, double seconds) {
        play::Command move{play::Verb::Move};
        move.finger = finger;
        move.targets = {At(to)};
        move.seconds = seconds;
        Run(move);
    }
    void Release(int finger) {
        play::Command release{play::Verb::Release};
        release.finger = finger;
        Run(release);
    }
    std::string Tap(Vec2 at) {
        play::Command tap{play::Verb::Tap};
        tap.targets = {At(at)};
        Run(tap);
        return fmt::format("tap {:.0f} {:.0f}", at.x, at.y);
    }
    // Two fingers about a point: a pinch, a spread, or each its own way; sometimes with the
    // mouse's finger down too.
    std::string TwoFingers() {
        const Vec2 centre = StagePoint();
        const Vec2 half(float(Uniform(-300, 300)), float(Uniform(-300, 300)));
        const float factor = float(Uniform(2, 25)) / 10.f;
        const bool mirrored = Uniform(0, 2) > 0;
        const double seconds = Uniform(2, 12) / 10.0;
        const bool third = Uniform(0, 4) == 0 && Press(0, StagePoint());
        if (Press(1, centre - half) && Press(2, centre + half)) {
            if (mirrored) {
                Move(1, centre - half * factor, seconds);
                Move(2, centre + half * factor, seconds);
            } else {
                Move(1, RandomPoint(), seconds);
                Move(2, RandomPoint(), seconds);
            }
            Wait(Uniform(0, 10) / 10.0);
        }
        for (int finger : {2, 1, 0}) {
            if (player_.Device().IsDown(finger) && (finger > 0 || third)) Release(finger);
        }
        return fmt::format("two fingers about {:.0f} {:.0f}, {} by {:g}{}", centre.x, centre.y,
                           mirrored ? "mirrored" : "apart", factor, third ? ", and a third" : "");
    }

    play::Player& player_;
    std::string sku_;
    std::mt19937 random_;
};

// ---- Reporting ----

struct Tally {
    int stages = 0, failed = 0;
    long actions = 0, leaves = 0;
};

void PrintTrail(const std::vector<std::string>& trail) {
    std::fprintf(stderr, "  the last steps:\n");
    for (size_t t = trail.size() > 12 ? trail.size() - 12 : 0; t < trail.size(); ++t)
        std::fprintf(stderr, "    %zu: %s\n", t + 1, trail[t].c_str());
}

void PrintScreen(play::Player& player) {
    if (player.Running()) std::fprintf(stderr, "  on the screen:\n%s", player.Dump().c_str());
}

}  // namespace

std::vector<std::string> OutsideSkus(const Context& context) {
    std::vector<std::string> skus;
    std::error_code failure;
    for (const auto& entry :
         std::filesystem::directory_iterator(context.assets / "Prefabs" / "Stages", failure)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".xml" || name.size() != 8 || !name.starts_with("Stage"))
            continue;
        const std::string sku = name.substr(5);
        if (!std::all_of(sku.begin(), sku.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (!StageData::Table().Find(sku)) skus.push_back(sku);
    }
    std::sort(skus.begin(), skus.end());
    return skus;
}

std::vector<std::string> ParseSkus(const Context& context, const std::string& text) {
    std::vector<std::string> skus;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        const std::string sku =
            text.substr(from, comma == std::string::npos ? comma : comma - from);
        std::error_code failure;
        if (sku.empty() || sku.find('/') != std::string::npos ||
            !std::filesystem::is_regular_file(
                context.assets / "Prefabs" / "Stages" / ("Stage" + sku + ".xml"), failure))
            return {};
        skus.push_back(sku);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return skus;
}

int RunStages(const Context& context, long actions, const std::vector<std::string>& skus) {
    WatchForDeath();
    const auto started = std::chrono::steady_clock::now();
    Tally tally;
    for (const std::string& sku : skus) {
        ++tally.stages;
        const uint32_t seed = SeedOf(context, sku, 0);
        const std::string rerun = fmt::format(
            "wimbly-fault --seed {} stages --skus {} --actions {}", context.seed, sku, actions);
        auto fail = [&](long step, const std::string& what, const std::string& why) {
            ++tally.failed;
            std::fprintf(stderr,
                         "wimbly-fault: stage %s, seed %u, step %ld (%s): %s\n  again: %s\n",
                         sku.c_str(), seed, step, what.c_str(), why.c_str(), rerun.c_str());
        };
        SetWhere(fmt::format("stage {}, seed {}, starting", sku, seed));
        std::string error;
        auto player = StartOnStage(context, sku, seed, &error);
        if (!player || !AwaitStage(*player, sku, &error)) {
            fail(0, "start", error);
            continue;
        }
        // Half the stages (another half on the next seed) are met with the switch off, as a phone
        // that follows one finger has it: whoever turns it on must put it back off. It is switched
        // at home, before the stage comes again.
        const bool multiTouch = (SkuNumber(sku) + context.seed) % 2 != 0;
        if (!multiTouch) {
            if (!LeadsHome(*player)) {
                fail(0, "start", "the stage cannot be left: home never comes");
                PrintScreen(*player);
                continue;
            }
            player->GetWorld().GetInput().SetMultiTouchEnabled(false);
            if (PlayFromHome(*player, &error) != sku) {
                fail(0, "start", "home's Play does not lead back: " + error);
                PrintScreen(*player);
                continue;
            }
        }
        Hand hand(*player, sku, seed);
        std::vector<std::string> trail;
        bool failed = false;
        for (long step = 1; step <= actions && !failed; ++step) {
            SetWhere(fmt::format("stage {}, seed {}, step {}", sku, seed, step));
            trail.push_back(hand.Act());
            ++tally.actions;
            const bool last = step == actions;
            if (!last && InPlay(*player) == sku) continue;
            // Left (home, the next stage, a pop-up of its own, a quit) or done: it must lead home
            // by what a player sees, and leave the input as it found it.
            ++tally.leaves;
            if (!player->Running()) {
                fail(step, trail.back(), "the game quit during the stage");
                PrintTrail(trail);
                failed = true;
                break;
            }
            LetGo(*player);
            if (!LeadsHome(*player)) {
                fail(step, trail.back(), "the stage cannot be left: home never comes");
                PrintTrail(trail);
                PrintScreen(*player);
                failed = true;
                break;
            }
            if (std::string why = Unsettled(*player, multiTouch); !why.empty()) {
                fail(step, trail.back(), "after the stage " + why);
                PrintTrail(trail);
                failed = true;
                break;
            }
            if (last) break;
            // Back into the stage, as its home's Play leads to it again.
            if (PlayFromHome(*player, &error) != sku) {
                fail(step, trail.back(), "home's Play does not lead back: " + error);
                PrintScreen(*player);
                failed = true;
            }
        }
        SetWhere(fmt::format("stage {}, seed {}, after the stage", sku, seed));
        player.reset();
        if (!failed && Leaked()) fail(actions, "the end", "memory leaked (above)");
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("stages: %d stages, %ld actions, %ld times left, in %.0f s; %d failed\n",
                tally.stages, tally.actions, tally.leaves, seconds, tally.failed);
    return tally.failed ? 1 : 0;
}

namespace {

// How a player leaves a stage.
enum class Way { HomeButton, BackKey, PauseButton, Background };

const char* NameOf(Way way) {
    switch (way) {
        case Way::HomeButton: return "the home button";
        case Way::BackKey: return "the back key";
        case Way::PauseButton: return "the pause button";
        case Way::Background: return "the background";
    }
    return "";
}

// The first move of leaving; home is then found as a player finds it.
void StartLeaving(play::Player& player, Way way) {
    std::string ignored;
    switch (way) {
        case Way::HomeButton:
        case Way::PauseButton: {
            play::Command tap{play::Verb::Tap};
            tap.targets = {play::Target{way == Way::HomeButton ? "Home Button" : "Pause Button"}};
            player.Execute(tap, &ignored);
            break;
        }
        case Way::BackKey: player.Execute(play::Command{play::Verb::Back}, &ignored); break;
        case Way::Background:
            player.Execute(play::Command{play::Verb::Pause}, &ignored);
            player.Step(30);
            player.Execute(play::Command{play::Verb::Resume}, &ignored);
            break;
    }
    player.Step(2);
}

// Whether the stage answers by itself, left alone from its first frame for as long as the next
// stage is watched: such an answer is its own.
bool AnswersAlone(const Context& context, const std::string& sku, uint32_t seed) {
    std::string error;
    auto player = StartOnStage(context, sku, seed, &error);
    if (!player || !AwaitStage(*player, sku, &error)) return false;
    TakeAnswer();
    player->Step(int(kQuietSeconds * 60));
    return TakeAnswer().has_value();
}

}  // namespace

int RunLeave(const Context& context, int rounds, const std::vector<std::string>& skus,
             const std::filesystem::path& scripts) {
    WatchForDeath();
    const auto started = std::chrono::steady_clock::now();
    Tally tally;
    int cuts = 0, answersAlone = 0, stoppedEarly = 0;
    for (const std::string& sku : skus) {
        std::string error;
        const auto file = scripts / (sku + ".play");
        const auto script = play::Script::Load(file.string(), &error);
        if (!script || script->commands.empty()) {
            std::fprintf(stderr, "wimbly-fault: stage %s: no script to play it by: %s\n",
                         sku.c_str(), error.c_str());
            ++tally.failed;
            continue;
        }
        ++tally.stages;
        for (int round = 0; round < rounds; ++round) {
            const uint32_t seed = SeedOf(context, sku, round + 1);
            std::mt19937 random(seed);
            auto uniform = [&random](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            // A cut after any line, answers and waits included (or part of the way through a wait
            // or a shake), and up to two seconds on.
            const size_t lines = script->commands.size();
            const size_t cut = size_t(uniform(0, int(lines) - 1));
            const int frames = uniform(0, 120);
            const Way way = Way(uniform(0, 3));
            std::string step = fmt::format(
                "line {} of {}.play ({}) + {} frames, left by {}", script->commands[cut].line, sku,
                play::Echo(script->commands[cut].source, 40), frames, NameOf(way));
            const std::string rerun = fmt::format(
                "wimbly-fault --seed {} leave --skus {} --rounds {}", context.seed, sku, round + 1);
            auto fail = [&](const std::string& why) {
                ++tally.failed;
                std::fprintf(stderr,
                             "wimbly-fault: stage %s, seed %u, round %d, step %s: %s\n  again: "
                             "%s\n",
                             sku.c_str(), seed, round + 1, step.c_str(), why.c_str(),
                             rerun.c_str());
            };
            SetWhere(
                fmt::format("stage {}, seed {}, round {}, step {}", sku, seed, round + 1, step));
            auto player = StartOnStage(context, sku, seed, &error);
            if (!player || !AwaitStage(*player, sku, &error)) {
                fail(error);
                continue;
            }
            const bool multiTouch = player->GetWorld().GetInput().MultiTouchEnabled();
            // The script may stop early where this game deals otherwise than its own: the cut
            // falls there instead, which is no fault of the stage.
            for (size_t i = 0; i <= cut && player->Running(); ++i) {
                std::string why;
                const play::Command& command = script->commands[i];
                if (i == cut && command.seconds &&
                    (command.verb == play::Verb::Wait || command.verb == play::Verb::Shake)) {
                    // The last wait or shake is cut short: the stage is left part of the way
                    // through it, the phone still shaking.
                    const int within = int(*command.seconds * 60 * uniform(0, 99) / 100);
                    if (command.verb == play::Verb::Shake)
                        player->Device().Shake(*command.seconds, command.g);
                    player->Step(within);
                    break;
                }
                if (!player->Execute(command, &why)) {
                    ++stoppedEarly;
                    std::fprintf(stderr, "wimbly-fault: note: stage %s, seed %u: %s.play:%d: %s\n",
                                 sku.c_str(), seed, sku.c_str(), script->commands[i].line,
                                 why.c_str());
                    break;
                }
            }
            player->Step(frames);
            ++cuts;
            StartLeaving(*player, way);
            LetGo(*player);
            if (!LeadsHome(*player)) {
                fail("the stage cannot be left: home never comes");
                PrintScreen(*player);
                continue;
            }
            ++tally.leaves;
            if (std::string why = Unsettled(*player, multiTouch); !why.empty()) {
                fail("after the stage " + why);
                continue;
            }
            // Nothing is in play at home: nothing may answer there.
            TakeAnswer();
            player->Step(int(kHomeSeconds * 60));
            if (auto answer = TakeAnswer()) {
                fail(fmt::format("a {} answer came at home, after the stage was left", *answer));
                continue;
            }
            // Play on: home's Play leads to the next stage (this one again, or the one after it
            // once passed), which must hear nothing of the last one.
            const std::string next = PlayFromHome(*player, &error);
            if (next.empty()) {
                fail("after the stage " + error);
                PrintScreen(*player);
                continue;
            }
            TakeAnswer();
            player->Step(int(kQuietSeconds * 60));
            if (auto answer = TakeAnswer()) {
                // Two games at once would share the current one: this one goes first.
                player.reset();
                if (AnswersAlone(context, next, seed))
                    ++answersAlone;
                else
                    fail(fmt::format("a {} answer came in the next stage, {}, left alone", *answer,
                                     next));
                continue;
            }
            step += fmt::format(", then {} played on", next);
            SetWhere(
                fmt::format("stage {}, seed {}, round {}, step {}", sku, seed, round + 1, step));
            Hand hand(*player, next, seed);
            for (int a = 0; a < 30 && InPlay(*player) == next; ++a) {
                hand.Act();
                ++tally.actions;
            }
            LetGo(*player);
            if (!LeadsHome(*player)) {
                fail(fmt::format("the next stage, {}, cannot be left: home never comes", next));
                PrintScreen(*player);
                continue;
            }
            if (std::string why = Unsettled(*player, multiTouch); !why.empty()) {
                fail(fmt::format("after the next stage, {}, {}", next, why));
                continue;
            }
            player.reset();
            if (Leaked()) fail("memory leaked (above)");
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "leave: %d stages, %d cuts (%d before the line cut at, where the script stopped), %d "
        "left and played on (%ld actions), %d next stages that answer alone, in %.0f s; %d "
        "failed\n",
        tally.stages, cuts, stoppedEarly, int(tally.leaves), tally.actions, answersAlone, seconds,
        tally.failed);
    return tally.failed ? 1 : 0;
}

}  // namespace wimbly::fault
