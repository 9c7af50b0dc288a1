#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "panels/PanelFamily.h"
#include "panels/SolutionStagePanel.h"
#include "screens/ClueScene.h"
#include "screens/SolutionScene.h"
#include "stages/SecondSetStage.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

// The clue and solution pop-ups, the example stages and their panels on the real templates and
// texts, with a game manager and a player record of our own.
struct RevealTest : testing::GameRig {
    // The progress, the level on screen and the highest level reached.
    void At(int progress, int level, int highest) {
        game->CurStageNum = progress;
        game->SetNum(level);
        db.highestStageNum = highest;
    }
    SolutionScene* OpenSolution() {
        auto* scene = screens->PopUpScene<SolutionScene>(&t.world.MainCamera());
        t.Seconds(1);
        return scene;
    }
    const std::string& PanelName(SolutionScene& scene) {
        static const std::string none = "none";
        return scene.CurrentPanel() ? scene.CurrentPanel()->GetObject().Name() : none;
    }
};

TEST_F(RevealTest, EveryTemplateLoadsInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        // The stages and panels are checked, each in every language, by the EveryStage test.
        for (const char* path : {"Prefabs/Scenes/ClueScene", "Prefabs/Scenes/SolutionScene"})
            ExpectLoads(path, language);
    }
    for (const char* sku : {"0001", "017", "088"}) {
        for (const std::string& term : {std::string("Clue") + sku + "_ClueText",
                                        std::string("Solution") + sku + "_SolutionText"})
            EXPECT_TRUE(texts.Has(term)) << term;
    }
    t.Frames(1);
}

TEST_F(RevealTest, AClueOpensLockedOnTheNewestLevelAndOpenOnceBought) {
    At(1, 1, 1);
    auto* clue = screens->PopUpScene<ClueScene>(&t.world.MainCamera());
    ASSERT_TRUE(clue);
    EXPECT_EQ(game->pauseCount, 1);
    t.Seconds(1);
    EXPECT_TRUE(clue->LockClueGroup->ActiveSelf());
    EXPECT_FALSE(clue->ClueText->GetObject().ActiveSelf());
    // The clue of the stage at the level played, whatever the progress.
    EXPECT_EQ(clue->ClueText->GetText(), *texts.Get("Clue088_ClueText"));

    StageData::Get(1)->hasUsedClue = true;
    screens->CloseScene<ClueScene>();
    t.Frames(1);
    EXPECT_EQ(game->pauseCount, 0);
    clue = screens->PopUpScene<ClueScene>(&t.world.MainCamera());
    t.Seconds(1);
    EXPECT_FALSE(clue->LockClueGroup->ActiveSelf());
    EXPECT_TRUE(clue->okBtn->ActiveSelf());
}

// Both pop-ups charge 5 coins a level, only with the balance for it, and mark the level played.
TEST_F(RevealTest, RevealsChargeFiveCoinsALevelAndMarkTheLevelPlayed) {
    struct Case {
        const char* what;
        int balance;
        bool bought;
    };
    const Case cases[] = {{"short", 14, false}, {"exact", 15, true}, {"plenty", 100, true}};
    for (const Case& c : cases) {
        for (bool clue : {true, false}) {
            for (auto& stage : db.stages) stage.hasUsedClue = stage.hasUsedSolution = false;
            db.totalCoinsEarned = c.balance;
            db.totalCoinsSpent = 0;
            At(3, 3, 3);
            if (clue) {
                auto* scene = screens->PopUpScene<ClueScene>(&t.world.MainCamera());
                t.Seconds(1);
                scene->OnRevealBtnDown();
                t.Seconds(2);
                EXPECT_EQ(StageData::Get(3)->hasUsedClue, c.bought) << c.what;
                EXPECT_EQ(scene->ClueText->GetObject().ActiveSelf(), c.bought) << c.what;
                screens->CloseScene<ClueScene>();
            } else {
                SolutionScene* scene = OpenSolution();
                scene->OnRevealBtnDown();
                t.Seconds(2);
                EXPECT_EQ(StageData::Get(3)->hasUsedSolution, c.bought) << c.what;
                EXPECT_EQ(scene->isSolutionLock, !c.bought) << c.what;
                screens->CloseScene<SolutionScene>();
            }
            t.Frames(1);
            EXPECT_EQ(db.TotalCoins(), c.bought ? c.balance - 15 : c.balance)
                << c.what << (clue ? " clue" : " solution");
        }
    }
    // Bought stays bought: the next opening is open.
    SolutionScene* again = OpenSolution();
    EXPECT_FALSE(again->isSolutionLock);
}

