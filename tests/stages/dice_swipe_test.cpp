#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../GameData.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "panels/SolutionStagePanel.h"

// The dice, copy-and-paste, swipe-arrow and thumb-fight stages (119, 121, 123, 124, 126) on their
// real templates and texts, driven through the fingers and the accelerometer of a test world.
// The scripts solve them; these hold the thresholds, the rolls by count, the clock's last tenth
// of a second, the loops of the panels 119, 121 and 126, and what happens when a stage is left
// while a wait of its own is under way.

namespace wimbly {
namespace {

using testing::AnswerCounter;
using testing::TestWorld;

struct DiceSwipeTest : testing::GameRig {
    AnswerCounter answers;

    Object& Find(BaseStage& stage, const char* name) {
        Object* found = stage.GetObject().FindDeep(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    static Vec2 At(Vec2 canvas) { return TestWorld::Screen(canvas); }
    void Press(Vec2 canvas) {
        t.device.Press(0, At(canvas));
        t.Frames(1);
    }
    void Release(Vec2 canvas) {
        t.device.Release(0, At(canvas));
        t.Frames(1);
    }
    // A finger from one canvas point to another, a frame a step.
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            t.device.Move(0, At(from + (to - from) * (float(i) / float(steps))));
            t.Frames(1);
        }
        Release(to);
    }
    void Tap(Vec2 canvas) {
        Press(canvas);
        Release(canvas);
    }
    // One frame of shaking at `g`, then the phone held upright again until the roll is over.
    void Shake(float g) {
        t.device.acceleration = Vec3(g, 0, 0);
        t.Frames(1);
        t.device.acceleration = Vec3(0, -1, 0);
        t.Seconds(1.1);
    }
    static std::string Face(const Object& die) {
        const std::string& name = die.Get<Image>()->PictureName();
        return name.substr(name.rfind('/') + 1);
    }
    static Vec2 CanvasOf(const Object& object) {
        return Vec2(object.WorldPosition()) * Canvas::kUnitsPerWorldUnit;
    }
    void Leave(BaseStage& stage) {
        stage.EndStage();
        t.world.Destroy(*stage.GetObject().Parent());
        t.Frames(1);
    }
};

// Both dice stages roll only above their threshold, and deal by the count of rolls mod 3: five
// and six, six and five, a double six, then five and six again. A shake during a roll is not
// counted.
TEST_F(DiceSwipeTest, TheDiceRollAboveTheThresholdAndGoByTheCountOfRolls) {
    for (const auto& [sku, threshold] : {std::pair{"121", 2.5f}, std::pair{"126", 2.0f}}) {
        SCOPED_TRACE(sku);
        BaseStage* stage = MakeStage(sku);
        ASSERT_TRUE(stage);
        Object& left = Find(*stage, "Left Die");
        Object& right = Find(*stage, "Right Die");
        const std::string leftAtStart = Face(left), rightAtStart = Face(right);
        Shake(threshold);
        EXPECT_EQ(Face(left), leftAtStart);
        EXPECT_EQ(Face(right), rightAtStart);
        const std::pair<const char*, const char*> rolls[] = {
            {"121-Dice6Point", "121-Dice5Point"},
            {"121-Dice5Point", "121-Dice6Point"},
            {"121-Dice6Point", "121-Dice6Point"},
            {"121-Dice6Point", "121-Dice5Point"},
        };
        for (const auto& [leftFace, rightFace] : rolls) {
            Shake(threshold + 0.01f);
            EXPECT_EQ(Face(left), leftFace);
            EXPECT_EQ(Face(right), rightFace);
            EXPECT_NEAR(left.Rotation(), 0, 0.01);
        }
        // Two shakes within one roll make one roll: the count goes on from five and six.
        t.device.acceleration = Vec3(3, 0, 0);
        t.Seconds(0.5);
        t.device.acceleration = Vec3(0, -1, 0);
        t.Seconds(1);
        EXPECT_EQ(Face(left), "121-Dice5Point");
        EXPECT_EQ(answers.rights + answers.wrongs, 0);
        Leave(*stage);
    }
}

// 121: the left die stays on the stack while the finger is within 100 units of the middle of the
// screen; past that it follows, shows the third die and ends a roll at once. Done passes with the
// third die out and the double six dealt, also while that roll still plays.
TEST_F(DiceSwipeTest, TheThirdDieShowsOnceTheLeftDieIsDraggedOffAndDonePassesMidRoll) {
    BaseStage* stage = MakeStage("121");
    ASSERT_TRUE(stage);
    Object& left = Find(*stage, "Left Die");
    Object& third = Find(*stage, "Third Die");
    const Vec2 start = CanvasOf(left);
    Drag(Vec2(-70, 0), Vec2(-95, 20));
    EXPECT_EQ(CanvasOf(left), start);
    EXPECT_FALSE(third.ActiveSelf());

    // Done with the third die hidden is wrong, even on a double six.
    Shake(3);
    Shake(3);
    Shake(3);
    Tap(CanvasOf(Find(*stage, "Done")));
    EXPECT_EQ(answers.wrongs, 1);

    // A fourth roll spoils the pair; dragging during it ends the roll, and the dice stand upright.
    t.device.acceleration = Vec3(3, 0, 0);
    t.Frames(1);
    t.device.acceleration = Vec3(0, -1, 0);
    t.Seconds(0.1);
    Drag(Vec2(-70, 0), Vec2(-400, -300));
    EXPECT_TRUE(third.ActiveSelf());
    EXPECT_NEAR(CanvasOf(left).x, -400, 1);
    EXPECT_EQ(left.Rotation(), 0);
    EXPECT_EQ(Find(*stage, "Right Die").Rotation(), 0);
    t.Seconds(1);
    Tap(CanvasOf(Find(*stage, "Done")));
    EXPECT_EQ(answers.wrongs, 2);

    // The next two rolls: five and six, then the double six. Done during that roll passes.
    Shake(3);
    t.device.acceleration = Vec3(3, 0, 0);
    t.Frames(1);
    t.device.acceleration = Vec3(0, -1, 0);
    t.Seconds(0.3);
    Tap(CanvasOf(Find(*stage, "Done")));
    EXPECT_EQ(answers.rights, 1);
    EXPECT_TRUE(stage->IsGameOver());
}

// 126: a long press opens a menu only where it may (a six before Copy, the table after it) and
// only after a full second; a later roll spoils the pair even with the copy on the table.
TEST_F(DiceSwipeTest, TheCopyMenuOpensOnlyOnASixAndPasteOnlyAfterCopy) {
    BaseStage* stage = MakeStage("126");
    ASSERT_TRUE(stage);
    Object& menu = Find(*stage, "Options");
    Object& left = Find(*stage, "Left Die");
    Object& right = Find(*stage, "Right Die");
    const Vec2 table(0, -230);
    auto hold = [&](Vec2 at, double seconds) {
        Press(at);
        t.Seconds(seconds);
        Release(at);
    };
    hold(table, 1.2);  // before Copy, the table offers nothing
    EXPECT_FALSE(menu.ActiveSelf());
    Shake(3);  // left six, right five
    hold(CanvasOf(right), 1.2);
    EXPECT_FALSE(menu.ActiveSelf());
    hold(CanvasOf(left), 0.9);
    EXPECT_FALSE(menu.ActiveSelf());
    hold(CanvasOf(left), 1.1);
    ASSERT_TRUE(menu.ActiveSelf());
    EXPECT_TRUE(Find(*stage, "Copy Button Image").ActiveSelf());
    EXPECT_FALSE(Find(*stage, "Paste Button Image").ActiveSelf());
    EXPECT_NEAR(CanvasOf(menu).y, CanvasOf(left).y + 250, 2);
    Tap(CanvasOf(Find(*stage, "Copy Button Image")));
    t.Seconds(0.2);
    EXPECT_FALSE(menu.ActiveSelf());
    hold(CanvasOf(left), 1.2);  // after Copy, a six offers nothing more
    EXPECT_FALSE(menu.ActiveSelf());
    hold(table, 1.2);
    ASSERT_TRUE(menu.ActiveSelf());
    EXPECT_TRUE(Find(*stage, "Paste Button Image").ActiveSelf());
    Tap(CanvasOf(Find(*stage, "Paste Button Image")));
    Object& pasted = Find(*stage, "Pasted Die");
    EXPECT_TRUE(pasted.ActiveSelf());
    EXPECT_NEAR(CanvasOf(pasted).x, table.x, 2);
    EXPECT_NEAR(CanvasOf(pasted).y, table.y, 2);
    t.Seconds(0.2);
    Shake(3);
    Shake(3);  // the double six
    Shake(3);  // spoilt again
    Tap(CanvasOf(Find(*stage, "Done")));
    EXPECT_EQ(answers.wrongs, 1);
    Shake(3);
    Shake(3);
    Tap(CanvasOf(Find(*stage, "Done")));
    EXPECT_EQ(answers.rights, 1);
}

// 119: a donut carried 150 units or less is no answer, more is wrong on release even when brought
// back, and it goes home; an outline held before Copy does nothing, and Copy survives the wrong.
TEST_F(DiceSwipeTest, ADonutCarriedOffIsWrongAndTheCopySurvivesIt) {
    BaseStage* stage = MakeStage("119");
    ASSERT_TRUE(stage);
    Object& donut = Find(*stage, "Donut Left Image");
    Object& outline = Find(*stage, "Right Dotted Line Image");
    Object& menu = Find(*stage, "Options");
    const Vec2 home = CanvasOf(donut);
    Drag(home, home + Vec2(140, 40));
    EXPECT_EQ(answers.wrongs, 0);
    EXPECT_EQ(CanvasOf(donut), home);
    Drag(home, home + Vec2(0, 160));
    t.Frames(1);
    EXPECT_EQ(answers.wrongs, 1);
    EXPECT_EQ(CanvasOf(donut), home);
    Press(home);
    t.Seconds(0.3);
    t.device.Move(0, At(home + Vec2(200, 0)));
    t.Frames(2);
    t.device.Move(0, At(home));
    t.Frames(2);
    Release(home);
    EXPECT_EQ(answers.wrongs, 2);
    EXPECT_EQ(CanvasOf(donut), home);
    EXPECT_FALSE(menu.ActiveSelf());  // the carrying stopped the long press

    Press(CanvasOf(outline));
    t.Seconds(1.2);
    Release(CanvasOf(outline));
    EXPECT_FALSE(menu.ActiveSelf());
    Press(home);
    t.Seconds(1.1);
    Release(home);
    ASSERT_TRUE(menu.ActiveSelf());
    Tap(CanvasOf(Find(*stage, "Copy Button Image")));
    t.Seconds(0.2);
    Drag(home, home + Vec2(0, 300));
    t.Frames(1);
    EXPECT_EQ(answers.wrongs, 3);
    Press(CanvasOf(outline));
    t.Seconds(1.1);
    Release(CanvasOf(outline));
    ASSERT_TRUE(menu.ActiveSelf());
    EXPECT_TRUE(Find(*stage, "Paste Button Image").ActiveSelf());
    Tap(CanvasOf(Find(*stage, "Paste Button Image")));
    t.Seconds(0.2);
    EXPECT_EQ(answers.rights, 1);
}

// 123's clock shows the hundredths of what is left in two digits all the way down: "05" at 50 ms,
// never the one digit a cut of three characters leaves below 100 ms; at 0 both texts read "0".
TEST_F(DiceSwipeTest, TheClockShowsTwoDigitsOfHundredthsBelowATenthOfASecond) {
    BaseStage* stage = MakeStage("123");
    ASSERT_TRUE(stage);
    const Text* seconds = Find(*stage, "Seconds").Get<Text>();
    const Text* hundredths = Find(*stage, "Hundredths").Get<Text>();
    t.Seconds(1);
    std::vector<std::string> lastTenth;
    for (int frame = 0; frame < 16 * 60 && answers.wrongs == 0; ++frame) {
        t.Frames(1);
        const std::string shown = hundredths->GetText();
        if (answers.wrongs > 0 || shown == "0") break;
        EXPECT_EQ(shown.size(), 2u) << seconds->GetText() << "." << shown;
        if (seconds->GetText() == "0" && shown[0] == '0') lastTenth.push_back(shown);
    }
    EXPECT_EQ(answers.wrongs, 1);
    EXPECT_GE(lastTenth.size(), 5u);
    EXPECT_EQ(seconds->GetText(), "0");
    EXPECT_EQ(hundredths->GetText(), "0");
}

// 123: a swipe shorter than 100 pixels or steeper than level does nothing; one begun while a
// round is being presented is measured from the start of the one before.
TEST_F(DiceSwipeTest, ShortAndSteepSwipesAreIgnoredAndOnesBegunDuringAPresentationCountFromBefore) {
    BaseStage* stage = MakeStage("123");
    ASSERT_TRUE(stage);
    t.Seconds(0.6);
    const Vec2 mid(0, -20);
    Drag(mid, mid + Vec2(110, 0));    // about 93 pixels: too short
    Drag(mid, mid + Vec2(200, 260));  // steeper than level
    EXPECT_EQ(answers.wrongs, 0);
    EXPECT_EQ(Find(*stage, "Question").Get<Text>()->Term(), "Stage123_QuestionText1");
    // Round one wants a swipe to the right; the next round is presented at once. A finger put
    // down then, at the right, and swiped a little further right, ends 300 units right of the
    // last start: a swipe to the right whatever it looked like.
    Drag(mid, mid + Vec2(300, 0), 6);
    Press(mid + Vec2(300, 0));
    t.Seconds(0.5);
    t.device.Move(0, At(mid + Vec2(300, 5)));
    t.Frames(1);
    const std::string term = Find(*stage, "Question").Get<Text>()->Term();
    const bool wantsRight = Find(*stage, "Arrow").Rotation() == 0
                                ? term == "Stage123_QuestionText1"
                                : term == "Stage123_QuestionText2";
    Release(mid + Vec2(300, 5));
    // Measured from where this finger came down it would be no swipe at all: the round would
    // stand, neither passed nor wrong.
    if (wantsRight) {
        EXPECT_FALSE(Find(*stage, "Question").ActiveSelf());
        EXPECT_EQ(answers.wrongs, 0);
    } else {
        EXPECT_EQ(answers.wrongs, 1);
    }
}

// 124: Fight without a drag loses; a thumb pressed down past 35 degrees wins, even once it has
// sprung back, for the flag of the last drag survives the roll-back. The press stops at 66.7.
TEST_F(DiceSwipeTest, ThePressedThumbWinsAfterItSprangBack) {
    BaseStage* stage = MakeStage("124");
    ASSERT_TRUE(stage);
    const Vec2 fight = CanvasOf(Find(*stage, "Fight"));
    Tap(fight);
    t.Seconds(1);
    EXPECT_EQ(answers.wrongs, 1);
    EXPECT_EQ(answers.rights, 0);
    // The wrong's reset never runs under the counter: a new stage for the rest.
    Leave(*stage);
    stage = MakeStage("124");
    Object& mine = Find(*stage, "Your Thumb");
    const Vec2 at = CanvasOf(mine) + Vec2(0, 60);
    Drag(at, at + Vec2(-300, 0), 90);
    EXPECT_NEAR(mine.Rotation(), 66.7, 1.5);
    t.Seconds(1);
    EXPECT_LT(mine.Rotation(), 0);
    Tap(CanvasOf(Find(*stage, "Fight")));
    t.Seconds(1);
    EXPECT_EQ(answers.rights, 1);
}

// The panels' loops. The phone of 121 and 126 bobs exactly five times and settles at 0 with the
// left die turned to six; 119's one button reads COPY for the first long press and PASTE for the
// second; 126's menu comes up the second time at (-117, -77) without its copy button. Each
// ResetValue puts these back, and the next pass starts over.
TEST_F(DiceSwipeTest, ThePanelsShakeFiveTimesRelabelTheMenuAndLoopBack) {
    auto open = [this](const std::string& sku) -> Object* {
        std::string error;
        Object* panel =
            templates->Instantiate("Prefabs/SolutionScene/SolutionPanel" + sku, nullptr, &error);
        EXPECT_TRUE(panel) << error;
        if (panel) panel->Get<SolutionStagePanel>()->PlaySolutionAnimation();
        return panel;
    };
    // Frames until `holds`, for at most 12 s.
    auto until = [this](const std::function<bool()>& holds) {
        for (int frame = 0; frame < 12 * 60 && !holds(); ++frame) t.Frames(1);
        return holds();
    };
    auto local = [](const Object* object) { return Vec2(object->LocalPosition()); };

    for (const std::string sku : {"121", "126"}) {
        SCOPED_TRACE(sku);
        Object* panel = open(sku);
        ASSERT_TRUE(panel);
        Object* phone = panel->FindDeep("m_phoneGroup");
        Object* die =
            panel->FindDeep(sku == "121" ? "m_leftDiceImage" : "m_leftDiceInPhoneGroupImage");
        Object* hand = panel->FindDeep("m_handImage");
        Object* arrow = panel->FindDeep("m_arrowImage");
        int troughs = 0;
        float lowest = 0, highest = 0, last = 0;
        bool falling = false;
        while (!hand->ActiveSelf() && troughs < 9) {
            t.Frames(1);
            const float y = phone->LocalPosition().y;
            if (y < last) falling = true;
            if (y > last && falling) {
                ++troughs;
                falling = false;
            }
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            last = y;
        }
        EXPECT_EQ(troughs, 5);
        EXPECT_NEAR(lowest, -31, 0.01);
        EXPECT_NEAR(highest, 29, 0.01);
        EXPECT_NEAR(phone->LocalPosition().y, 0, 0.01);
        EXPECT_EQ(Face(*die), "121-Dice6Point");
        if (sku == "121") {
            Object* hidden = panel->FindDeep("m_hideDiceImage");
            EXPECT_TRUE(until([&] { return glm::length(local(hidden) - Vec2(0, -111)) < 0.01f; }));
            EXPECT_TRUE(until([&] { return Face(*die) == "121-Dice5Point"; }));
            EXPECT_EQ(local(hidden), Vec2(-60, 0));
            EXPECT_EQ(local(hand), Vec2(-368, -160));
            EXPECT_FALSE(arrow->ActiveSelf());
            EXPECT_TRUE(until([&] { return arrow->ActiveSelf(); }));
        } else {
            Object* menu = panel->FindDeep("m_optionGroup");
            Object* copy = menu->Find("Button Copy Image");
            ASSERT_TRUE(until([&] { return menu->ActiveSelf(); }));
            EXPECT_TRUE(copy->ActiveSelf());
            EXPECT_TRUE(until([&] { return !menu->ActiveSelf(); }));
            ASSERT_TRUE(until([&] { return menu->ActiveSelf(); }));
            EXPECT_EQ(local(menu), Vec2(-117, -77));
            EXPECT_FALSE(copy->ActiveSelf());
            ASSERT_TRUE(until([&] { return phone->ActiveSelf(); }));
            EXPECT_FALSE(menu->ActiveSelf());
            EXPECT_EQ(local(menu), Vec2(-338, 46));
            EXPECT_TRUE(copy->ActiveSelf());
            EXPECT_FALSE(panel->FindDeep("m_dicesGroup")->ActiveSelf());
            EXPECT_FALSE(panel->FindDeep("m_hideDiceImage")->ActiveSelf());
            EXPECT_EQ(Face(*die), "121-Dice5Point");
        }
        t.world.Destroy(*panel);
        t.Frames(1);
    }

    Object* panel = open("119");
    ASSERT_TRUE(panel);
    Object* menu = panel->FindDeep("m_optionGroup");
    Object* donut = panel->FindDeep("m_rightDonutImage");
    const Text* label = panel->FindDeep("m_buttonText")->Get<Text>();
    const Text* pressed = panel->FindDeep("m_buttonPressText")->Get<Text>();
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(until([&] { return menu->ActiveSelf(); }));
        EXPECT_EQ(label->GetText(), "COPY");
        EXPECT_EQ(pressed->GetText(), "COPY");
        EXPECT_TRUE(until([&] { return !menu->ActiveSelf(); }));
        ASSERT_TRUE(until([&] { return menu->ActiveSelf(); }));
        EXPECT_EQ(local(menu), Vec2(322, 51.2f));
        EXPECT_EQ(label->GetText(), "PASTE");
        EXPECT_EQ(pressed->GetText(), "PASTE");
        ASSERT_TRUE(until([&] { return donut->ActiveSelf(); }));
        EXPECT_FALSE(panel->FindDeep("m_dottedLineImage")->ActiveSelf());
        ASSERT_TRUE(until([&] { return !donut->ActiveSelf(); }));
        EXPECT_FALSE(menu->ActiveSelf());
        EXPECT_EQ(local(menu), Vec2(-81.2f, 51.2f));
        EXPECT_EQ(local(panel->FindDeep("m_handGroup")), Vec2(-167, -216));
        EXPECT_EQ(label->GetText(), "COPY");
        EXPECT_EQ(pressed->GetText(), "COPY");
    }
    t.world.Destroy(*panel);
    t.Frames(1);
}

// Left while a wait of its own is under way (a long press, the menu's press, a roll, a fight, a
// round being presented, the clock), a stage answers nothing afterwards, neither for itself nor
// for the stage that follows it.
TEST_F(DiceSwipeTest, LeavingDuringAWaitAnswersNothingForTheNextStage) {
    struct Case {
        const char* sku;
        std::function<void(DiceSwipeTest&, BaseStage&)> begin;
    };
    const Case cases[] = {
        {"119",
         [](DiceSwipeTest& test, BaseStage& stage) {
             const Vec2 home = test.CanvasOf(test.Find(stage, "Donut Left Image"));
             test.Press(home);
             test.t.Seconds(1.1);
             test.Release(home);
             test.Tap(test.CanvasOf(test.Find(stage, "Copy Button Image")));
             test.t.Seconds(0.2);
             const Vec2 outline = test.CanvasOf(test.Find(stage, "Right Dotted Line Image"));
             test.Press(outline);
             test.t.Seconds(1.1);
             test.Release(outline);
             test.Press(test.CanvasOf(test.Find(stage, "Paste Button Image")));
         }},
        {"126",
         [](DiceSwipeTest& test, BaseStage& stage) {
             test.Shake(3);
             test.t.device.Press(0, test.At(test.CanvasOf(test.Find(stage, "Left Die"))));
             test.t.Seconds(0.5);
         }},
        {"121",
         [](DiceSwipeTest& test, BaseStage&) {
             test.t.device.acceleration = Vec3(3, 0, 0);
             test.t.Frames(1);
             test.t.device.acceleration = Vec3(0, -1, 0);
         }},
        {"124", [](DiceSwipeTest& test,
                   BaseStage& stage) { test.Tap(test.CanvasOf(test.Find(stage, "Fight"))); }},
        {"123", [](DiceSwipeTest& test, BaseStage&) { test.t.Seconds(0.2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sku);
        BaseStage* stage = MakeStage(c.sku);
        ASSERT_TRUE(stage);
        c.begin(*this, *stage);
        const int rights = answers.rights, wrongs = answers.wrongs;
        Leave(*stage);
        t.device.Release(0, Vec2(540, 960));
        BaseStage* next = MakeStage("121");
        ASSERT_TRUE(next);
        t.Seconds(20);
        EXPECT_EQ(answers.rights, rights);
        EXPECT_EQ(answers.wrongs, wrongs);
        Leave(*next);
    }
}

}  // namespace
}  // namespace wimbly
