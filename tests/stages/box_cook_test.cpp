#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../GameData.h"
#include "../StageRig.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"
#include "platform/headless/HeadlessDevice.h"
#include "stages/Stage129.h"
#include "stages/Stage130.h"

// The boxing stage and the cooking stage: how long the opponent looks away and what makes him,
// what the cook counts as a salted scoop, and that neither answers for a stage after it once it
// is left mid-move. The scripts solve them; these hold the edges a script does not reach.

namespace wimbly {
namespace {

using testing::kNone;
using testing::kRight;
using testing::kWrong;

using BoxCookPlay = testing::PlayRig;

// The opponent looks away for a swipe of more than 200 units, for 1.6 s from its release, and
// for a tilt of -0.55 or more; a punch then lands, and the phone buzzes even with vibration off.
// A tilt of -0.5 slides the crowd but does not turn him.
TEST_F(BoxCookPlay, Stage130PunchLandsOnlyWhileHeLooksAway) {
    const struct {
        const char* name;
        const char* before;  // what the player does before the punch
        std::optional<std::string> answer;
    } cases[] = {
        {"no distraction", "wait 0.5", kWrong},
        {"a swipe of 199", "drag -99.5 100 to 99.5 100 0.3\nwait 0.5", kWrong},
        {"a swipe of 201", "drag -100.5 100 to 100.5 100 0.3\nwait 0.5", kRight},
        {"punched 1.5 s after", "drag 300 100 to -300 100 0.3\nwait 1.5", kRight},
        {"punched 1.7 s after", "drag 300 100 to -300 100 0.3\nwait 1.7", kWrong},
        {"a straight-up swipe", "drag 0 -200 to 0 200 0.3\nwait 0.35", kRight},
        {"tilted to -0.6", "tilt -0.6 -0.8 0\nwait 1", kRight},
        {"tilted to -0.5", "tilt -0.5 -0.86 0\nwait 1.5", kWrong},
        // Eased back to rest, the filtered tilt passes through -0.52 to -0.45 and he turns
        // back; swung past rest at once, it skips that band and he stays turned.
        {"tilted, eased back", "tilt -0.9 -0.44 0\nwait 1\ntilt 0 -1 0\nwait 2", kWrong},
        {"tilted, swung back",
         "tilt -0.9 -0.44 0\nwait 1\ntilt 1 0 0\nwait 0.1\ntilt 0 -1 0\nwait 2", kRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start("130");
        App::CurrentOrNull()->Preferences().SetInt("vibrateStatus", 0);
        ASSERT_EQ(Play(c.before), "");
        const std::string name = c.name;
        if (name == "a straight-up swipe") {
            EXPECT_TRUE(Shown("Man B Looks Left"));
        }
        if (name == "tilted to -0.5") {
            EXPECT_NEAR(Stage<Stage130>().m_rotateObject->AnchoredPosition().x, -150, 5);
        }
        const size_t buzzes = player->Device().Vibrations().size();
        ASSERT_EQ(Play("tap \"Right Punch\"\nwait 0.9"), "");
        EXPECT_EQ(Answer(), kNone);  // a dodge is told 0.95 s after the press, a hit 1.85 s
        ASSERT_EQ(Play("wait 1"), "");
        EXPECT_EQ(Answer(), c.answer);
        EXPECT_EQ(player->Device().Vibrations().size(), buzzes + (c.answer == kRight ? 1 : 0));
    }
}

// A second press while a punch plays is taken by neither button; once the dodge's wrong mark is
// gone both take presses again and the fighters bob on. After the landed punch the tilt is no
// longer followed, but the read-out still is.
TEST_F(BoxCookPlay, Stage130TakesOnePunchAtATime) {
    Start("130");
    Stage130& stage = Stage<Stage130>();
    ASSERT_EQ(Play("tap \"Right Punch\"\nwait 0.3\ntap \"Left Punch\"\nwait 0.2\n"
                   "tap \"Right Punch\"\nwait 0.6"),
              "");
    EXPECT_EQ(Answer(), kWrong);
    ASSERT_EQ(Play("wait 0.4"), "");
    EXPECT_EQ(Answer(), kNone);
    EXPECT_FALSE(stage.m_isAnimation);
    EXPECT_TRUE(stage.m_rightPunchButton->Interactable());
    EXPECT_TRUE(stage.m_leftPunchButton->Interactable());
    const float y = stage.m_manARightFistGroup->LocalPosition().y;
    ASSERT_EQ(Play("wait 1.2"), "");  // the fists bob for 0.8 s and rest for 0.5 s
    EXPECT_NE(stage.m_manARightFistGroup->LocalPosition().y, y);

    ASSERT_EQ(Play("drag 300 100 to -300 100 0.3\nwait 0.4\ntap \"Left Punch\"\nwait 2"), "");
    EXPECT_EQ(Answer(), kRight);
    ASSERT_EQ(Play("tilt -1 0 0\nwait 1"), "");
    EXPECT_EQ(stage.m_rotateObject->AnchoredPosition().x, 0);
    EXPECT_NE(stage.m_text->GetText().find("_acceleration.x -1.0"), std::string::npos);
}

// The cook tastes what is in the ladle: only a scoop taken after the salt is salted, and the
// salt and the scoop still count after a wrong tasting, which puts the ladle and the salt back
// and takes the Taste button away until the next salting.
TEST_F(BoxCookPlay, Stage129TastesOnlyAScoopTakenAfterTheSalt) {
    const char* salt = "tap \"Salt\"\nwait 1.5\n";
    const char* ladle = "drag \"Ladle\" to 100 -300 0.6\nwait 1.8\n";
    const char* taste = "tap \"Taste\"\nwait 2\n";
    const struct {
        const char* name;
        std::string moves;
        std::optional<std::string> answer;
    } cases[] = {
        {"salt and taste", std::string(salt) + taste, kWrong},
        {"ladle first", std::string(ladle) + salt + taste, kWrong},
        {"salt, then ladle", std::string(salt) + ladle + taste, kRight},
        {"ladle after a wrong tasting",
         std::string(salt) + taste + "wait 0.5\n" + ladle + salt + taste, kRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start("129", 1);
        // The opening takes the input away: a tap on the salt does nothing yet.
        ASSERT_EQ(Play("tap \"Salt\"\nwait 3"), "");
        EXPECT_FALSE(Shown("Taste"));
        EXPECT_FALSE(Stage<Stage129>().m_isAddSalt);
        ASSERT_EQ(Play(c.moves), "");
        const auto answer = Answer();
        if (c.answer == kRight) {
            EXPECT_EQ(answer, kRight);
        } else {
            EXPECT_EQ(answer, kWrong);
            ASSERT_EQ(Play("wait 0.5"), "");
            EXPECT_FALSE(Shown("Taste"));
            EXPECT_EQ(Stage<Stage129>().m_saltBottleImage->GetObject().Scale(), Vec3(1));
        }
    }
}

using BoxCookStages = testing::GameWorld;

// Every salting makes forty grains, and each is gone within 0.45 s of its making.
TEST_F(BoxCookStages, Stage129SaltGrainsFallAndGo) {
    auto* stage = MakeStage<Stage129>("129");
    ASSERT_NE(stage, nullptr);
    t.Seconds(3.3);
    ASSERT_TRUE(stage->m_canTouch);
    stage->OnSaltPointerDown();
    t.Seconds(0.85);
    EXPECT_EQ(stage->m_recycleGroup->ChildCount(), 40u);
    t.Seconds(0.45);
    EXPECT_EQ(stage->m_recycleGroup->ChildCount(), 0u);
    EXPECT_TRUE(stage->m_isAddSalt);
}

// Left in the middle of a move, neither stage answers afterwards nor trips over its own objects:
// the falling salt, the tasting, the punch that lands and the one that is dodged all go with
// the stage.
TEST_F(BoxCookStages, LeftMidMoveTheyAnswerNothing) {
    const struct {
        const char* name;
        const char* sku;
        double before;  // seconds of play before the move
        void (*move)(BaseStage&);
        double leaveAfter;
    } cases[] = {
        {"salting", "129", 3.3, [](BaseStage& s) { static_cast<Stage129&>(s).OnSaltPointerDown(); },
         0.7},
        {"tasting", "129", 3.3,
         [](BaseStage& s) {
             auto& cook = static_cast<Stage129&>(s);
             cook.m_isAddSalt = cook.m_isLadleOutSoup = true;
             cook.OnEatPointerDown();
         },
         1.3},
        {"a landed punch", "130", 0.5,
         [](BaseStage& s) {
             auto& boxer = static_cast<Stage130&>(s);
             boxer.m_isTurnFaceToAnySide = true;
             boxer.OnRightPunchButtonPointerDown();
         },
         1.5},
        {"a dodged punch", "130", 0.5,
         [](BaseStage& s) { static_cast<Stage130&>(s).OnLeftPunchButtonPointerDown(); }, 0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::AnswerCounter answers;
        BaseStage* stage = MakeStage(c.sku);
        ASSERT_NE(stage, nullptr);
        t.Seconds(c.before);
        c.move(*stage);
        t.Seconds(c.leaveAfter);
        EXPECT_EQ(answers.rights + answers.wrongs, 0);
        Object& canvas = *stage->GetObject().Parent();
        t.world.Destroy(canvas);
        t.Seconds(3);
        EXPECT_EQ(answers.rights + answers.wrongs, 0);
        EXPECT_EQ(t.world.Find("Salt"), nullptr);
    }
}

// Nothing in play starts the opponent's counter-punches, but they are whole: each knocks man B's
// head aside on its side, puts it back and ends in a wrong answer 1.15 s after it began.
TEST_F(BoxCookStages, Stage130CounterPunchesPutEverythingBack) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        testing::AnswerCounter answers;
        auto* stage = MakeStage<Stage130>("130");
        ASSERT_NE(stage, nullptr);
        Object& head = stage->m_manBHeadImage->GetObject();
        Object& hit = right ? *stage->m_manBHitLeftFaceGroup : *stage->m_manBHitRightFaceGroup;
        stage->StartRoutine(right ? &Stage130::ManARightPunchAnimation
                                  : &Stage130::ManALeftPunchAnimation);
        t.Seconds(0.3);
        EXPECT_FALSE(head.ActiveSelf());
        EXPECT_TRUE(hit.ActiveSelf());
        EXPECT_NEAR(hit.Rotation(), right ? 45 : -45, 0.01);
        EXPECT_EQ(answers.wrongs, 0);
        t.Seconds(0.9);
        EXPECT_EQ(answers.wrongs, 1);
        EXPECT_TRUE(head.ActiveSelf());
        EXPECT_FALSE(hit.ActiveSelf());
        t.world.Destroy(*stage->GetObject().Parent());
        t.Frames(1);
    }
}

// The developer read-out notes the frame on which the tilt turns the opponent, and the one on
// which it lets him go, after that frame's read-out, which was written before the crowd moved.
TEST_F(BoxCookStages, Stage130ReadOutNotesTheTiltTurningHim) {
    auto* stage = MakeStage<Stage130>("130");
    ASSERT_NE(stage, nullptr);
    const auto readOutWith = [&](float before, const char* note) {
        return fmt::format("m_rotateObject.anchoredPosition.x = {:.1f}\n_acceleration.x {:.1f}\n{}",
                           before, stage->_acceleration.x, note);
    };
    const struct {
        const char* note;
        Vec3 gravity;
        bool distracted;  // what the note's frame leaves
    } steps[] = {{"開始轉頭", {-0.9f, -0.44f, 0}, true}, {"停止動畫", {-0.47f, -0.88f, 0}, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.note);
        t.device.acceleration = step.gravity;
        int frames = 0;
        float before = 0;
        do {
            before = stage->m_rotateObject->AnchoredPosition().x;
            t.Frames(1);
        } while (stage->m_isWomanBlinkEyeAnimaiton != step.distracted && ++frames < 300);
        ASSERT_LT(frames, 300);
        EXPECT_NE(stage->m_rotateObject->AnchoredPosition().x, before);
        EXPECT_EQ(stage->m_text->GetText(), readOutWith(before, step.note));
        EXPECT_EQ(stage->m_isTurnFaceToAnySide, step.distracted);
    }
    t.world.Destroy(*stage->GetObject().Parent());
    t.Frames(1);
}

// The panels load in every language, say their solution there, and loop. The boxing panel's
// tipped phone, opaque as laid out, is see-through at the start of every pass (its alpha lowered
// by one each time, as it always was), while the upright one is opaque.
TEST_F(BoxCookStages, PanelsLoadAndLoop) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const std::string sku : {"129", "130"}) {
            SCOPED_TRACE(std::string(language) + " " + sku);
            std::string error;
            Object* panel = templates->Instantiate("Prefabs/SolutionScene/SolutionPanel" + sku,
                                                   nullptr, &error);
            ASSERT_TRUE(panel) << error;
            auto* solution = panel->Get<SolutionStagePanel>();
            ASSERT_TRUE(solution);
            const std::string said = solution->GetSolutionText();
            EXPECT_FALSE(said.empty() || said.starts_with("Solution"));
            for (const std::string& term :
                 {"Clue" + sku + "_ClueText", "Stage" + sku + "_QuestionText"})
                EXPECT_TRUE(texts.Has(term)) << term;
            const auto* flip = panel->FindDeep("m_phoneFlipImage");
            if (flip) {
                EXPECT_EQ(flip->Get<Image>()->Alpha(), 1);
            }
            solution->PlaySolutionAnimation();
            t.Frames(2);
            if (flip) {
                EXPECT_EQ(flip->Get<Image>()->Alpha(), 0);
                EXPECT_EQ(panel->FindDeep("m_phoneImage")->Get<Image>()->Alpha(), 1);
                t.Seconds(4.95);  // one whole pass, 4.9 s, and its reset
                EXPECT_NEAR(flip->Get<Image>()->Alpha(), 0, 1e-5);
                EXPECT_FALSE(panel->FindDeep("m_handGroup")->ActiveSelf());
            } else {
                // The cook's loop: 5.8 s a pass, and back where it began.
                Object& group = *panel->FindDeep("m_solutionObjectGroup");
                t.Seconds(2.2);
                EXPECT_FALSE(group.Find("Salt Image")->ActiveSelf());
                t.Seconds(3.5);
                EXPECT_TRUE(group.Find("Salt Image")->ActiveSelf());
                EXPECT_EQ(group.Find("Salt Image")->Rotation(), 0);
                EXPECT_EQ(Vec2(group.Find("Scoop Image")->LocalPosition()), Vec2(417, 194));
            }
            t.world.Destroy(*panel);
        }
    }
    t.Frames(1);
}

}  // namespace
}  // namespace wimbly