// The lock goes by the progress, not by the level played: a lower level chosen on the grid while
// the progress is the newest level reached is priced like it (5 coins a level played) until it is
// bought, and the purchase marks the level played, found open at the next opening. Behind the
// newest level (the progress after a rewind) both open free.
TEST_F(RevealTest, AReplayIsLockedWhileTheProgressIsTheNewestLevel) {
    struct Case {
        int progress, level, highest;
        bool locked;
    };
    const Case cases[] = {{5, 2, 5, true}, {5, 5, 5, true}, {4, 2, 5, false}, {3, 3, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "progress " << c.progress << ", level " << c.level
                                          << ", highest " << c.highest);
        for (auto& stage : db.stages) stage.hasUsedClue = stage.hasUsedSolution = false;
        db.totalCoinsEarned = 100;
        db.totalCoinsSpent = 0;
        At(c.progress, c.level, c.highest);
        const std::string price = std::to_string(5 * c.level);

        auto* clue = screens->PopUpScene<ClueScene>(&t.world.MainCamera());
        ASSERT_TRUE(clue);
        t.Seconds(1);
        EXPECT_EQ(clue->LockClueGroup->ActiveSelf(), c.locked);
        EXPECT_EQ(clue->ClueText->GetObject().ActiveSelf(), !c.locked);
        if (c.locked) {
            EXPECT_EQ(clue->coinAmount->GetText(), price);
            clue->OnRevealBtnDown();
            t.Seconds(2);
            EXPECT_TRUE(clue->ClueText->GetObject().ActiveSelf());
        }
        screens->CloseScene<ClueScene>();
        t.Frames(1);

        SolutionScene* solution = OpenSolution();
        ASSERT_TRUE(solution);
        EXPECT_EQ(solution->isSolutionLock, c.locked);
        EXPECT_EQ(solution->SolutionStageNum(), c.level);
        EXPECT_EQ(PanelName(*solution), "SolutionPanel" + StageData::Get(c.level)->sku);
        if (c.locked) {
            EXPECT_EQ(solution->coinAmount->GetText(), price);
            solution->OnRevealBtnDown();
            t.Seconds(2);
            EXPECT_FALSE(solution->isSolutionLock);
        }
        screens->CloseScene<SolutionScene>();
        t.Frames(1);

        EXPECT_EQ(db.totalCoinsSpent, c.locked ? 2 * 5 * c.level : 0);
        EXPECT_EQ(StageData::Get(c.level)->hasUsedClue, c.locked);
        EXPECT_EQ(StageData::Get(c.level)->hasUsedSolution, c.locked);
        if (c.level != c.progress) {
            EXPECT_FALSE(StageData::Get(c.progress)->hasUsedClue);
            EXPECT_FALSE(StageData::Get(c.progress)->hasUsedSolution);
        }
        // Bought stays bought.
        clue = screens->PopUpScene<ClueScene>(&t.world.MainCamera());
        t.Seconds(1);
        EXPECT_FALSE(clue->LockClueGroup->ActiveSelf());
        screens->CloseScene<ClueScene>();
        t.Frames(1);
        EXPECT_FALSE(OpenSolution()->isSolutionLock);
        screens->CloseScene<SolutionScene>();
        t.Frames(1);
    }
}

// A free reveal taken on a replayed level (the newest reached lies behind the progress after a
// rewind) marks that level, not the newest one, and uses up one free reveal.
TEST_F(RevealTest, AFreeRevealOnAReplayMarksTheLevelPlayed) {
    for (bool clue : {true, false}) {
        for (auto& stage : db.stages) stage.hasUsedClue = stage.hasUsedSolution = false;
        db.numOfClueRemain = db.numOfSolutionRemain = 2;
        At(5, 2, 2);
        if (clue) {
            auto* scene = screens->PopUpScene<ClueScene>(&t.world.MainCamera());
            ASSERT_TRUE(scene);
            t.Seconds(1);
            ASSERT_TRUE(scene->LockClueGroup->ActiveSelf());
            scene->BuyClueWithTicketData();
            EXPECT_TRUE(StageData::Get(2)->hasUsedClue);
            EXPECT_FALSE(StageData::Get(5)->hasUsedClue);
            EXPECT_EQ(db.numOfClueRemain, 1);
            screens->CloseScene<ClueScene>();
        } else {
            SolutionScene* scene = OpenSolution();
            ASSERT_TRUE(scene);
            ASSERT_TRUE(scene->isSolutionLock);
            scene->BuySolutionWithticketData();
            EXPECT_TRUE(StageData::Get(2)->hasUsedSolution);
            EXPECT_FALSE(StageData::Get(5)->hasUsedSolution);
            EXPECT_EQ(db.numOfSolutionRemain, 1);
            screens->CloseScene<SolutionScene>();
        }
        t.Frames(1);
    }
}

