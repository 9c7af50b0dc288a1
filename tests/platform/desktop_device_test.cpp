#include "platform/desktop/DesktopDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "platform/device_test_util.h"

namespace wimbly {
namespace {

using testing_util::Describe;

// The window shows the screen at half size: window (x, y) is screen (2x, 1920 - 2y).
Vec2 ToScreen(Vec2 window) {
    return {window.x * 2, kScreenSize.y - window.y * 2};
}

SDL_Event Button(bool down, int button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = Uint8(button);
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event LeftDown(int x, int y) {
    return Button(true, SDL_BUTTON_LEFT, x, y);
}
SDL_Event LeftUp(int x, int y) {
    return Button(false, SDL_BUTTON_LEFT, x, y);
}
SDL_Event RightDown(int x, int y) {
    return Button(true, SDL_BUTTON_RIGHT, x, y);
}
SDL_Event RightUp(int x, int y) {
    return Button(false, SDL_BUTTON_RIGHT, x, y);
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Only the key itself is filled in, not the modifier field. A test holds Ctrl by feeding its
// key-down before the click, and it stays held until a key-up is fed.
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most 31 bytes, since SDL's array has 32, which leaves the last one for the
    // terminator; strncpy fills the rest with zeros after a shorter text.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}
SDL_Event Wheel(int x, int y, float turns) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Only the precise field carries the turn, so a fraction such as 1.5 can be told from a whole
    // step. The pointer position travels in the event too, so no motion has to come first.
    e.wheel.preciseY = turns;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}
SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

class DesktopDeviceTest : public testing::Test {
protected:
    // The clock in seconds, which the device reads through a callback. It moves only when a test
    // or RunFor changes it, so results don't depend on how fast the test runs.
    double now_ = 0;
    std::vector<std::string> opened_;
    // Declared after now_ and opened_ because its callbacks use them: members are built in this
    // order and destroyed in reverse, so both exist for the whole life of the device.
    DesktopDevice device_{{
        .assetFolder = "assets",
        .dataFolder = "data",
        .toScreen = ToScreen,
        .now = [this] { return now_; },
        .openInBrowser =
            [this](const std::string& url) {
                // Records the address instead of starting a browser, and reports success.
                opened_.push_back(url);
                return true;
            },
    }};

    // All the events fall into a single frame, since there is one poll after the last of them. An
    // empty list polls a frame with no new input, and the result also holds whatever an earlier
    // Feed on the device left waiting.
    std::vector<std::string> Feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) device_.Feed(event);
        return Describe(device_.PollInput());
    }
    // Runs the clock on in frames, polling each, and gives the largest turn of gravity from one
    // frame to the next, in degrees.
    float RunFor(double seconds) {
        // Acceleration is sampled before and after every frame and only the directions are
        // compared, so a change of strength alone counts as no turn. Events polled on the way are
        // dropped.
        float largest = 0;
        Vec3 before = device_.Acceleration();
        const double end = now_ + seconds;
        // The small margin stops rounding in the repeated additions from causing one more, nearly
        // empty frame. The min in the step keeps the clock from passing the end: 0.2 s is 12
        // frames of 1/60 s.
        while (now_ < end - 1e-9) {
            now_ = std::min(end, now_ + 1.0 / 60);
            device_.PollInput();
            const Vec3 after = device_.Acceleration();
            const float cosine = glm::dot(glm::normalize(before), glm::normalize(after));
            // Rounding can put the cosine of two equal directions just above 1, where acos gives
            // NaN, hence the clamp.
            largest = std::max(largest, glm::degrees(std::acos(std::clamp(cosine, -1.f, 1.f))));
            before = after;
        }
        return largest;
    }
};

TEST_F(DesktopDeviceTest, MouseAndKeysActAsFingersAndKeys) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> steps;
        std::vector<std::string> expected;
    };
    // The left button is finger 0, and fingers put down by the right button take numbers from 1. A
    // second right click need only be near the finger: (110, 105) lifts the one at (100, 100), and
    // the lift is reported where the finger stood. For the Ctrl pair, a press at window (200, 200)
    // is screen (400, 1520); with the mouse at x 460 the mirror is at 2 * 400 - 460 = 340. Neither
    // finger goes down until the mouse has moved.
    const std::vector<Case> cases = {
        {"the left button is finger 0, its moves in one frame coming as the last",
         {LeftDown(100, 100), Motion(110, 100), Motion(120, 100), LeftUp(120, 100)},
         {"down 0 200,1720", "move 0 240,1720", "up 0 240,1720"}},
        {"a press beside the screen touches nothing",
         {LeftDown(-5, 100), Motion(10, 10), LeftUp(10, 10)},
         {}},
        {"a right click puts down a finger that stays",
         {RightDown(100, 100), RightUp(100, 100), RightDown(300, 300), RightUp(300, 300)},
         {"down 1 200,1720", "down 2 600,1320"}},
        {"a second right click on a finger lifts it",
         {RightDown(100, 100), RightUp(100, 100), RightDown(110, 105), RightUp(110, 105)},
         {"down 1 200,1720", "up 1 200,1720"}},
        {"a right drag moves a new finger and leaves it down",
         {RightDown(100, 100), Motion(150, 100), RightUp(150, 100)},
         {"down 1 200,1720", "move 1 300,1720"}},
        {"a right drag of a standing finger moves it without lifting it",
         {RightDown(100, 100), RightUp(100, 100), RightDown(100, 100), Motion(200, 100),
          RightUp(200, 100)},
         {"down 1 200,1720", "move 1 400,1720"}},
        {"Ctrl and drag give two fingers mirrored about the press point",
         {Key(true, SDLK_LCTRL), LeftDown(200, 200), Motion(230, 200), LeftUp(230, 200),
          Key(false, SDLK_LCTRL)},
         {"down 0 460,1520", "down 1 340,1520", "up 0 460,1520", "up 1 340,1520"}},
        {"a Ctrl click without a drag puts no fingers together",
         {Key(true, SDLK_RCTRL), LeftDown(200, 200), LeftUp(200, 200)},
         {}},
        {"the mirror finger takes the next free number",
         {RightDown(10, 10), RightUp(10, 10), Key(true, SDLK_LCTRL), LeftDown(200, 200),
          Motion(230, 200)},
         {"down 1 20,1900", "down 0 460,1520", "down 2 340,1520"}},
        {"losing the focus cancels every finger held, and their ends are not reported again",
         {RightDown(100, 100), RightUp(100, 100), LeftDown(200, 200), Motion(210, 200),
          Window(SDL_WINDOWEVENT_FOCUS_LOST), Motion(220, 200), LeftUp(220, 200)},
         {"down 1 200,1720", "down 0 400,1520", "move 0 420,1520", "cancel 0 420,1520",
          "cancel 1 200,1720", "pause"}},
        {"a window that loses the focus is in the background until it has it again",
         {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"pause", "resume"}},
        {"closing the window cancels the fingers, pauses, then quits",
         {LeftDown(100, 100), Quit(), LeftUp(100, 100), Quit()},
         {"down 0 200,1720", "cancel 0 200,1720", "pause", "quit"}},
        {"minimising pauses and restoring resumes, once each",
         {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MINIMIZED),
          Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_RESTORED)},
         {"pause", "resume"}},
        {"Esc is back and F1 is help, without their repeats; text is not taken unless typing",
         {Key(true, SDLK_ESCAPE), Key(true, SDLK_ESCAPE, true), Key(false, SDLK_ESCAPE),
          Key(true, SDLK_F1), Text("a"), Key(true, SDLK_BACKSPACE)},
         {"back", "help"}},
        {"the wheel turns over the pointer", {Wheel(100, 100, 1.5f)}, {"wheel 200,1720 1.5"}},
    };
    for (const Case& c : cases) {
        // A new device for each case, so that fingers, Ctrl or a lost focus don't leak into the
        // next one.
        DesktopDevice device({.toScreen = ToScreen, .now = [] { return 0.0; }});
        for (const SDL_Event& event : c.steps) device.Feed(event);
        EXPECT_EQ(Describe(device.PollInput()), c.expected) << c.name;
        // A second poll must be empty: each event is handed out once, and nothing here is still on
        // its way when the steps end.
        EXPECT_TRUE(device.PollInput().empty()) << c.name;
    }
}

