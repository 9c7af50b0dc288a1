#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <memory>

#include <fmt/format.h>

#include "../GameData.h"
#include "../StageRig.h"
#include "../engine/FakePlatform.h"
#include "base/Color.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

// The jackpot of matches (118), the pool table (120), the orange pyramid (131) and the picture
// sum (132) on their real templates, played with the test world's fingers; a counter takes
// their answers in the play screen's place. The scripts solve them; these hold the faults that
// were mended and what a script cannot say, that nothing was answered.

namespace wimbly {
namespace {

struct MatchPoolStagesTest : testing::StageRig {
    static Vec2 Canvas(Vec2 point) { return testing::TestWorld::Screen(point); }
    bool Near(const Object& a, const Object& b) const {
        return glm::distance(Vec2(a.WorldPosition()), Vec2(b.WorldPosition())) < 0.01f;
    }
};

// ---- 132: the picture sum ----

// A picture taken from one square to another, or off the board, leaves the square it came from.
// It used to stay listed there too, so that rain on one square counted on two and rain twice with
// the rainbow passed. Now the board is judged only when three pictures truly stand on it.
TEST_F(MatchPoolStagesTest, A132PictureMovedOnLeavesTheSquareItCameFrom) {
    // The rim of a picture on the first square: outside the square's zone panel, on the picture.
    const Vec2 rim = Canvas(Vec2(-330, 340));
    struct Case {
        const char* name;
        Vec2 rainTo;              // where rain is taken from the first square
        const char* thenSquare2;  // a picture for the second square, when rain is not there
        const char* lastSquare1;  // the picture that fills the square rain left
    };
    const Case cases[] = {
        {"to the second square", Canvas(Vec2(0, 340)), nullptr, "Bow Tie"},
        {"off the board", Canvas(Vec2(0, 0)), "Bow Tie", "Sun"},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        Make("132");
        Drag("Rain", "Subtrahend Square");
        Drag(rim, c.rainTo);
        if (c.thenSquare2) Drag(c.thenSquare2, "Minuend Square");
        Drag("Rainbow", "Diffrence Square");
        t.Seconds(1);
        EXPECT_EQ(answers.rights + answers.wrongs, 0) << c.name;
        // The square rain left takes a picture: the board is full, and judged.
        Drag(c.lastSquare1, "Subtrahend Square");
        t.Seconds(1);
        if (c.thenSquare2)
            EXPECT_EQ(answers.wrongs, 1) << c.name << ": rain is off the board";
        else
            EXPECT_EQ(answers.rights, 1) << c.name;
        Leave();
    }
}

// A release during the half second in which a full, wrong board is judged does nothing. The drop
// tween used to let touches back in 0.1 s into that wait, so a release restarted the judging and
// the pictures stayed on squares whose lists were already empty, with no wrong answer.
TEST_F(MatchPoolStagesTest, A132ReleaseWhileAFullBoardIsJudgedChangesNothing) {
    testing::AnswerCounter answers;
    Make("132");
    const char* pictures[] = {"Sun Image",     "Rainbow Image",   "Umbrella Image",
                              "Bow Tie Image", "Snowflake Image", "Rain Image"};
    std::vector<Vec3> homes;
    for (const char* picture : pictures) homes.push_back(Find(picture).LocalPosition());
    Drag("Sun", "Subtrahend Square");
    Drag("Rain", "Minuend Square");
    Drag(At("Umbrella"), At("Diffrence Square"), 10);
    // 0.17 s into the judging: the drop tween is done; another picture is dragged and let go.
    Drag(At("Snowflake"), Canvas(Vec2(0, 100)), 2);
    t.Seconds(1);
    EXPECT_EQ(answers.wrongs, 1);
    for (size_t i = 0; i < homes.size(); ++i) {
        if (std::string(pictures[i]) == "Snowflake Image") continue;
        EXPECT_LT(glm::distance(Find(pictures[i]).LocalPosition(), homes[i]), 0.5f) << pictures[i];
    }
    // The board takes pictures again after the wrong answer.
    Drag("Rain", "Subtrahend Square");
    EXPECT_TRUE(Near(Find("Rain Image"), Find("Subtrahend Square")));
}

// A plain tap on a picture carries nothing anywhere: the release skips the drop, which used to
// shut the board for a moment as if a picture had been let go, so the next drag lost its start.
TEST_F(MatchPoolStagesTest, A132PlainTapLeavesTheBoardOpenToTheNextDrag) {
    Make("132");
    Object& sun = Find("Sun Image");
    const Vec2 start = Vec2(sun.WorldPosition());
    Tap("Sun");
    t.device.Press(0, At("Sun"));
    t.Frames(1);
    for (int step = 1; step <= 3; ++step) {
        t.device.Move(0, At("Sun") + Vec2(0, 40));
        t.Frames(1);
    }
    EXPECT_GT(glm::distance(Vec2(sun.WorldPosition()), start), 0.5f);
    t.device.Release(0, At("Sun"));
    t.Frames(10);
}

// ---- 131: the orange pyramid ----

// A plain tap of a second finger, in the frame in which an orange is let go on a hollow, used to
// restart the drop with the tap and lose the orange's move. A tap now drops nothing.
TEST_F(MatchPoolStagesTest, A131TapOfAnotherFingerKeepsTheDropOfAnOrange) {
    Make("131");
    Object& top = Find("Ans Orange 01");
    const Vec2 from = At("Ans Orange 01"), to = At("Dot Hollow 1"), tapped = At("Orange 05");
    t.device.Press(0, from);
    t.Frames(1);
    for (int step = 1; step <= 10; ++step) {
        t.device.Move(0, from + (to - from) * (step / 10.f));
        t.Frames(1);
    }
    t.device.Press(1, tapped);
    t.Frames(1);
    t.device.Release(0, to);
    t.device.Release(1, tapped);
    t.Frames(20);
    EXPECT_TRUE(Near(top, Find("Dot Hollow 1")));
    // That was a move: the top orange is placed for good and the next drops use the other two.
    Drag("Orange 04", "Dot Hollow 1");
    EXPECT_FALSE(Near(Find("Orange 04"), Find("Dot Hollow 1"))) << "the hollow is taken";
    auto* done = Find("Done Button").Get<Image>();
    Drag("Orange 04", "Dot Hollow 2");
    EXPECT_FALSE(done->RaycastTarget());
    Drag("Orange 05", "Dot Hollow 3");
    EXPECT_TRUE(done->RaycastTarget());
    EXPECT_EQ(done->GetColor(), palette::white);
}

// ---- 118: the jackpot ----

// Which taken matches pass: the six counted ones, whatever else is gone; five of them with
// others are wrong; a name holding 12 counts through its 2.
TEST_F(MatchPoolStagesTest, A118CountsTheSixNumberedMatchesAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<const char*> taken;
        const char* renameMatch1;  // a new name for "Match 1" before the taps
        bool right;
    };
    const std::vector<Case> cases = {
        {"the six",
         {"Match 2", "Match 3", "Match 6", "Match 8", "Match 14", "Match 17"},
         nullptr,
         true},
        {"the six and two tops",
         {"Match 1", "Match 2", "Match 3", "Match 6", "Match 7", "Match 8", "Match 14", "Match 17"},
         nullptr,
         true},
        {"five and a top",
         {"Match 1", "Match 2", "Match 3", "Match 6", "Match 8", "Match 14"},
         nullptr,
         false},
        {"five and a match named 12",
         {"Match 12", "Match 3", "Match 6", "Match 8", "Match 14", "Match 17"},
         "Match 12",
         true},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        Make("118");
        if (c.renameMatch1) Find("Match 1").SetName(c.renameMatch1);
        for (const char* match : c.taken) Tap(match);
        for (const char* match : c.taken) EXPECT_FALSE(Find(match).ActiveSelf()) << c.name;
        Tap("Spin");
        EXPECT_EQ(answers.rights, c.right ? 1 : 0) << c.name;
        EXPECT_EQ(answers.wrongs, c.right ? 0 : 1) << c.name;
        Leave();
    }
}

// For half a second after a wrong spin, taps on matches, Spin and Reset do nothing; then every
// match is back.
TEST_F(MatchPoolStagesTest, A118WrongSpinHoldsTheMachineForHalfASecond) {
    testing::AnswerCounter answers;
    Make("118");
    Tap("Match 4");
    Tap("Spin");
    EXPECT_EQ(answers.wrongs, 1);
    Tap("Match 2");
    Tap("Spin");
    EXPECT_TRUE(Find("Match 2").ActiveSelf());
    EXPECT_FALSE(Find("Match 4").ActiveSelf());
    EXPECT_EQ(answers.wrongs, 1);
    t.Seconds(0.5);
    EXPECT_TRUE(Find("Match 4").ActiveSelf());
}

// ---- 120: the pool table ----

// The pool table in the real game, whose play screen gives the canvas points that the overlay's
// drag measures.
struct PoolTablePlay : testing::PlayRig {
    void SetUp() override { Start("120"); }
    // The finger to a canvas point, and a few frames for its drag to arrive.
    void MoveTo(float x, float y = -300) {
        ASSERT_EQ(Play(fmt::format("move 0 {} {} 0.05\nwait 0.1", x, y)), "");
    }
};

// The overlay stays put within 200 units of the press, dims once past them and then follows the
// finger, also back towards the press; a second finger cannot take it over; Retry undims it.
TEST_F(PoolTablePlay, OverlayMovesOnlyPastTwoHundredUnitsAndRetryPutsItBack) {
    ASSERT_EQ(Play("tap \"Red Ball\"\nwait 1.5"), "");
    Object& overlay = Named("Fail Overlay");
    ASSERT_TRUE(overlay.ActiveInHierarchy());
    auto* cross = Named("Fail Cross").Get<Image>();
    const Color bright = cross->GetColor();
    ASSERT_EQ(Play("press 0 -300 -300\nwait 0.05"), "");
    MoveTo(-250);
    MoveTo(-120);
    EXPECT_EQ(overlay.LocalPosition(), Vec3(0));
    EXPECT_EQ(cross->GetColor(), bright);
    MoveTo(-50);  // 250 units out: dimmed, and from here on carried
    EXPECT_EQ(cross->GetColor(), bright * 0.5f);
    const float dimmedAt = overlay.LocalPosition().x;
    MoveTo(150);
    MoveTo(350);
    const float carried = overlay.LocalPosition().x;
    EXPECT_NEAR(carried, dimmedAt + 400, 2);
    MoveTo(250);
    EXPECT_NEAR(overlay.LocalPosition().x, carried - 100, 2);
    EXPECT_EQ(cross->GetColor(), bright * 0.5f) << "dimmed once";
    // A second finger on the overlay moves nothing while the first is down.
    ASSERT_EQ(
        Play("press 1 300 100\nwait 0.05\nmove 1 300 -250 0.05\nwait 0.1\nmove 1 300 -400 0.05\n"
             "wait 0.1"),
        "");
    EXPECT_NEAR(overlay.LocalPosition().y, 0, 0.01f);
    ASSERT_EQ(Play("release 1\nrelease 0\nwait 0.1\ntap \"Retry\"\nwait 0.5"), "");
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(overlay.LocalPosition(), Vec3(0));
    EXPECT_EQ(cross->GetColor(), bright);
    EXPECT_TRUE(Named("Red Ball").ActiveInHierarchy());
}

// ---- Leaving in the middle of something ----

// Delayed calls and tween completions belong to the stage's objects: a stage left during one
// runs none of it afterwards, on nothing, and the next stage plays as if it never was.
TEST_F(MatchPoolStagesTest, WorkLeftRunningDiesWithItsStage) {
    struct Case {
        const char* sku;
        std::function<void(MatchPoolStagesTest&)> start, check;
    };
    const Case cases[] = {
        {"118",  // the reset half a second after a wrong spin
         [](MatchPoolStagesTest& s) { s.Tap("Spin"); },
         [](MatchPoolStagesTest& s) {
             s.Tap("Match 1");
             s.t.Seconds(1);
             EXPECT_FALSE(s.Find("Match 1").ActiveSelf());
         }},
        {"120",  // the retry's reset after its press
         [](MatchPoolStagesTest& s) {
             s.Tap("Red Ball");
             s.t.Seconds(1.5);
             s.Tap("Retry");
         },
         [](MatchPoolStagesTest& s) {
             s.Tap("Blue Ball");
             s.t.Seconds(1.5);
             EXPECT_TRUE(s.Find("Fail Overlay").ActiveSelf());
         }},
        {"132",  // the drop tween of the third picture, and the judging after it
         [](MatchPoolStagesTest& s) {
             s.Drag("Sun", "Subtrahend Square");
             s.Drag("Rain", "Minuend Square");
             s.Drag(s.At("Umbrella"), s.At("Diffrence Square"), 1);
         },
         [](MatchPoolStagesTest& s) {
             s.Drag("Sun", "Subtrahend Square");
             EXPECT_TRUE(s.Near(s.Find("Sun Image"), s.Find("Subtrahend Square")));
         }},
    };
    for (const Case& c : cases) {
        testing::AnswerCounter answers;
        Make(c.sku);
        c.start(*this);
        const int wrongs = answers.wrongs;
        Leave();
        EXPECT_EQ(t.world.Tweens().Count(), 0u) << c.sku;
        Make(c.sku);
        t.Seconds(1);
        c.check(*this);
        EXPECT_EQ(answers.wrongs, wrongs) << c.sku;
        EXPECT_EQ(answers.rights, 0) << c.sku;
        Leave();
    }
}

}  // namespace
}  // namespace wimbly
