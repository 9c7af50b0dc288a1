#include <gtest/gtest.h>

#include <filesystem>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/widgets/InputField.h"
#include "game/BaseStage.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageData.h"
#include "stages/SecondSetStage.h"
#include "stages/nStage13.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

// The number-entry stages on their real templates, played by touches on a canvas, with a record
// and a listener in the play screen's place. First-set stages show their pass as IsGameOver.
struct NumberStagesTest : testing::GameRig {
    Object* canvas = nullptr;
    testing::AnswerCounter answers;

    NumberStagesTest() { withScreens = false; }
    void SetUp() override {
        GameRig::SetUp();
        if (HasFatalFailure()) return;
        game->Lives = 3;
        canvas = &t.world.Create("Canvas");
        canvas->Add<Canvas>();
    }

    // The stage of a template, prepared and started as the play screen does.
    template <class Stage = BaseStage>
    Stage& Play(const std::string& sku) {
        std::string error;
        Object* root = templates->Instantiate("Prefabs/Stages/Stage" + sku, canvas, &error);
        EXPECT_NE(root, nullptr) << error;
        auto* stage = root->GetInChildren<Stage>(true);
        stage->PrepareView();
        stage->StartStage();
        t.Frames(2);
        return *stage;
    }
    Object& Find(const BaseStage& stage, const std::string& name) {
        Object* found = stage.GetObject().FindDeep(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Tap(const BaseStage& stage, const std::string& name) {
        const Vec2 at = ScreenAt(Find(stage, name));
        t.device.Press(0, at);
        t.Frames(1);
        t.device.Release(0, at);
        t.Frames(1);
    }
    std::string TextOf(const BaseStage& stage, const std::string& name) {
        return Find(stage, name).GetInChildren<Text>(true)->GetText();
    }
};

TEST_F(NumberStagesTest, TheKeypadTakesKeysUntilThePassAndClearsASecondAfterAWrongEnter) {
    auto& stage = Play("046");
    Tap(stage, "Delete Panel");
    EXPECT_EQ(TextOf(stage, "InputText"), "");
    for (const char* key : {"Key 9", "Key 0", "Key 8", "Enter Panel"}) Tap(stage, key);
    EXPECT_FALSE(stage.IsGameOver());
    // The keys still work during the wait, and then everything typed goes.
    Tap(stage, "Key 1");
    EXPECT_EQ(TextOf(stage, "InputText"), "9081");
    t.Seconds(1);
    EXPECT_EQ(TextOf(stage, "InputText"), "");
    // A digit that would overflow the box is dropped.
    for (int i = 0; i < 40; ++i) Tap(stage, "Key 8");
    const size_t full = TextOf(stage, "InputText").size();
    EXPECT_GT(full, 3u);
    EXPECT_LT(full, 40u);
    while (!TextOf(stage, "InputText").empty()) Tap(stage, "Delete Panel");
    for (const char* key : {"Key 9", "Key 0", "Key 9", "Enter Panel"}) Tap(stage, key);
    EXPECT_TRUE(stage.IsGameOver());
    Tap(stage, "Key 1");
    Tap(stage, "Delete Panel");
    EXPECT_EQ(TextOf(stage, "InputText"), "909");
}

TEST_F(NumberStagesTest, TheSheepCountGoesBackToZeroASecondAfterAWrongOkAndTheDelayDiesWithIt) {
    auto& stage = Play("033");
    Tap(stage, "Minus");
    EXPECT_EQ(TextOf(stage, "CountText"), "0");
    for (int i = 0; i < 3; ++i) Tap(stage, "Plus");
    Tap(stage, "OK");
    t.Seconds(0.5);
    Tap(stage, "Plus");
    EXPECT_EQ(TextOf(stage, "CountText"), "4");
    t.Seconds(0.6);
    EXPECT_EQ(TextOf(stage, "CountText"), "0");
    EXPECT_FALSE(stage.IsGameOver());

    // Home during the second: the stage goes, and its reset with it.
    Tap(stage, "OK");
    t.world.Destroy(stage.GetObject());
    t.Seconds(2);

    auto& again = Play("033");
    for (int i = 0; i < 6; ++i) Tap(again, "Plus");
    Tap(again, "OK");
    EXPECT_TRUE(again.IsGameOver());
}

TEST_F(NumberStagesTest, TheAppleTreeWantsAShakeBeforeTheCount) {
    auto& stage = Play("031");
    Object& apple = Find(stage, "Apple 1");
    Object& alert = Find(stage, "m_showAlertText");
    EXPECT_FALSE(apple.ActiveSelf());
    // Seven counted before any shake is still wrong, and the tree says why.
    for (int i = 0; i < 7; ++i) Tap(stage, "Plus Button");
    Tap(stage, "OK Button");
    t.Seconds(0.6);
    EXPECT_FALSE(stage.IsGameOver());
    EXPECT_GT(alert.Get<Text>()->Alpha(), 0.9f);
    t.Seconds(4.5);
    EXPECT_LT(alert.Get<Text>()->Alpha(), 0.1f);
    // A short shake, too short to drop the apples, is enough to count.
    t.device.acceleration = Vec3(3, -1, 0);
    t.Seconds(0.2);
    t.device.acceleration = Vec3(0, -1, 0);
    t.Frames(2);
    EXPECT_FALSE(apple.ActiveSelf());
    Tap(stage, "OK Button");
    EXPECT_TRUE(stage.IsGameOver());
}

TEST_F(NumberStagesTest, TheApplesDropAtOnceOnAStageSolvedBefore) {
    game->CurStageNum = StageData::Table().Find("031")->order;
    StageData::Get()->isSolved = true;
    auto& stage = Play("031");
    EXPECT_TRUE(Find(stage, "Apple 7").ActiveSelf());
}

// The die's answer box takes what the player types, signs, blanks and letters included, and keeps
// it after a wrong answer; the stage's own reading judges it, so only a whole 6 passes.
TEST_F(NumberStagesTest, TheDiesBoxTakesWhatIsTypedAndOnlyAWholeSixPasses) {
    auto& stage = Play<SecondSetStage>("0009");
    auto* field = Find(stage, "Answer Box").Get<InputField>();
    ASSERT_NE(field, nullptr);
    auto answer = [&](const std::string& typed) {
        field->SetValue("");
        Tap(stage, "Answer Box");
        t.device.queue.push_back(TextInput{typed});
        t.Frames(1);
        Tap(stage, "OK Button");
    };
    int wrong = 0;
    for (const char* typed : {"-6", "6x", "6 6", "4294967302", "6.0", "six", ""}) {
        answer(typed);
        EXPECT_EQ(answers.wrongs, ++wrong) << typed;
        EXPECT_EQ(answers.rights, 0) << typed;
        EXPECT_EQ(field->Value(), typed);
        EXPECT_EQ(TextOf(stage, "Value"), typed);
    }
    answer(" +06 ");
    EXPECT_EQ(answers.rights, 1);
    EXPECT_EQ(answers.wrongs, wrong);
}

TEST_F(NumberStagesTest, ThePiggyBankBreaksOnlyWhenFedAndEightPassesAnyway) {
    auto& stage = Play<nStage13>("00013");
    Tap(stage, "Piggy Bank");
    EXPECT_TRUE(stage.part1->ActiveSelf());
    stage.SetCoinPutCount(3);
    // Wrong: the field empties and takes the keyboard again.
    stage.inputField->SetValue("3");
    stage.OkayBtn();
    EXPECT_EQ(answers.wrongs, 1);
    EXPECT_EQ(stage.inputField->Value(), "");
    EXPECT_TRUE(stage.inputField->IsEditing());
    stage.inputField->SetValue("8");
    stage.OkayBtn();
    EXPECT_EQ(answers.rights, 1);
    EXPECT_TRUE(stage.part1->ActiveSelf());
    stage.BlastPiggyBank();
    EXPECT_FALSE(stage.part1->ActiveSelf());
    EXPECT_TRUE(stage.part2->ActiveSelf());
}

TEST_F(NumberStagesTest, TheScaleWeighsAtMostTwoTapsPerWeightAndAWrongOkClearsIt) {
    auto& stage = Play<SecondSetStage>("00020");
    // 3 kg three times counts as 6, and 5 kg once: 11 is wrong.
    for (int i = 0; i < 3; ++i) Tap(stage, "Weight 3");
    Tap(stage, "Weight 5");
    Tap(stage, "OK Button");
    EXPECT_EQ(answers.wrongs, 1);
    for (const char* weight : {"Weight 3", "Weight 5"})
        for (const auto& mark : Find(stage, weight).Children()) EXPECT_FALSE(mark->ActiveSelf());
    // Cleared, so 3 + 9 now makes 12.
    Tap(stage, "Weight 3");
    Tap(stage, "Weight 9");
    Tap(stage, "OK Button");
    EXPECT_EQ(answers.rights, 1);
}

// Counting the owls: a number before any owl has moved is a guess, unless the record at the
// progress is solved; with no record there at all (past the last stage), it is still a guess.
TEST_F(NumberStagesTest, TheOwlCountIsAGuessUntilAnOwlMovesOrTheStageWasSolved) {
    struct Case {
        const char* what;
        int progress;
        bool solved;
        int rights;
    };
    const Case cases[] = {
        {"a stage not yet solved", 3, false, 0},
        {"a solved stage", 3, true, 1},
        {"no record at the progress", 999, false, 0},
    };
    for (const Case& c : cases) {
        answers.rights = answers.wrongs = 0;
        game->CurStageNum = c.progress;
        for (auto& stage : db.stages) stage.isSolved = c.solved;
        BaseStage& stage = Play("010");
        Tap(stage, "Number 9");
        EXPECT_EQ(answers.rights, c.rights) << c.what;
        EXPECT_EQ(answers.wrongs, 1 - c.rights) << c.what;
        t.world.Destroy(stage.GetObject());
        t.Frames(1);
    }
}

}  // namespace
}  // namespace wimbly