// The clock stays at 0 throughout, so the pair has to advance by polls and not by time.
TEST_F(DesktopDeviceTest, TheCtrlPairFollowsTheMouseInEvenWholeStepsAndLiftsWhereItIs) {
    // The first frame puts the pair down and takes its first step, a third of the way to the
    // mouse at (520, 1440): 20 and 26 pixels.
    EXPECT_EQ(Feed({Key(true, SDLK_LCTRL), LeftDown(200, 200), Motion(230, 200), Motion(260, 240)}),
              (std::vector<std::string>{"down 0 460,1520", "down 1 340,1520", "move 0 480,1494",
                                        "move 1 320,1546"}));
    std::vector<std::string> moves;
    for (int frame = 0; frame < 30; ++frame) {
        for (const std::string& event : Feed({})) moves.push_back(event);
    }
    // Then two moves a frame, mirrored, easing in on the mouse.
    ASSERT_GE(moves.size(), 6u);
    // From (480, 1494) there are 40 and 54 pixels left to (520, 1440). A third, cut to whole
    // pixels, is 13 and 18, which gives (493, 1476), and the mirror about (400, 1520) is (307,
    // 1564).
    EXPECT_EQ(moves[0], "move 0 493,1476");
    EXPECT_EQ(moves[1], "move 1 307,1564");
    // The last moves land exactly on the mouse. Steps of a third cut to whole pixels would stop
    // short of it, so the final pixels must be covered too.
    EXPECT_EQ(moves[moves.size() - 2], "move 0 520,1440");
    EXPECT_EQ(moves.back(), "move 1 280,1600");
    // The button comes up at window (300, 300), which is screen (600, 1320), yet the pair lifts
    // where it last stood. A jump at the end would change the gesture just made.
    EXPECT_EQ(Feed({LeftUp(300, 300)}),
              (std::vector<std::string>{"up 0 520,1440", "up 1 280,1600"}));
}

