#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "stages/Stage032.h"
#include "stages/Stage057.h"
#include "stages/Stage060.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

// Stage 032 on its real template, pressed as the template's buttons would press it. With no
// play screen around, answers go nowhere; the stage's own state tells what it made of a press.
struct ButtonStageTest : testing::GameWorld {
    Object* root = nullptr;
    Stage032* stage = nullptr;

    void SetUp() override {
        GameWorld::SetUp();
        if (HasFatalFailure()) return;
        Object& canvas = t.world.Create("Canvas");
        canvas.Add<Canvas>();
        std::string error;
        root = templates->Instantiate("Prefabs/Stages/Stage032", &canvas, &error);
        ASSERT_NE(root, nullptr) << error;
        stage = root->Get<Stage032>();
        ASSERT_NE(stage, nullptr);
        stage->PrepareView();
        stage->StartStage();
        t.Frames(1);
    }

    void Press(char button) {
        PointerEvent event;
        event.pressed = root->FindDeep(button == 'G' ? "Green Button" : "Yellow Button");
        stage->OnClickUpButton(event);
        t.Frames(1);
    }
    std::string Badge(const char* button) {
        return root->FindDeep(button)->Child(0)->Child(0)->Get<Text>()->GetText();
    }
};

// Every press out of turn ends the try: yellow among the first three, green among the last five,
// and the last yellow while the error still shows.
TEST_F(ButtonStageTest, APressOutOfTurnIsWrong) {
    for (const char* presses : {"Y", "GGY", "GGGG", "GGGYYYG", "GGGYYYYG", "GGGYYYYY"}) {
        stage->PrepareView();
        for (const char* p = presses; *p; ++p) Press(*p);
        EXPECT_FALSE(stage->isPlaying) << presses;
        EXPECT_TRUE(stage->Counting) << presses;
        t.Seconds(0.6);
        EXPECT_TRUE(stage->isPlaying) << presses;
        EXPECT_EQ(stage->AnswerIndex, 1) << presses;
        EXPECT_EQ(Badge("Green Button"), "0") << presses;
    }
}

TEST_F(ButtonStageTest, TheLastYellowPassesOnceTheErrorHasGone) {
    for (char p : std::string("GGGYYYY")) Press(p);
    EXPECT_TRUE(stage->errorImage->ActiveSelf());
    EXPECT_EQ(Badge("Yellow Button"), "4");
    t.Seconds(2.1);
    EXPECT_FALSE(stage->errorImage->ActiveSelf());
    Press('Y');
    EXPECT_FALSE(stage->isPlaying);
    EXPECT_FALSE(stage->Counting);  // the clock stops on the pass
}

// A press through the error picture resets the try, and the reset hides the picture, which the
// stopped routine no longer would.
TEST_F(ButtonStageTest, TheResetHidesTheErrorPicture) {
    for (char p : std::string("GGGYYYYY")) Press(p);
    EXPECT_TRUE(stage->errorImage->ActiveSelf());
    EXPECT_EQ(Badge("Yellow Button"), "5");  // the wrong press counts before the reset
    t.Seconds(0.6);
    EXPECT_FALSE(stage->errorImage->ActiveSelf());
    EXPECT_FALSE(stage->CanAnswer);
    t.Seconds(2);
    EXPECT_FALSE(stage->errorImage->ActiveSelf());
}

// Leaving the stage while the reset is pending leaves nothing behind to run, and nothing of it
// answers afterwards.
TEST_F(ButtonStageTest, ThePendingResetDiesWithTheStage) {
    testing::AnswerCounter answers;
    Press('Y');
    EXPECT_FALSE(stage->isPlaying);
    EXPECT_EQ(answers.wrongs, 1);
    t.world.Destroy(*root);
    t.Frames(2);
    EXPECT_EQ(t.world.Tweens().Count(), 0u);
    t.Seconds(1);
    EXPECT_EQ(answers.wrongs, 1);
    EXPECT_EQ(answers.rights, 0);
}

TEST_F(ButtonStageTest, TheClockShowsSecondsAndHundredths) {
    EXPECT_EQ(stage->TimeText1->GetText().size(), 2u);
    t.Seconds(61.5);
    EXPECT_EQ(stage->TimeText1->GetText(), "01");
    EXPECT_EQ(stage->TimeText2->GetText().size(), 2u);
    // A wrong press does not stop the clock.
    Press('Y');
    t.Seconds(1);
    EXPECT_EQ(stage->TimeText1->GetText(), "02");
}

TEST(MosquitoStage, RectanglesThatTouchOverlap) {
    // World centres; sizes in canvas units (a 100-unit square is one world unit wide).
    struct Case {
        Vec3 d;
        bool overlap;
    } cases[] = {
        {Vec3(0), true},        {Vec3(1, 0, 0), true},
        {Vec3(0, -1, 0), true}, {Vec3(1.01f, 0, 0), false},
        {Vec3(1, 1, 0), true},  {Vec3(0, 1.2f, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stage057::Overlap(Vec3(0), Vec2(100), c.d, Vec2(100)), c.overlap)
            << c.d.x << " " << c.d.y;
}

TEST(MiceStage, LowerMiceAreBigger) {
    const std::pair<float, float> cases[] = {{-550, 1.2f}, {-234, 1.2f},   {-233.9f, 0.75f},
                                             {132, 0.75f}, {132.1f, 0.5f}, {500, 0.5f}};
    for (const auto& [y, scale] : cases) EXPECT_EQ(Stage060::GetScale(y), scale) << y;
}

}  // namespace
}  // namespace wimbly
