#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAnimation.h"
#include "game/BaseStage.h"
#include "panels/SolutionStagePanel.h"

// The bats (108), the pumpkins (112), the little monster (117) and the nail (122) on their real
// templates, held and shaken through the fake device. The scripts solve them; these hold the
// edges of their thresholds, and that what a stage leaves running when it goes (a shake, a tap
// bounce, a pass or a wrong answer on its way) neither breaks nor answers afterwards.

namespace wimbly {
namespace {

struct ShakeTiltStages : testing::GameRig {
    testing::AnswerCounter answers;

    void Tilt(Vec3 reading) { t.device.acceleration = reading; }
    // Holds a reading for some frames, then comes back to the phone held upright.
    void Hold(Vec3 reading, int frames) {
        Tilt(reading);
        t.Frames(frames);
        Tilt(Vec3(0, -1, 0));
    }
    void Press(int finger, const Object& object) { t.device.Press(finger, ScreenAt(object)); }
    void Release(int finger, const Object& object) { t.device.Release(finger, ScreenAt(object)); }
    void Tap(const Object& object) {
        Press(0, object);
        Release(0, object);
        t.Frames(2);
    }
    static Object& Find(const BaseStage& stage, const char* name) {
        Object* found = stage.GetObject().FindDeep(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    static bool Shown(const BaseStage& stage, const char* name) {
        return Find(stage, name).ActiveInHierarchy();
    }
    // Leaves the stage the hard way: its canvas goes, with no EndStage first.
    void Leave(BaseStage* stage) {
        t.world.Destroy(*stage->GetObject().Parent());
        t.Frames(1);
    }
    int Reactions() {
        int count = 0;
        for (const char* name : {"ItemReaction_Bat 2", "ItemReaction_Big Pumpkin",
                                 "ItemReaction_Little Pumpkin", "ItemReaction_Monster Eye"})
            if (t.world.Find(name)) ++count;
        return count;
    }
    // The pitch of Stage117, 0 to 360 degrees about the phone's x axis, as a reading.
    static Vec3 Pitched(float degrees) {
        const float a = (degrees - 180) * std::numbers::pi_v<float> / 180;
        return Vec3(0, std::cos(a), std::sin(a));
    }
};

TEST_F(ShakeTiltStages, EveryTemplateAndPanelLoadsInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* sku : {"108", "112", "117"}) ExpectStageAndPanelLoad(sku, language);
        ExpectLoads("Prefabs/Stages/Stage122", language);
    }
    t.Frames(1);
}

// Shaking upright never counts, until the phone has once read y above 0.2: from then on every
// strong frame counts, upright or not, and the time adds up across pauses in the shaking. A
// reading of exactly 1.5 g is strong; the bats drop only past 0.4 s of it, then pass 1.5 s on.
TEST_F(ShakeTiltStages, BatsCountStrongFramesOnceThePhoneHasBeenOver) {
    BaseStage* stage = MakeStage("108");
    ASSERT_TRUE(stage);
    Object& bat1 = Find(*stage, "Bat 1");
    const float startY = bat1.AnchoredPosition().y;
    Hold(Vec3(1.2f, -1.6f, 0), 120);
    t.Seconds(2);
    EXPECT_FALSE(Shown(*stage, "Bat 1 Eyes") && Shown(*stage, "Bat 3 Eyes"));
    EXPECT_EQ(answers.rights, 0);

    Hold(Vec3(0, 0.3f, -0.95f), 1);  // over for a moment, gently
    Hold(Vec3(0, -1.5f, 0), 20);     // upright again, 1/3 s of exactly 1.5 g
    t.Seconds(1);
    Hold(Vec3(0.9f, -1.25f, 0), 3);  // 23 frames in all: still short of 0.4 s
    t.Seconds(1);
    EXPECT_EQ(bat1.AnchoredPosition().y, startY);
    Hold(Vec3(0.9f, -1.25f, 0), 2);
    t.Seconds(0.6);
    EXPECT_TRUE(Shown(*stage, "Bat 1 Eyes"));
    EXPECT_TRUE(Shown(*stage, "Bat 3 Eyes"));
    EXPECT_FALSE(Shown(*stage, "Bat 2 Peek"));
    EXPECT_EQ(Find(*stage, "Bat 1 Pupils").LocalPosition().x, 0);
    EXPECT_EQ(answers.rights, 0);
    t.Seconds(1.1);
    EXPECT_EQ(answers.rights, 1);
    EXPECT_FLOAT_EQ(bat1.AnchoredPosition().y, 1157);
    EXPECT_EQ(Find(*stage, "Bat 2").AnchoredPosition().y, startY);

    // The sleeper left behind takes taps without complaint now.
    Tap(Find(*stage, "Bat 2"));
    EXPECT_EQ(answers.wrongs, 0);
}

// Exactly 2.5 g is not a shake. A shake gives its result only once the phone has settled to 1 g
// or less, with or without the finger then: lifted before, both pumpkins reel (wrong).
TEST_F(ShakeTiltStages, PumpkinsJudgeTheHoldOnceThePhoneHasSettled) {
    BaseStage* stage = MakeStage("112");
    ASSERT_TRUE(stage);
    Hold(Vec3(0, -2.5f, 0), 60);
    t.Seconds(2);
    EXPECT_FALSE(Shown(*stage, "Big Pumpkin Stars"));
    EXPECT_FALSE(Shown(*stage, "Little Pumpkin Stars"));

    Object& big = Find(*stage, "Big Pumpkin");
    Press(0, big);
    Tilt(Vec3(2, -2, 0));
    t.Frames(20);
    Tilt(Vec3(0, -1.2f, 0));  // still moving
    t.Frames(10);
    EXPECT_FALSE(Shown(*stage, "Little Pumpkin Stars"));
    Release(0, big);
    t.Frames(2);
    Tilt(Vec3(0, -1, 0));
    t.Frames(2);
    EXPECT_TRUE(Shown(*stage, "Big Pumpkin Stars") || Shown(*stage, "Dizzy2ImageLeft"));
    t.Seconds(1.2);
    EXPECT_EQ(answers.wrongs, 1);
    EXPECT_EQ(answers.rights, 0);

    // Held through the settling, only the little one reels, and the pass follows 2.5 s on.
    stage = MakeStage("112");
    Object& steady = Find(*stage, "Big Pumpkin");
    Press(0, steady);
    Hold(Vec3(2, -2, 0), 20);
    t.Frames(2);
    Release(0, steady);
    t.Frames(2);
    EXPECT_FALSE(Shown(*stage, "Big Pumpkin Stars") || Shown(*stage, "Dizzy2ImageLeft"));
    EXPECT_TRUE(Shown(*stage, "Little Pumpkin Stars") || Shown(*stage, "Dizzy2ImageRight"));
    EXPECT_TRUE(ZuAnimation::Instance()->IsShaking(&Find(*stage, "Little Pumpkin")));
    t.Seconds(2.3);
    EXPECT_EQ(answers.rights, 0);
    t.Seconds(0.3);
    EXPECT_EQ(answers.rights, 1);
    EXPECT_EQ(answers.wrongs, 1);
}

// A finger on the monster counts on for 2 s after it lifts, and a new touch in that time starts
// the count again. With it, a pitch just inside 330 shuts the eye; just past it, the hint shows
// and the eye stays open. The pass waits for the phone to come back to 30..90 degrees.
TEST_F(ShakeTiltStages, TheMonsterSleepsWithAFingerOnItAndThePhoneOverTheFace) {
    struct Case {
        const char* what;
        float liftedFor;  // seconds between the finger's lift and the tilt
        bool touchAgain;  // a second touch 1.5 s after the lift, lifted at once
        float pitch;
        bool sleeps;
    } cases[] = {
        {"lifted 1.5 s ago", 1.5f, false, 300, true},
        {"lifted 2.5 s ago", 2.5f, false, 300, false},
        {"touched again within the 2 s", 3, true, 300, true},
        {"tipped just inside", 0, false, 329.5f, true},
        {"tipped not quite far enough", 0, false, 331, false},
        {"lying face up is no bed", 0, false, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tilt(Pitched(45));
        BaseStage* stage = MakeStage("117");
        ASSERT_TRUE(stage);
        Object& monster = Find(*stage, "Little Monster");
        Press(0, Find(*stage, "Monster Eye"));
        t.Frames(2);
        Release(0, Find(*stage, "Monster Eye"));
        t.Frames(1);
        if (c.touchAgain) {
            t.Seconds(1.5);
            Tap(monster);
            t.Seconds(c.liftedFor - 1.5);
        } else {
            t.Seconds(c.liftedFor);
        }
        Tilt(Pitched(c.pitch));
        t.Frames(3);
        EXPECT_EQ(!Shown(*stage, "Monster Eye"), c.sleeps);
        if (c.pitch > 330) {
            t.Seconds(0.6);
            EXPECT_GT(Find(*stage, "m_showAlertText").Get<Text>()->Alpha(), 0.9f);
        }
        t.Seconds(1);
        EXPECT_EQ(answers.rights, 0);
        Tilt(Pitched(60));
        t.Frames(5);
        EXPECT_EQ(answers.rights, c.sleeps ? 1 : 0);
        answers.rights = 0;
        Leave(stage);
    }
}

// The hammer: a second blow while the first one's 0.1 s runs is nothing; the next one breaks the
// hammer. A phone turned over before the opening has ended is taken once it has (0.8 s), and the
// blocks drive the nail home 1.8 s later.
TEST_F(ShakeTiltStages, TheNailTakesOneBlowAndTheBlocksDriveItHome) {
    BaseStage* stage = MakeStage("122");
    ASSERT_TRUE(stage);
    t.Seconds(1);
    Object& hammer = Find(*stage, "Hammer Group");
    Object& nail = Find(*stage, "Nail");
    EXPECT_FLOAT_EQ(nail.LocalPosition().y, 295);
    // Drags from the hammer's grip in even steps, one a frame, carrying the head's hit zone to
    // `headAt`; the finger stays down at `finger`.
    Vec2 finger{0};
    auto drag = [&](Vec2 headAt, int frames) {
        Object& grip = Find(*stage, "Hammer");
        const Vec2 from = ScreenAt(grip);
        const Vec2 by = testing::TestWorld::Screen(headAt) -
                        ScreenAt(*Find(*stage, "Hammer Group").Find("Hit Position Image"));
        t.device.Press(0, from);
        t.Frames(1);
        for (int step = 1; step <= frames; ++step) {
            finger = from + by * (float(step) / float(frames));
            t.device.Move(0, finger);
            t.Frames(1);
        }
    };
    const Vec2 nailHead = Vec2(0, 660 - 295 - 100);
    drag(nailHead, 12);
    EXPECT_LT(nail.LocalPosition().y, 295);
    // Still down, the finger goes on moving within the 0.1 s: ignored.
    for (int step = 0; step < 2; ++step) {
        finger += Vec2(0, 6);
        t.device.Move(0, finger);
        t.Frames(1);
    }
    t.device.Release(0, finger);
    t.Frames(10);
    EXPECT_FLOAT_EQ(nail.LocalPosition().y, 185);
    EXPECT_EQ(hammer.LocalPosition(), Vec3(0, 175, 0));
    EXPECT_TRUE(Shown(*stage, "Hammer"));
    drag(Vec2(0, 660 - 185 - 100 + 30), 4);
    t.device.Release(0, finger);
    t.Seconds(1.2);
    EXPECT_FALSE(Shown(*stage, "Hammer"));
    EXPECT_TRUE(Shown(*stage, "Broken Hammer"));
    EXPECT_FLOAT_EQ(hammer.LocalPosition().y, -750);
    EXPECT_FLOAT_EQ(nail.LocalPosition().y, 185);
    EXPECT_EQ(answers.rights, 0);
    Leave(stage);

    // Turned over from the first frame.
    Tilt(Vec3(0, 0.8f, -0.6f));
    stage = MakeStage("122");
    t.Seconds(2.5);
    EXPECT_EQ(answers.rights, 0);
    t.Seconds(0.2);
    EXPECT_EQ(answers.rights, 1);
    EXPECT_FLOAT_EQ(Find(*stage, "Nail").LocalPosition().y, 72);
    EXPECT_FLOAT_EQ(Find(*stage, "Cement Blocks").LocalPosition().y, 740);
    EXPECT_EQ(answers.wrongs, 0);
}

// The two animated panels, at points of their loops: 108's phone turns over from wherever it is
// and is set upright at the end of each loop, so the second loop turns it over again; 117's hand
// jumps back out at the end of each loop and slides in from there, and the sleeper lies back.
TEST_F(ShakeTiltStages, ThePanelsLoopFromTheSamePicture) {
    const auto over = [](const Object& phone) {
        return std::abs(std::remainder(phone.Rotation(), 360.f));
    };
    {
        Object* panel = templates->Instantiate("Prefabs/SolutionScene/SolutionPanel108");
        ASSERT_TRUE(panel);
        Object& phone = *panel->FindDeep("m_phoneImage");
        Object& shake = *panel->FindDeep("m_shakeText");
        panel->Get<SolutionStagePanel>()->PlaySolutionAnimation();
        struct Point {
            double at;
            float turned;
            bool shakeShown;
        } points[] = {{0.5, 0, false},
                      {2.75, 180, true},
                      {4.75, 180, true},
                      {5.75, 0, false},
                      {7.75, 180, true}};
        double now = 0;
        for (const Point& p : points) {
            SCOPED_TRACE(p.at);
            t.Seconds(p.at - now);
            now = p.at;
            EXPECT_TRUE(panel->FindDeep("m_solutionGroup")->ActiveSelf());
            EXPECT_NEAR(over(phone), p.turned, 0.5f);
            EXPECT_EQ(shake.ActiveSelf(), p.shakeShown);
            EXPECT_NEAR(phone.LocalPosition().y, 0, 0.01f);
        }
        t.world.Destroy(*panel);
    }
    {
        Object* panel = templates->Instantiate("Prefabs/SolutionScene/SolutionPanel117");
        ASSERT_TRUE(panel);
        Object& hand = *panel->FindDeep("m_cover1Image");
        Object& man = *panel->FindDeep("m_manImage");
        panel->Get<SolutionStagePanel>()->PlaySolutionAnimation();
        t.Seconds(0.2);
        EXPECT_GT(hand.AnchoredPosition().x, 235);  // on its way in from 632
        EXPECT_LT(hand.AnchoredPosition().x, 632);
        t.Seconds(0.5);
        EXPECT_EQ(hand.AnchoredPosition(), Vec2(235, 28));
        EXPECT_NEAR(man.Rotation(), 0, 0.01f);
        t.Seconds(1.3);  // 2.0 s
        EXPECT_NEAR(man.Rotation(), 60, 0.01f);
        t.Seconds(0.85);  // 2.85 s: back out, the sleeper sat up
        EXPECT_EQ(hand.AnchoredPosition(), Vec2(632, -117));
        EXPECT_NEAR(man.Rotation(), 0, 0.01f);
        t.Seconds(0.25);
        EXPECT_LT(hand.AnchoredPosition().x, 632);
        t.Seconds(2);  // 5.1 s: lying back again
        EXPECT_NEAR(man.Rotation(), 60, 0.01f);
        t.world.Destroy(*panel);
    }
    t.Frames(1);
}

// Leaving a stage while its shakes, tap bounces, pass or wrong answer are on their way: nothing
// breaks, the shakes and bounces end with their objects, and nothing answers for the stage that
// comes next.
TEST_F(ShakeTiltStages, WhatAStageLeavesRunningEndsWithIt) {
    ZuAnimation& shaker = *ZuAnimation::Instance();
    struct Case {
        const char* what;
        const char* sku;
        std::function<void(ShakeTiltStages&, BaseStage&)> start;
    } cases[] = {
        {"112 during the little pumpkin's shake and its pass", "112",
         [](ShakeTiltStages& s, BaseStage& stage) {
             Object& big = Find(stage, "Big Pumpkin");
             s.Press(0, big);
             s.Hold(Vec3(2, -2, 0), 20);
             s.t.Frames(2);
             EXPECT_TRUE(ZuAnimation::Instance()->IsShaking(&Find(stage, "Little Pumpkin")));
             s.Release(0, big);
         }},
        {"112 during both shakes and the wrong answer's wait", "112",
         [](ShakeTiltStages& s, BaseStage& stage) {
             s.Tap(Find(stage, "Little Pumpkin"));
             s.Hold(Vec3(2, -2, 0), 20);
             s.t.Frames(2);
             EXPECT_EQ(ZuAnimation::Instance()->ShakeCount(), 2u);
         }},
        {"122 during the hammer's breaking shakes", "122",
         [](ShakeTiltStages& s, BaseStage& stage) {
             s.t.Seconds(1);
             for (int blow = 0; blow < 2; ++blow) {
                 Object& grip = Find(stage, "Hammer");
                 const Vec2 from = ScreenAt(grip);
                 const Vec2 by =
                     testing::TestWorld::Screen(Vec2(0, blow ? 660 - 185 - 100 + 30 : 265)) -
                     ScreenAt(*Find(stage, "Hammer Group").Find("Hit Position Image"));
                 s.t.device.Press(0, from);
                 for (int step = 1; step <= 6; ++step) {
                     s.t.device.Move(0, from + by * (step / 6.f));
                     s.t.Frames(1);
                 }
                 s.t.device.Release(0, from + by);
                 s.t.Frames(10);
             }
             EXPECT_EQ(ZuAnimation::Instance()->ShakeCount(), 2u);
         }},
        {"108 during a bat's bounce", "108",
         [](ShakeTiltStages& s, BaseStage& stage) {
             s.Tap(Find(stage, "Bat 2"));
             EXPECT_EQ(s.Reactions(), 1);
             EXPECT_EQ(s.answers.wrongs, 1);
             s.answers.wrongs = 0;
         }},
        {"108 while the bats drop and the pass is on its way", "108",
         [](ShakeTiltStages& s, BaseStage&) { s.Hold(Vec3(0, 3, 0), 30); }},
        {"117 during the eye's bounce", "117",
         [](ShakeTiltStages& s, BaseStage& stage) {
             s.Tap(Find(stage, "Monster Eye"));
             EXPECT_EQ(s.Reactions(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tilt(Vec3(0, -1, 0));
        BaseStage* stage = MakeStage(c.sku);
        ASSERT_TRUE(stage);
        c.start(*this, *stage);
        Leave(stage);
        // The next stage, left alone.
        BaseStage* next = MakeStage("117");
        t.Seconds(4);
        EXPECT_EQ(shaker.ShakeCount(), 0u);
        EXPECT_EQ(Reactions(), 0);
        EXPECT_EQ(answers.rights, 0);
        EXPECT_EQ(answers.wrongs, 0);
        EXPECT_FALSE(next->IsGameOver());
        Leave(next);
    }
}

}  // namespace
}  // namespace wimbly