// A pinch as stage 073 reads it: each frame with two fingers, the change d of their gap; a frame
// whose d is below the last one's is skipped. What the stage may act on is the sum of the d's of
// the frames it does not skip.
TEST(DesktopPinchTest, ASlowPinchComesInEvenWholeStepsAsAFastOneDoes) {
    struct Case {
        const char* what;
        float scale;        // screen pixels a window pixel
        int pixelsPerMove;  // window pixels the mouse moves at a time
        int framesPerMove;  // frames between the moves
    };
    const Case cases[] = {
        {"slow, in a window of 1.92 screen pixels a pixel", 1.92f, 1, 3},
        {"slow, in a window of whole pixels", 1, 1, 4},
        {"slow, in a small window", 3, 1, 2},
        {"every frame, in a window of 1.92 screen pixels a pixel", 1.92f, 1, 1},
        {"fast", 1.92f, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A letterboxed window, its picture starting off a whole pixel.
        auto toScreen = [&c](Vec2 window) {
            return Vec2(window.x * c.scale - 13.37f, kScreenSize.y - window.y * c.scale + 7.7f);
        };
        DesktopDevice device({.toScreen = toScreen, .now = [] { return 0.0; }});
        // The places are chosen in screen pixels and divided by the scale. At scale 1 the press is
        // at x 540 and the mouse starts at 300, so the fingers begin 480 apart; when the mouse
        // reaches 500 they are 80 apart, a change of -400.
        const int y = int(500 / c.scale);
        int x = int(300 / c.scale);
        device.Feed(Key(true, SDLK_LCTRL));
        device.Feed(LeftDown(int(540 / c.scale), y));
        device.Feed(Motion(x, y));
        // The last known place of each finger. It outlives the poll because a finger that didn't
        // move sends no event.
        std::map<int, Vec2> at;
        float last = 0, acted = 0, total = 0;
        int frames = 0;
        // Polls one frame and does the stage's sums on it. Frames count only once both fingers
        // were already known before the poll, as a change of gap needs two gaps.
        auto frame = [&] {
            std::map<int, Vec2> before = at;
            for (const auto& event : device.PollInput()) {
                if (const auto* touch = std::get_if<TouchInput>(&event))
                    at[touch->finger] = touch->position;
            }
            if (at.size() != 2 || before.size() != 2) return;
            ++frames;
            for (const int finger : {0, 1}) {
                const Vec2 moved = at[finger] - before[finger];
                EXPECT_EQ(moved, glm::round(moved));
                // The fingers must move by opposite amounts, so the middle of the pair stays put
                // and the gap changes by twice one finger's step: 3 pixels each make d -6.
                EXPECT_EQ(moved, -(at[1 - finger] - before[1 - finger]));
            }
            const float d = glm::distance(at[0], at[1]) - glm::distance(before[0], before[1]);
            total += d;
            // While pinching, d is negative, so a frame that closes the gap faster than the one
            // before is lost. Changes of -2, 0, -2, 0 add up to nothing, as each -2 follows a 0;
            // -2, -2, -2 loses only the first. This is why even steps matter. The last d is
            // updated on skipped frames as well.
            if (d >= last) acted += d;
            last = d;
        };
        // The mouse moves towards the press point, and then rests there a while.
        while (x < int(500 / c.scale)) {
            x += c.pixelsPerMove;
            device.Feed(Motion(x, y));
            for (int i = 0; i < c.framesPerMove; ++i) frame();
        }
        // The pair trails the mouse, so these frames let it catch up before the total is checked.
        for (int i = 0; i < 60; ++i) frame();
        // The margin leaves room for window places cut to whole pixels, for a last mouse move that
        // goes past the mark, and for the first frame, which isn't counted.
        EXPECT_NEAR(total, -400, 8);
        // Most of the pinch reaches the stage, however slowly it is made (without the even
        // steps, none of a slow one would).
        EXPECT_LE(acted, total * 0.6f) << "of " << total << " over " << frames << " frames";
    }
}

TEST_F(DesktopDeviceTest, StandInsShowTheFingersTheMouseIsNotOn) {
    Feed({RightDown(100, 100), RightUp(100, 100), Key(true, SDLK_LCTRL), LeftDown(200, 200),
          Motion(230, 200)});
    StandIns standIns = device_.CurrentStandIns();
    EXPECT_TRUE(standIns.inUse);
    // Finger 0 of the pair is under the mouse at (460, 1520) and is left out. What remains is the
    // standing finger and the mirror.
    EXPECT_EQ(standIns.fingers, (std::vector<Vec2>{{200, 1720}, {340, 1520}}));
    EXPECT_FALSE(standIns.isTilted);

    Feed({LeftUp(230, 200), RightDown(100, 100), RightUp(100, 100)});
    EXPECT_TRUE(device_.CurrentStandIns().fingers.empty());
}

TEST_F(DesktopDeviceTest, ArrowKeysTiltSmoothlyAndEaseBack) {
    struct Case {
        SDL_Keycode key;
        double seconds;
        Vec3 gravity;
    };
    const Case cases[] = {
        {SDLK_UP, 0.5, {0, -0.7071f, -0.7071f}},  // half way to face up
        {SDLK_UP, 1, {0, 0, -1}},                 // face up
        {SDLK_DOWN, 1, {0, 0, 1}},                // face down
        {SDLK_DOWN, 2, {0, 1, 0}},                // upside down
        {SDLK_UP, 2, {0, 1, 0}},
        {SDLK_LEFT, 1, {-1, 0, 0}},  // left edge down
        {SDLK_RIGHT, 1, {1, 0, 0}},
        {SDLK_RIGHT, 2, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const std::string name = fmt::format("{} for {} s", SDL_GetKeyName(c.key), c.seconds);
        ASSERT_NEAR(glm::distance(device_.Acceleration(), Vec3(0, -1, 0)), 0, 1e-5) << name;
        device_.Feed(Key(true, c.key));
        device_.Feed(Key(true, c.key, true));  // repeats change nothing
        // At 90 degrees a second a frame of 1/60 s turns 1.5 degrees, so 1.6 allows for rounding
        // but not for a skipped or doubled step.
        EXPECT_LE(RunFor(c.seconds), 1.6f) << name;
        EXPECT_NEAR(glm::distance(device_.Acceleration(), c.gravity), 0, 0.02) << name;
        EXPECT_TRUE(device_.CurrentStandIns().isTilted) << name;

        device_.Feed(Key(false, c.key));
        EXPECT_LE(RunFor(0.2), 60) << name;  // eases rather than jumps back
        EXPECT_GT(glm::distance(device_.Acceleration(), Vec3(0, -1, 0)), 0.01) << name;
        RunFor(2);
        // Compared exactly, not nearly: the easing has to finish at rest instead of creeping
        // towards it for ever, and isTilted goes false with it.
        EXPECT_EQ(device_.Acceleration(), Vec3(0, -1, 0)) << name;
        EXPECT_FALSE(device_.CurrentStandIns().isTilted) << name;
    }
}

TEST_F(DesktopDeviceTest, SpaceShakesAtAboutThreeGForHalfASecond) {
    // Pressed and let go within one frame, so the half second must come from the tap itself and
    // not from how long the key is held.
    Feed({Key(true, SDLK_SPACE), Key(false, SDLK_SPACE)});
    float strongest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // The frames run from 0 to 29/60, about 0.48 s, all inside the shake. Nothing is polled in
        // between, so the reading must follow the clock alone.
        now_ = frame / 60.0;
        strongest = std::max(strongest, glm::length(device_.Acceleration()));
        EXPECT_TRUE(device_.CurrentStandIns().isTilted);
    }
    EXPECT_GE(strongest, 2);
    EXPECT_LE(strongest, 4);
    now_ = 0.55;
    EXPECT_EQ(device_.Acceleration(), Vec3(0, -1, 0));
    EXPECT_FALSE(device_.CurrentStandIns().isTilted);
}

TEST_F(DesktopDeviceTest, ArrowsTiltAndSpaceShakesWhileTheMouseIsHeld) {
    // The left button goes down here and stays down until the last line of the test, so all
    // tilting and shaking happens with finger 0 on the screen.
    EXPECT_EQ(Feed({LeftDown(100, 100)}), (std::vector<std::string>{"down 0 200,1720"}));
    struct Case {
        SDL_Keycode key;
        double seconds;
        Vec3 gravity;
    };
    const Case cases[] = {
        {SDLK_LEFT, 1, {-1, 0, 0}},
        {SDLK_RIGHT, 1, {1, 0, 0}},
        {SDLK_DOWN, 1, {0, 0, 1}},  // face down
        {SDLK_UP, 2, {0, 1, 0}},    // upside down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Feed({Key(true, c.key), Motion(110, 100)});
        RunFor(c.seconds);
        EXPECT_NEAR(glm::distance(device_.Acceleration(), c.gravity), 0, 0.02);
        // The mouse goes back to where it was pressed, so that the finger's end at the bottom is
        // expected at 200,1720 again.
        Feed({Key(false, c.key), Motion(100, 100)});
        RunFor(2);
        EXPECT_EQ(device_.Acceleration(), Vec3(0, -1, 0));
    }

    // Space held for two seconds shakes at 3 g for all of them, and stops when let go.
    Feed({Key(true, SDLK_SPACE)});
    const double start = now_;
    for (int frame = 0; now_ < start + 2; ++frame) {
        // Key repeats arrive all through the hold, as from a real keyboard, and must neither
        // restart nor end the shake.
        if (frame % 3 == 0) device_.Feed(Key(true, SDLK_SPACE, true));
        // Only the strength is fixed, at exactly 3 in every frame; the direction is left open.
        EXPECT_EQ(glm::length(device_.Acceleration()), 3.f) << now_ - start;
        EXPECT_TRUE(device_.CurrentStandIns().isTilted);
        RunFor(1.0 / 60);
    }
    Feed({Key(false, SDLK_SPACE)});
    // Two seconds after the press the half second of a tap is long over, so one frame after the
    // release gravity is already at rest.
    RunFor(1.0 / 60);
    EXPECT_EQ(device_.Acceleration(), Vec3(0, -1, 0));
    EXPECT_FALSE(device_.CurrentStandIns().isTilted);
    // The finger stayed down through all of it.
    EXPECT_EQ(Feed({LeftUp(100, 100)}), (std::vector<std::string>{"up 0 200,1720"}));
}

TEST_F(DesktopDeviceTest, TypingTakesTheKeysButNotEsc) {
    // While typing, arrows and space no longer tilt or shake, and letters come from text events,
    // not from key-downs. Backspace counts its repeats, so holding it deletes on, unlike Esc,
    // whose repeats are ignored elsewhere.
    device_.SetTyping(true);
    EXPECT_EQ(
        Feed({Key(true, SDLK_UP), Key(true, SDLK_SPACE), Text("h"), Text("é"),
              Key(true, SDLK_BACKSPACE), Key(true, SDLK_BACKSPACE, true), Key(true, SDLK_RETURN),
              Key(true, SDLK_ESCAPE)}),
        (std::vector<std::string>{"text h", "text é", "backspace", "backspace", "enter", "back"}));
    // Had the Up key at time 0 been taken as a tilt, gravity would by now have turned 90 degrees,
    // to face up.
    now_ = 1;
    EXPECT_EQ(device_.Acceleration(), Vec3(0, -1, 0));

    // An arrow held when typing starts stops tilting.
    device_.SetTyping(false);
    Feed({Key(true, SDLK_LEFT)});
    now_ = 1.5;
    // Left has been held for half a second and its key-up is never fed. Starting to type must drop
    // the held arrow by itself, or the tilt would go on.
    device_.SetTyping(true);
    RunFor(2);
    EXPECT_EQ(device_.Acceleration(), Vec3(0, -1, 0));
}

TEST_F(DesktopDeviceTest, OpensOnlyWebLinksAndPausesForThem) {
    for (const std::string& url : testing_util::kRefusedLinks) {
        EXPECT_FALSE(device_.OpenLink(url)) << url;
    }
    // A refused link must leave no trace: the opener isn't called and the game isn't paused.
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(device_.PollInput().empty());

    // The scheme is accepted in capitals as well, and the address reaches the opener unchanged,
    // quotes included.
    for (const char* url : {"https://example.org/a?b=c&d='e'", "HTTP://example.org"}) {
        EXPECT_TRUE(device_.OpenLink(url)) << url;
        EXPECT_EQ(Feed({}), (std::vector<std::string>{"pause", "resume"})) << url;
    }
    EXPECT_EQ(opened_,
              (std::vector<std::string>{"https://example.org/a?b=c&d='e'", "HTTP://example.org"}));
}

// The real opener, with a stand-in xdg-open on the PATH that writes down the arguments it got.
TEST(DesktopDeviceBrowserTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "wimbly_fake_browser";
    std::filesystem::create_directories(folder);
    const std::filesystem::path record = folder / "arguments";
    // The wait below ends as soon as this file exists, so one left by an earlier run would be read
    // in place of the new one.
    std::filesystem::remove(record);
    {
        std::ofstream script(folder / "xdg-open");
        // Writes the number of arguments and then each argument, all followed by a bar. The text
        // goes to a .part file that is renamed when complete, so the test can't read a
        // half-written record.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".part'\n"
               << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    // Holds what a shell would act on: command substitutions in both forms, a semicolon, an
    // ampersand and both kinds of quote. Any shell on the way would change or split it.
    const std::string url = "https://example.org/?q=$(id)&r=`id`;x='y'\"z\"";
    DesktopDevice device({.toScreen = ToScreen, .now = [] { return 0.0; }});
    EXPECT_TRUE(device.OpenLink(url));
    setenv("PATH", oldPath.c_str(), 1);

    // The opener runs as a process of its own, so its record may come after OpenLink has returned.
    // The wait is at most 500 * 10 ms, 5 seconds; without a record the comparison below fails on
    // an empty text.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    const std::string arguments((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(arguments, "1|" + url + "|");
    EXPECT_EQ(Describe(device.PollInput()), (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DesktopDeviceTest, TerminationSignalsQuitAfterAPause) {
    for (const int signal : {SIGTERM, SIGINT}) {
        DesktopDevice device({.toScreen = ToScreen, .now = [] { return 0.0; }});
        device.Feed(LeftDown(100, 100));
        // Also shows that the signal taken in the first round doesn't carry over to the device
        // made for the second.
        EXPECT_FALSE(device.QuitRequested());
        // raise returns only after the handler has run, so the request can be checked at once,
        // before any poll.
        std::raise(signal);
        EXPECT_TRUE(device.QuitRequested());
        EXPECT_EQ(
            Describe(device.PollInput()),
            (std::vector<std::string>{"down 0 200,1720", "cancel 0 200,1720", "pause", "quit"}));
    }
}

// A quit signal always ends the process, whether or not the loop gets to it: a start-up stuck
// before the loop (as on a record that was a named pipe), a frame stuck after the quit was taken,
// and a second signal while the first is waited for.
TEST(DesktopDeviceSignalsTest, AQuitSignalEndsTheProcessEvenWhenNothingTakesIt) {
    // Has each death test run the test program afresh in its child process, not just go on from a
    // fork, which matters once threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Twice the seconds the loop is given to take the signal and end.
    const auto waitOutTheGrace = [] { std::this_thread::sleep_for(std::chrono::seconds(6)); };
    EXPECT_EXIT(
        {
            DesktopDevice device({.toScreen = ToScreen, .now = [] { return 0.0; }});
            std::raise(SIGTERM);
            waitOutTheGrace();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    // Here the quit has been delivered, but that alone must not call off the forced ending. The
    // process has to die by SIGINT itself, not by an exit code or another signal.
    EXPECT_EXIT(
        {
            DesktopDevice device({.toScreen = ToScreen, .now = [] { return 0.0; }});
            std::raise(SIGINT);
            device.PollInput();  // pause and quit are delivered; then the ending stalls
            waitOutTheGrace();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
    // There is no wait before _Exit(0), so the second signal has to end the process at once and
    // not after the grace.
    EXPECT_EXIT(
        {
            DesktopDevice device({.toScreen = ToScreen, .now = [] { return 0.0; }});
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace wimbly