TEST_F(RevealTest, PagingStepsThroughEarlierSolutionsWithinTheProgress) {
    At(2, 2, 2);
    SolutionScene* solution = OpenSolution();
    ASSERT_TRUE(solution);
    EXPECT_TRUE(solution->isSolutionLock);
    const Color grey = Color::Bytes(90, 90, 90), orange = Color::Bytes(255, 182, 7);
    EXPECT_EQ(solution->NextSolutionBtn->GetColor(), grey);
    EXPECT_EQ(solution->PrevSolutionBtn->GetColor(), orange);

    struct Step {
        bool next;
        int page;
        const char* panel;
        bool locked;
    };
    const Step steps[] = {
        {true, 2, "SolutionPanel0001", true},   // next at the progress does nothing
        {false, 1, "SolutionPanel088", false},  // earlier pages are open
        {false, 0, "SolutionPanel017", false},
        {false, 0, "SolutionPanel017", false},  // nothing before the teaser
        {true, 1, "SolutionPanel088", false},
    };
    for (const Step& step : steps) {
        if (step.next)
            solution->OnNextStageSolutionBtnDown();
        else
            solution->OnPrevStageSolutionBtnDown();
        t.Frames(2);
        EXPECT_EQ(solution->SolutionStageNum(), step.page);
        EXPECT_EQ(PanelName(*solution), step.panel) << step.page;
        EXPECT_EQ(solution->isSolutionLock, step.locked) << step.page;
        // One panel at a time.
        EXPECT_EQ(solution->panelHolder->ChildCount(), 1u);
    }
    // 088's picture is short: it lifts the text.
    EXPECT_EQ(solution->SolutionText->GetObject().AnchoredPosition().y, 45);
    EXPECT_TRUE(solution->StageNumImage->GetObject().ActiveSelf());
    t.Seconds(1.5);
    EXPECT_FALSE(solution->StageNumImage->GetObject().ActiveSelf());
}

// An unlocked page plays its panel: the tweens of 0001's animated group start after half a
// second.
TEST_F(RevealTest, AnOpenPagePlaysItsPanel) {
    At(2, 2, 3);
    auto* solution = screens->PopUpScene<SolutionScene>(&t.world.MainCamera());
    ASSERT_TRUE(solution && solution->CurrentPanel());
    std::vector<TweenPlayer*> players;
    solution->CurrentPanel()->GetObject().GetAllInChildren(players, true);
    ASSERT_FALSE(players.empty());
    t.Seconds(0.6);
    for (TweenPlayer* player : players) EXPECT_FALSE(player->IsPlaying());
    t.Seconds(0.6);
    for (TweenPlayer* player : players) EXPECT_TRUE(player->IsPlaying());
}

// A stage without a panel shows an empty holder and no text.
TEST_F(RevealTest, AStageWithoutAPanelShowsAnEmptyOne) {
    At(2, 2, 2);
    StageData::Get(2)->sku = "NoSuchStage";
    auto* solution = screens->PopUpScene<SolutionScene>(&t.world.MainCamera());
    ASSERT_TRUE(solution);
    t.Seconds(1);
    EXPECT_EQ(solution->CurrentPanel(), nullptr);
    EXPECT_EQ(solution->panelHolder->ChildCount(), 0u);
    EXPECT_EQ(solution->SolutionText->GetText(), "");
}

// A stage outside the play order, played by its sku (as --stage does), takes the record at order
// 1 under its own sku: its clue and solution sell as any level's, and the solution pop-up opens
// its own panel.
TEST_F(RevealTest, AStagePlayedBySkuSellsItsOwnClueAndPanel) {
    At(1, 1, 1);
    db.totalCoinsEarned = 100;
    db.totalCoinsSpent = 0;
    game->PlayStageBySku("023");
    t.Seconds(1);
    ASSERT_EQ(StageData::Get(1)->sku, "023");

    auto* clue = screens->PopUpScene<ClueScene>(&t.world.MainCamera());
    t.Seconds(1);
    EXPECT_TRUE(clue->LockClueGroup->ActiveSelf());
    clue->OnRevealBtnDown();
    t.Seconds(2);
    EXPECT_TRUE(StageData::Get(1)->hasUsedClue);
    EXPECT_EQ(clue->ClueText->GetText(), *texts.Get("Clue023_ClueText"));
    screens->CloseScene<ClueScene>();
    t.Seconds(0.5);

    SolutionScene* solution = OpenSolution();
    EXPECT_EQ(PanelName(*solution), "SolutionPanel023");
    EXPECT_TRUE(solution->isSolutionLock);
    solution->OnRevealBtnDown();
    t.Seconds(2);
    EXPECT_TRUE(StageData::Get(1)->hasUsedSolution);
    EXPECT_EQ(solution->SolutionText->GetText(), *texts.Get("Solution023_SolutionText"));
    EXPECT_EQ(db.TotalCoins(), 90);
}

