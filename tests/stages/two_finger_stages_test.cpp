#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "../GameData.h"
#include "../StageRig.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "stages/Stage125.h"
#include "stages/Stage127.h"

// The stages that need a second finger: the triangles pulled apart (098), the ghost's eyes
// covered (114), the see-saw tilted against the rock (125) and the record shelf pinched (127).
// The scripts solve them; these hold the thresholds, what a script cannot see, and what must not
// outlive a stage.

namespace wimbly {
namespace {

using testing::kUnitsPerPixel;

// The stages made from their templates as the play screen makes them, with the answers counted.
struct TwoFingerStages : testing::GameWorld {
    testing::AnswerCounter answers;

    Object* Find(BaseStage& stage, const char* name) {
        Object* found = stage.GetObject().FindDeep(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    bool Shown(BaseStage& stage, const char* name) {
        Object* found = Find(stage, name);
        return found && found->ActiveInHierarchy();
    }
    void Leave(BaseStage& stage) { t.world.Destroy(*stage.GetObject().Parent()); }
    // Two fingers down at canvas points; the second then moved by `dy` canvas units, a pixel's
    // worth a frame.
    void SecondFingerUp(Vec2 first, Vec2 second, float dy, int frames) {
        t.device.Press(0, testing::TestWorld::Screen(first));
        t.device.Press(1, testing::TestWorld::Screen(second));
        t.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            t.device.Move(
                1, testing::TestWorld::Screen(second + Vec2(0, dy * float(i) / float(frames))));
            t.Frames(1);
        }
    }
};

// Multi-touch starts on. The two stages that switch it on put back what they found, whether they
// end or are left without an end (the switch once stayed off after them, which made every later
// two-finger stage unsolvable).
TEST_F(TwoFingerStages, MultiTouchIsPutBackAsItWasFound) {
    EXPECT_TRUE(t.world.GetInput().MultiTouchEnabled());
    for (const char* sku : {"125", "127"}) {
        for (const bool found : {true, false}) {
            for (const bool ended : {true, false}) {
                SCOPED_TRACE(fmt::format("{} found {} ended {}", sku, found, ended));
                Input& input = t.world.GetInput();
                input.SetMultiTouchEnabled(found);
                BaseStage* stage = MakeStage(sku);
                ASSERT_TRUE(stage);
                EXPECT_TRUE(input.MultiTouchEnabled());
                if (ended) {
                    stage->EndStage();
                    EXPECT_EQ(input.MultiTouchEnabled(), found);
                    // A second end, and then the stage going, leave it alone.
                    input.SetMultiTouchEnabled(!found);
                    stage->EndStage();
                    EXPECT_EQ(input.MultiTouchEnabled(), !found);
                    input.SetMultiTouchEnabled(found);
                }
                Leave(*stage);
                t.Frames(2);
                EXPECT_EQ(input.MultiTouchEnabled(), found);
            }
        }
    }
    t.world.GetInput().SetMultiTouchEnabled(true);
}

TEST(Stage125Tilt, ReadsTheTurnAsATiltTowardsTheRunner) {
    const struct {
        float rotation, tilt;
        bool safe;
    } cases[] = {{0, 0, false},    {19, 19, false},    {20, 20, true},    {95, 95, true},
                 {180, 180, true}, {200, -160, false}, {340, -20, false}, {379, 19, false},
                 {380, 20, true},  {-340, 20, true},   {-20, -20, false}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Stage125::Tilt(c.rotation), c.tilt) << c.rotation;
        EXPECT_EQ(Stage125::HoldsTheRockBack(c.rotation), c.safe) << c.rotation;
    }
}

// When the rock catches up, 4 s into a run, a floor tilted 20 degrees or more saves the runner:
// the safe picture in place of the running ones, and the right answer at once. Short of that the
// rock rolls over him, and the wrong answer comes a second later.
TEST_F(TwoFingerStages, Stage125SavesTheRunnerOnlyOnASlopeOf20Degrees) {
    for (const float tilt : {0.f, 19.f, 19.9f, 20.f, 35.f}) {
        SCOPED_TRACE(tilt);
        answers.rights = answers.wrongs = 0;
        auto* stage = MakeStage<Stage125>("125");
        ASSERT_TRUE(stage);
        stage->m_floorGroup->SetRotation(tilt);
        t.Seconds(3.9);
        EXPECT_EQ(answers.rights + answers.wrongs, 0);
        EXPECT_FALSE(Shown(*stage, "Runner Safe"));
        t.Seconds(0.2);
        const bool safe = tilt >= 20;
        EXPECT_EQ(answers.rights, safe ? 1 : 0);
        EXPECT_EQ(Shown(*stage, "Runner Safe"), safe);
        if (safe) {
            EXPECT_FALSE(Shown(*stage, "Runner Stride 1"));
            EXPECT_FALSE(Shown(*stage, "Runner Stride 2"));
            EXPECT_FLOAT_EQ(stage->m_manGroup->Scale().y, 1);
        }
        t.Seconds(1);
        EXPECT_EQ(answers.wrongs, safe ? 0 : 1);
        if (!safe) {
            EXPECT_FLOAT_EQ(stage->m_manGroup->Scale().y, 0);
        }
        Leave(*stage);
        t.Frames(2);
    }
}

// Each frame in which two fingers are down and the second moves while higher than where it first
// moved turns the floor a degree; the second moving down, or one finger alone, does not.
TEST_F(TwoFingerStages, Stage125TiltsADegreeAFrameForASecondFingerGoingUp) {
    auto* stage = MakeStage<Stage125>("125");
    ASSERT_TRUE(stage);
    Object& floor = *stage->m_floorGroup;
    // One finger moving up.
    t.device.Press(0, testing::TestWorld::Screen(Vec2(300, -100)));
    t.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        t.device.Move(0, testing::TestWorld::Screen(Vec2(300, -100 + 10 * i)));
        t.Frames(1);
    }
    EXPECT_FLOAT_EQ(floor.Rotation(), 0);
    t.device.Release(0, testing::TestWorld::Screen(Vec2(300, 0)));
    t.Frames(1);
    // Two, the second going down.
    SecondFingerUp(Vec2(-300, 0), Vec2(300, 0), -200, 10);
    EXPECT_FLOAT_EQ(floor.Rotation(), 0);
    // The second lifted first, so that the stage sees it go and forgets where it began.
    t.device.Release(1, testing::TestWorld::Screen(Vec2(300, -200)));
    t.Frames(1);
    t.device.Release(0, testing::TestWorld::Screen(Vec2(-300, 0)));
    t.Frames(1);
    // Two, the second going up over 12 frames: its first move only marks where it began.
    SecondFingerUp(Vec2(-300, 0), Vec2(300, -200), 240, 12);
    EXPECT_FLOAT_EQ(floor.Rotation(), 11);
    EXPECT_FALSE(Shown(*stage, "Finger Read-out"));
    EXPECT_FALSE(stage->m_text->GetText().empty());
    t.device.Release(1, testing::TestWorld::Screen(Vec2(300, 40)));
    t.device.Release(0, testing::TestWorld::Screen(Vec2(-300, 0)));
    t.Frames(1);
}

// Left while the rock rolls over the runner, nothing of the stage answers afterwards.
TEST_F(TwoFingerStages, Stage125LeftDuringTheFlatteningAnswersNothing) {
    auto* stage = MakeStage<Stage125>("125");
    ASSERT_TRUE(stage);
    t.Seconds(4.2);
    EXPECT_TRUE(stage->m_isGameOver);
    Leave(*stage);
    t.Seconds(2);
    EXPECT_EQ(answers.rights + answers.wrongs, 0);
}

TEST(Stage127Pinch, ScalesByTheRightAndTheUpperFingersMovement) {
    auto touch = [](Vec2 at, Vec2 delta, bool moved) {
        return Touch{0, at, delta, moved ? Touch::Phase::Moved : Touch::Phase::Stationary};
    };
    const struct {
        const char* what;
        Touch first, second;
        float change;
    } cases[] = {
        {"pinched sideways", touch({700, 900}, {-10, 0}, true), touch({300, 900}, {10, 0}, true),
         -10 * 0.008f},
        {"spread sideways", touch({300, 900}, {-10, 0}, true), touch({700, 900}, {10, 0}, true),
         10 * 0.008f},
        {"the upper one moving down", touch({500, 1200}, {0, -20}, true),
         touch({520, 600}, {4, 20}, true), (4 - 20) * 0.008f},
        // A first finger that did not move reads as still at (0, 0): the second counts for both.
        {"the first one still", touch({900, 1200}, {0, 0}, false),
         touch({300, 600}, {-5, -6}, true), -11 * 0.008f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Stage127::ScaleChange(c.first, c.second, 0.008f), c.change) << c.what;
}

// The pinch that takes the shelf to 0.7 or less passes 1.6 s later with the moon record out;
// spreading first makes it larger with no bound.
TEST_F(TwoFingerStages, Stage127PassesOncePinchedTo07) {
    auto* stage = MakeStage<Stage127>("127");
    ASSERT_TRUE(stage);
    Object& shelf = *stage->m_vinylRecords;
    EXPECT_FLOAT_EQ(shelf.Scale().x, 1.8f);
    t.Seconds(0.4);
    // Spread by 300 pixels of the right finger: 1.8 + 2.4.
    t.device.Press(0, testing::TestWorld::Screen(Vec2(-100, 0)));
    t.device.Press(1, testing::TestWorld::Screen(Vec2(100, 0)));
    t.Frames(1);
    for (int i = 1; i <= 30; ++i) {
        t.device.Move(1, testing::TestWorld::Screen(Vec2(100 + 10 * kUnitsPerPixel * float(i), 0)));
        t.Frames(1);
    }
    EXPECT_NEAR(shelf.Scale().x, 4.2f, 1e-3f);
    // Back by 437 pixels: 0.704, not yet.
    const float right = 100 + 300 * kUnitsPerPixel;
    for (int i = 1; i <= 437; ++i) {
        t.device.Move(1, testing::TestWorld::Screen(Vec2(right - kUnitsPerPixel * float(i), 0)));
        t.Frames(1);
    }
    EXPECT_NEAR(shelf.Scale().x, 0.704f, 1e-3f);
    t.Seconds(2);
    EXPECT_EQ(answers.rights, 0);
    t.device.Move(1, testing::TestWorld::Screen(Vec2(right - kUnitsPerPixel * 438, 0)));
    t.Frames(1);
    EXPECT_LE(shelf.Scale().x, 0.7f);
    t.Seconds(1.5);
    EXPECT_EQ(answers.rights, 0);
    EXPECT_TRUE(Shown(*stage, "Moon Record"));
    EXPECT_FALSE(Shown(*stage, "Moon Cover"));
    t.Seconds(0.2);
    EXPECT_EQ(answers.rights, 1);
    t.device.Release(1, testing::TestWorld::Screen(Vec2(0)));
    t.device.Release(0, testing::TestWorld::Screen(Vec2(-100, 0)));
    t.Frames(1);
}

// Left during its pass animation, the shelf answers for no later stage.
TEST_F(TwoFingerStages, Stage127LeftDuringThePassAnswersNothing) {
    auto* stage = MakeStage<Stage127>("127");
    ASSERT_TRUE(stage);
    t.Seconds(0.4);
    stage->m_vinylRecords->SetScale(0.71f);
    t.device.Press(0, testing::TestWorld::Screen(Vec2(-100, 0)));
    t.device.Press(1, testing::TestWorld::Screen(Vec2(100, 0)));
    t.Frames(1);
    t.device.Move(1, testing::TestWorld::Screen(Vec2(100 - 10 * kUnitsPerPixel, 0)));
    t.Frames(2);
    Leave(*stage);
    t.device.Release(1, testing::TestWorld::Screen(Vec2(0)));
    t.device.Release(0, testing::TestWorld::Screen(Vec2(-100, 0)));
    t.Seconds(3);
    EXPECT_EQ(answers.rights, 0);
}

// The real game on one stage, driven by script lines, with the answers read from the play
// screen's hooks.
struct TwoFingerPlay : testing::PlayRig {
    // Two fingers on the board beside the triangles, moved apart by `each` pixels each, and left
    // down.
    std::string Spread(float each) {
        const float d = each * kUnitsPerPixel;
        return Play(
            fmt::format("press 1 -300 40\npress 2 300 40\nmove 1 {} 40 0.3\n"
                        "move 2 {} 40 0.3\nwait 0.4",
                        -300 - d, 300 + d));
    }
    float Apart() { return Named("Blue Triangle Picture").LocalPosition().x; }
};

// A single tap ending in the window shows the bubble over where it ended, grown in 0.5 s and gone
// 1 s after the tap; one ending outside it shows nothing.
TEST_F(TwoFingerPlay, Stage127BubbleShowsOnlyForTapsInTheWindow) {
    Start("127", 0.5);
    Object& bubble = Named("Speech Bubble");
    for (const char* at : {"500 0", "0 320"}) {
        ASSERT_EQ(Play(fmt::format("tap {}\nwait 0.3", at)), "");
        EXPECT_FLOAT_EQ(bubble.Scale().x, 0) << at;
    }
    ASSERT_EQ(Play("tap -250 100\nwait 0.6"), "");
    EXPECT_FLOAT_EQ(bubble.Scale().x, 1);
    EXPECT_NEAR(bubble.LocalPosition().x, -250, 2);
    ASSERT_EQ(Play("wait 0.5"), "");
    EXPECT_FLOAT_EQ(bubble.Scale().x, 0);
    EXPECT_EQ(Answer(), std::nullopt);
}

// A run that ends under the rock starts again 0.2 s into the wrong answer, the runner back on
// his feet and the tilt kept, so that tilts add up from one run to the next.
TEST_F(TwoFingerPlay, Stage125KeepsTheTiltFromRunToRun) {
    Start("125", 0.5);
    Object& floor = Named("See-saw");
    floor.SetRotation(12);
    ASSERT_EQ(Play("wait 3\nexpect wrong\nwait 0.3"), "");
    EXPECT_FLOAT_EQ(floor.Rotation(), 12);
    EXPECT_FLOAT_EQ(Named("Runner").Scale().y, 1);
    EXPECT_TRUE(Named("Runner Stride 1").ActiveSelf());
    EXPECT_FALSE(Named("Runner Safe").ActiveSelf());
    floor.SetRotation(floor.Rotation() + 8);
    ASSERT_EQ(Play("wait 3.6"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("wait 0.6"), "");
    EXPECT_EQ(Answer(), "right");
    EXPECT_TRUE(Named("Runner Safe").ActiveSelf());
}

// The triangles part by twice the fingers' summed travel past 20 pixels and lock at 145; lifting
// a finger before that snaps them back, a wrong answer only when they never moved.
TEST_F(TwoFingerPlay, Stage098PartsTheTrianglesOnlyFor145PixelsOfTravel) {
    Start("098", 0.5);
    // 20 pixels in all leave them stacked, and lifted so they count as never moved.
    ASSERT_EQ(Spread(10), "");
    EXPECT_FLOAT_EQ(Apart(), 0);
    ASSERT_EQ(Play("release 2\nrelease 1\nwait 0.3"), "");
    EXPECT_EQ(Answer(), "wrong");
    ASSERT_EQ(Play("wait 1"), "");
    ASSERT_EQ(Spread(50), "");
    EXPECT_NEAR(Apart(), 160, 1);
    ASSERT_EQ(Play("release 1\nwait 0.1"), "");
    EXPECT_FLOAT_EQ(Apart(), 0);
    ASSERT_EQ(Play("release 2\nwait 0.3"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    // A press lifted where it came down is wrong.
    ASSERT_EQ(Play("tap 0 -200\nexpect wrong\nwait 1"), "");
    // A wrong item touched while another finger is down does nothing.
    ASSERT_EQ(Play("press 1 -300 40\ntap \"Star\"\nwait 0.5"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("release 1\nexpect wrong\nwait 1"), "");
    // A third finger's press is not kept, but it clears what the two had moved.
    ASSERT_EQ(Spread(50), "");
    ASSERT_EQ(Play("press 3 0 -250\nrelease 1\nwait 0.3"), "");
    EXPECT_EQ(Answer(), "wrong");
    ASSERT_EQ(Play("release 2\nrelease 3\nwait 1"), "");
    ASSERT_EQ(Spread(73), "");
    EXPECT_NEAR(Apart(), 250, 1);
    EXPECT_FALSE(Named("Board Panel").ActiveSelf());
    ASSERT_EQ(Play("release 1\nrelease 2\nwait 0.3"), "");
    EXPECT_NEAR(Apart(), 250, 1);
    EXPECT_EQ(Answer(), std::nullopt);
    // Both rings, the second drawn last: the pass 0.2 s after it is full.
    ASSERT_EQ(Play("tap \"Blue Triangle\"\nwait 0.5\ntap \"Orange Triangle\"\nwait 0.2"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("wait 0.2"), "");
    EXPECT_EQ(Answer(), "right");
}

// Holding the eye 1.5 s makes the ghost complain, and lifting the finger stops it; a sweet taken
// while the eye is held passes 0.7 s later.
TEST_F(TwoFingerPlay, Stage114PassesOnlyWhileTheEyesAreCovered) {
    Start("114", 0.5);
    ASSERT_EQ(Play("press 1 \"Ghost Eyes\"\nwait 1.4"), "");
    EXPECT_FALSE(Named("Ghost Complains").ActiveSelf());
    ASSERT_EQ(Play("wait 0.2"), "");
    EXPECT_TRUE(Named("Ghost Complains").ActiveSelf());
    ASSERT_EQ(Play("release 1\nwait 0.1"), "");
    EXPECT_FALSE(Named("Ghost Complains").ActiveSelf());
    // Uncovered: the hands take the other two and the bowl is filled 0.2 s into the wrong answer.
    ASSERT_EQ(Play("tap \"Sweet\"\nwait 0.05"), "");
    EXPECT_FALSE(Named("Lollipop").ActiveSelf());
    EXPECT_TRUE(Named("Glaring Eyes").ActiveSelf());
    ASSERT_EQ(Play("expect wrong\nwait 0.4"), "");
    EXPECT_TRUE(Named("Lollipop").ActiveSelf());
    EXPECT_FALSE(Named("Glaring Eyes").ActiveSelf());
    ASSERT_EQ(Play("press 1 \"Ghost Eyes\"\nwait 0.2\ntap \"Sweet\"\nwait 0.6"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("wait 0.2"), "");
    EXPECT_EQ(Answer(), "right");
}

// Left during the snatch, or during the eye's tap bounce, nothing of the ghost runs on: its reset
// never comes and nothing answers.
TEST_F(TwoFingerStages, Stage114LeftMidSnatchOrMidBounceLeavesNothingBehind) {
    for (const bool snatch : {true, false}) {
        SCOPED_TRACE(snatch ? "snatch" : "bounce");
        BaseStage* stage = MakeStage("114");
        ASSERT_TRUE(stage);
        Object* target = Find(*stage, snatch ? "Sweet" : "Ghost Eyes");
        t.device.Press(0, ScreenAt(*target));
        t.Frames(3);
        Leave(*stage);
        t.device.Release(0, ScreenAt(*target));
        t.Seconds(1);
        EXPECT_EQ(answers.rights, 0);
        EXPECT_EQ(t.world.Find("ItemReaction_Ghost Eyes"), nullptr);
        EXPECT_EQ(t.world.Find("ItemReaction_Sweet"), nullptr);
        answers.wrongs = 0;
    }
}

}  // namespace
}  // namespace wimbly
