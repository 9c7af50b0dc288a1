#include <gtest/gtest.h>

#include <string>

#include "../GameData.h"
#include "../StageRig.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "game/StageScene.h"
#include "stages/nStage2.h"

namespace wimbly {
namespace {

// The real play screen around stage 0002: a wrong tap must put the wrong mark on the animal that
// was tapped, wherever the template placed it.
using SecondSetTapStage = testing::PlayRig;

TEST_F(SecondSetTapStage, TheWrongMarkLandsOnTheTappedChoice) {
    Start("0002", 0);
    for (const char* choice : {"Giraffe", "Dog", "Bear"}) {
        ASSERT_EQ(Play(std::string("tap \"") + choice + "\"\nexpect wrong\n"), "");
        // The stage panel shakes after a wrong answer; the mark keeps its place once hidden.
        player->Step(60);
        Object* tapped = player->Resolve(choice);
        auto* screen = GetWorld().FindComponent<StageScene>(true);
        ASSERT_TRUE(tapped && screen && screen->WrongImage);
        const Vec2 mark(screen->WrongImage->WorldPosition());
        const Vec2 at(tapped->WorldPosition());
        EXPECT_NEAR(mark.x, at.x, 0.01f) << choice;
        EXPECT_NEAR(mark.y, at.y, 0.01f) << choice;
        player->Step(30);
    }
}

// The sun answers half a second after its tap, after its swell, and a wrong tap meanwhile does
// not stop the pass; an animal answers at once. Whichever is not the answer is wrong, and the
// sun then does not swell.
TEST_F(SecondSetTapStage, TheSunPassesLateAndTheAnimalsAtOnce) {
    struct Case {
        const char* answer;
        bool late;
    };
    for (const Case c : {Case{"sun", true}, Case{"giraffe", false}}) {
        testing::TestWorld t;
        testing::AnswerCounter answers;
        auto& stage = t.world.Create("Stage0002").Add<nStage2>();
        for (Ref<Object>* choice :
             {&stage.sun, &stage.giraffe, &stage.dog, &stage.bear, &stage.elephant}) {
            *choice = &t.world.Create("Choice", &stage.GetObject());
        }
        auto& swell = stage.sun->Add<TweenPlayer>();
        swell.scale = Vec3(1.8f);
        swell.time = 0.4f;
        stage.rightAnsObject = c.late ? stage.sun : stage.giraffe;
        t.Frames(1);

        if (c.late) {
            stage.SunClick();
            stage.DogClick();
            EXPECT_TRUE(swell.IsPlaying());
            EXPECT_EQ(answers.rights, 0);
            t.Seconds(0.6);
        } else {
            stage.SunClick();
            EXPECT_FALSE(swell.IsPlaying());
            stage.GiraffeClick();
        }
        EXPECT_EQ(answers.rights, 1) << c.answer;
        EXPECT_EQ(answers.wrongs, 1) << c.answer;
        stage.GiraffeClick();
        stage.SunClick();
        t.Seconds(0.6);
        EXPECT_EQ(answers.rights, 1) << c.answer << ": the pass is told once";
    }
}

}  // namespace
}  // namespace wimbly