// Its page stays its own while the player pages away and back.
TEST_F(RevealTest, PagingBackToAStagePlayedBySkuShowsItsPanelAgain) {
    At(1, 1, 2);
    game->PlayStageBySku("023");
    t.Seconds(1);
    SolutionScene* solution = OpenSolution();
    EXPECT_EQ(PanelName(*solution), "SolutionPanel023");
    solution->OnPrevStageSolutionBtnDown();
    t.Frames(2);
    EXPECT_EQ(PanelName(*solution), "SolutionPanel017");
    solution->OnNextStageSolutionBtnDown();
    t.Frames(2);
    EXPECT_EQ(solution->SolutionStageNum(), 1);
    EXPECT_EQ(PanelName(*solution), "SolutionPanel023");
    EXPECT_EQ(solution->SolutionText->GetText(), *texts.Get("Solution023_SolutionText"));
}

// The panels outside the play order take their text, its place and their routine from the
// family's row: a lifted text, a still picture whose routine is over after a frame, no routine,
// no text, and an animation that runs on.
TEST_F(RevealTest, FamilyPanelsShowTheTextPlaceAndRoutineOfTheirRow) {
    struct Case {
        const char* sku;
        bool lifted, hasText, runsOn;
    };
    const Case cases[] = {{"042", false, true, false},
                          {"020", true, true, false},
                          {"052", true, true, false},
                          {"068", false, false, false},
                          {"047", false, true, true}};
    std::optional<float> home;
    for (const Case& c : cases) {
        At(2, 2, 3);
        StageData::Get(2)->sku = c.sku;
        SolutionScene* solution = OpenSolution();
        auto* panel = dynamic_cast<PanelFamily*>(solution->CurrentPanel());
        ASSERT_TRUE(panel) << c.sku;
        const float y = solution->SolutionText->GetObject().LocalPosition().y;
        if (!home) home = y;
        EXPECT_EQ(y, c.lifted ? 45.f : *home) << c.sku;
        const std::string term = std::string("Solution") + c.sku + "_SolutionText";
        EXPECT_EQ(solution->SolutionText->GetText(), c.hasText ? *texts.Get(term) : "") << c.sku;
        EXPECT_EQ(panel->IsRoutineRunning(&PanelFamily::PlayAnimation), c.runsOn) << c.sku;
        screens->CloseScene<SolutionScene>();
        t.Seconds(0.5);
    }
}

TEST_F(RevealTest, TheRabbitHopsAtEveryPatAndTheFifthPasses) {
    auto* stage = MakeStage("088");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    Object* rabbit = root.FindDeep("m_buttonGroup");
    auto* counter = root.FindDeep("m_counterNumberText")->Get<Text>();
    auto* picture = root.FindDeep("Rabbit Picture");
    const float places[] = {-400, 0, -400, 0};
    for (int pat = 0; pat < 4; ++pat) {
        // The handler is the one the template binds to the picture's release.
        t.device.Press(0, ScreenAt(*picture));
        t.device.Release(0, ScreenAt(*picture));
        t.Frames(2);
        EXPECT_EQ(rabbit->AnchoredPosition().y, places[pat]) << pat;
        EXPECT_EQ(counter->GetText(), std::to_string(4 - pat));
        EXPECT_FALSE(stage->IsGameOver());
    }
    t.device.Press(0, ScreenAt(*picture));
    t.device.Release(0, ScreenAt(*picture));
    t.Frames(2);
    EXPECT_EQ(counter->GetText(), "0");
    EXPECT_TRUE(stage->IsGameOver());
    EXPECT_FALSE(rabbit->ActiveSelf());
}

TEST_F(RevealTest, OnlyTheWatermelonPassesTheFruitsAndOnlyOnce) {
    auto* stage = MakeStage<SecondSetStage>("0001");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    auto tap = [&](const char* fruit) {
        const Vec2 at = ScreenAt(*root.FindDeep(fruit));
        t.device.Press(0, at);
        t.device.Release(0, at);
        t.Frames(2);
    };
    for (const char* wrong : {"strawBerry", "banana", "apple"}) {
        tap(wrong);
        EXPECT_FALSE(stage->rCallOnce) << wrong;
    }
    tap("waterMelon");
    EXPECT_FALSE(stage->rCallOnce);  // it swells first
    t.Seconds(0.5);
    EXPECT_TRUE(stage->rCallOnce);
    EXPECT_NEAR(root.FindDeep("waterMelon")->Scale().x, 1.6f, 0.01f);
}

}  // namespace
}  // namespace wimbly
