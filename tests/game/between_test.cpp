#include <gtest/gtest.h>

#include <filesystem>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/SoundSource.h"
#include "framework/ZuAudioMgr.h"
#include "game/Audios.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/LevelComplete.h"
#include "game/LevelScene.h"
#include "game/MenuScene.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "screens/CoinCollect.h"
#include "screens/TotalCoinScene.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

// The screens between stages on the real templates and texts, with a game manager and a player
// record of our own.
struct BetweenTest : testing::GameRig {
    void SetUp() override {
        t.world.SetPhysics(MakePhysics(t.world));
        GameRig::SetUp();
    }
    void Coins(int balance) {
        db.totalCoinsEarned = balance;
        db.totalCoinsSpent = 0;
    }
};

TEST_F(BetweenTest, EveryTemplateLoadsInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* path : {"Prefabs/Scenes/LevelScene", "Prefabs/Scenes/LevelComplete",
                                 "Prefabs/Scenes/MenuScene", "Prefabs/Scenes/AllLevelsCompleted"})
            ExpectLoads(path, language);
    }
    t.Frames(1);
}

TEST_F(BetweenTest, TheGridUnlocksUpToTheProgressAndShowsTheBalanceAtEachShowing) {
    game->CurStageNum = 7;
    Coins(120);
    LevelScene* grid = screens->PopUpScene<LevelScene>(&t.world.MainCamera());
    ASSERT_NE(grid, nullptr);
    grid->SetKeepInScene(true);
    t.Seconds(0.5);
    std::vector<LevelSlot*> slots;
    grid->GetObject().GetAllInChildren(slots);
    ASSERT_EQ(slots.size(), 50u);
    for (LevelSlot* slot : slots) {
        EXPECT_EQ(slot->isUnlocked, slot->levelNumber <= 7) << slot->levelNumber;
        EXPECT_GE(slot->GetObject().Scale().x, 1.f);  // popped in
    }
    // The newest level has its own colour; a locked one shows its lock and no number.
    EXPECT_EQ(slots[6]->img->GetColor(), slots[6]->newest);
    EXPECT_EQ(slots[5]->img->GetColor(), slots[5]->unlocked);
    EXPECT_FALSE(slots[7]->numtxt->ActiveSelf());
    EXPECT_TRUE(slots[7]->lockImage->ActiveSelf());
    EXPECT_EQ(grid->CoinText->GetText(), "120");

    // Coins spent and a level passed while the grid was away show on its return.
    screens->CloseScene<LevelScene>();
    t.Frames(1);
    Coins(1234);
    game->CurStageNum = 9;
    screens->PopUpScene<LevelScene>(&t.world.MainCamera());
    t.Seconds(0.5);
    EXPECT_EQ(grid->CoinText->GetText(), "1,234");
    EXPECT_TRUE(slots[8]->isUnlocked);
    EXPECT_FALSE(slots[9]->isUnlocked);
    EXPECT_EQ(slots[6]->img->GetColor(), slots[6]->unlocked);
}

// A record may hold more spent than earned; every label of the balance shows it by one rule: 0 at
// or below 0, else grouped.
TEST_F(BetweenTest, EveryCoinLabelShowsTheBalanceByOneRule) {
    LevelScene* grid = screens->PopUpScene<LevelScene>(&t.world.MainCamera());
    TotalCoinScene* counter = screens->PopUpScene<TotalCoinScene>(&t.world.MainCamera());
    ASSERT_TRUE(grid && counter);
    const std::pair<int, const char*> cases[] = {{-995, "0"}, {0, "0"}, {7, "7"}, {1234, "1,234"}};
    for (const auto& [balance, shown] : cases) {
        db.totalCoinsEarned = 5;
        db.totalCoinsSpent = 5 - balance;
        grid->RefreshCoinText();
        game->RefreshTotalCoinText();
        EXPECT_EQ(grid->CoinText->GetText(), shown) << balance;
        EXPECT_EQ(counter->TotalCoinText->GetText(), shown) << balance;
        BaseStage* scratchCard = MakeStage("001");
        ASSERT_TRUE(scratchCard);
        Object& root = scratchCard->GetObject();
        EXPECT_EQ(root.FindDeep("TotalCoinText")->Get<Text>()->GetText(), shown) << balance;
        t.world.Destroy(*root.Parent());
        t.Frames(1);
    }
}

// The cheer pauses the music; both ways out of the pop-up bring it back, looping.
TEST_F(BetweenTest, LeavingTheLevelCompletePopUpBringsTheMusicBack) {
    auto& sounds = t.world.Create("Audios").Add<Audios>();
    sounds.BGM = "bgm";
    sounds.cheerFx = "cheer";
    game->Audios = Ref<Audios>(&sounds);
    ZuAudioMgr& audio = *Singleton<ZuAudioMgr>::Instance();
    for (bool next : {true, false}) {
        audio.StopBgm();
        audio.Source(0)->SetClip("");
        game->CurStageNum = 4;
        game->GoToMenuScene();
        auto* popup = screens->GetScene<LevelComplete>();
        ASSERT_NE(popup, nullptr);
        t.Frames(1);
        if (next) {
            popup->nextLvl();
        } else {
            popup->OnBackBtnClick();
        }
        t.Frames(2);
        SoundSource* music = audio.Source(0);
        EXPECT_EQ(music->Clip(), "bgm") << (next ? "next" : "home");
        EXPECT_TRUE(music->Loop());
        EXPECT_FALSE(music->IsPaused());
    }
}

struct MenuTest : BetweenTest {
    MenuScene* menu = nullptr;
    void SetUp() override {
        BetweenTest::SetUp();
        menu = screens->GetScene<MenuScene>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->MenuStageNumGroup.size(), 50u);
        t.Frames(1);
    }
    // Seconds until the routine ends, stepping frame by frame; -1 when it runs past the limit.
    // The sequences end with the play call's change of screen, which destroys the menu screen.
    template <class F>
    double RunTime(F routine, double limit = 6) {
        const double start = t.world.GameTime();
        Ref<MenuScene> held(menu);
        while (held && held->IsRoutineRunning(routine)) {
            if (t.world.GameTime() - start > limit) return -1;
            t.Frames(1);
        }
        return t.world.GameTime() - start;
    }
};

TEST_F(MenuTest, TheNextStageSequenceWaitsLongerOnAnUnsolvedBonusStage) {
    struct Case {
        int progress;
        bool solved;
        double seconds;
    } cases[] = {{11, false, 3.1},
                 {10, false, 3.6},
                 {10, true, 3.1},
                 {20, false, 3.6},
                 // Past the last stage there is no record: no bonus step, and no fault.
                 {51, false, 3.1}};
    for (const Case& c : cases) {
        menu = screens->GetScene<MenuScene>();
        game->CurStageNum = c.progress;
        if (StageData::Get(db, c.progress)) StageData::Get(db, c.progress)->isSolved = c.solved;
        menu->MenuGoToNextStage();
        EXPECT_EQ(menu->MenuMiddleStageNum, c.progress - 1);
        Ref<MenuScene> held(menu);
        EXPECT_NEAR(RunTime(&MenuScene::MenuGoToNextStageAnimation), c.seconds, 0.05)
            << "progress " << c.progress;
        if (held) {
            EXPECT_EQ(held->MenuMiddleStageNum, c.progress);
        }
        menu = screens->GetScene<MenuScene>();
        screens->CloseScene<MenuScene>();
        t.Frames(1);
    }
}

TEST_F(MenuTest, ARewindAtProgressZeroStillStepsOnceAndKeepsItsWaits) {
    game->CurStageNum = 0;
    menu->MenuRewind();
    EXPECT_EQ(menu->MenuMiddleStageNum, 1);
    // The fade, the badge, the lines, one step of 0.2 s, the pause and the fade out.
    Ref<MenuScene> held(menu);
    EXPECT_NEAR(RunTime(&MenuScene::MenuRewindAnimation), 0.4 + 0.3 + 0.5 + 0.2 + 1.5 + 0.4, 0.05);
    if (held) {
        EXPECT_EQ(held->MenuMiddleStageNum, 0);
        EXPECT_FALSE(held->IsRoutineRunning(&MenuScene::LineShow));
    }
}

TEST_F(MenuTest, TheStripIsLaidOutAroundItsMiddle) {
    menu->SortStageNumberPosition(12, false);
    Object* middle = menu->Element(11);
    EXPECT_EQ(middle->AnchoredPosition(), Vec2(0, 130));
    EXPECT_FLOAT_EQ(middle->Scale().x, 2.3f);
    // Left: the gap of index 10 is 500, of index 9 only 350 (gaps go by index); the numbers 1 to
    // 10 sit 100 further left.
    EXPECT_FLOAT_EQ(menu->Element(10)->AnchoredPosition().x, -500);
    EXPECT_FLOAT_EQ(menu->Element(9)->AnchoredPosition().x, -250 - 350 - 100);
    // Right: index 12 starts at its gap; index 13 one spacing (of "13", 250) further.
    EXPECT_FLOAT_EQ(menu->Element(12)->AnchoredPosition().x, 500);
    EXPECT_FLOAT_EQ(menu->Element(13)->AnchoredPosition().x, 750);
    EXPECT_EQ(menu->Element(0)->Get<Text>()->GetColor(), menu->LightTextColor);
    // The middle of a fresh start is never below 1.
    menu->SortStageNumberPosition(0, true);
    EXPECT_EQ(menu->MenuMiddleStageNum, 1);
    EXPECT_EQ(menu->Element(0)->AnchoredPosition(), Vec2(0, 130));
}

TEST_F(MenuTest, TheTimeLabelsShowMinutesAndSeconds) {
    struct Case {
        float total, last;
        std::string totalText, lastText;
    } cases[] = {{59, 45.5f, "kept", "+ 45 s"},
                 {60, 60, "1 min 0 s", "+ 1 min 0 s"},
                 {3725, 5, "2 min 5 s", "+ 5 s"}};
    game->CurStageNum = 3;
    for (const Case& c : cases) {
        menu->CumulativeTimeText->SetText("kept");
        db.gameTimeInSecond = c.total;
        StageData::Get(db, 2)->accumTimeInSecond = c.last;
        menu->SetCumulativeTimeView();
        EXPECT_EQ(menu->CumulativeTimeText->GetText(), c.totalText);
        EXPECT_EQ(menu->LastStageAccumTimeText->GetText(), c.lastText);
    }
}

TEST_F(MenuTest, TheResetPutsThePresentGroupBackAndClearsOldCoins) {
    Object* coins = menu->CoinCollectGroup.Get();
    t.world.Create("Old Coin", coins).Add<Image>();
    menu->RewardGroup->SetActive(true);
    menu->CanClickBonus = menu->StopSelectPresent = true;
    menu->ResetBonusValue();
    t.Frames(1);
    EXPECT_FALSE(menu->RewardGroup->ActiveSelf());
    EXPECT_FALSE(menu->CanClickBonus || menu->StopSelectPresent);
    ASSERT_EQ(coins->ChildCount(), 1u);  // the template coin stays
    Object* present = menu->RewardGroup->Find("Present Image");
    EXPECT_EQ(present->AnchoredPosition(), Vec2(194.6f, 16.5f));
    EXPECT_FLOAT_EQ(present->Scale().x, 0.4335f);
}

TEST_F(BetweenTest, AFlyingCoinHeadsForTheCounterAndAStillOneDoesNot) {
    Object& canvas = t.world.Create("Canvas");
    canvas.Add<Canvas>();
    auto coin = [&](bool fly) -> Object& {
        Object& object = t.world.Create("Coin", &canvas);
        object.SetSizeDelta({90, 90});
        object.SetAnchoredPosition(fly ? Vec2(-300, -100) : Vec2(-500, -900));
        object.Add<Body>().SetGravityScale(0);
        object.Add<BoxCollider>();
        object.Add<CoinCollect>().IsShowFly = fly;
        return object;
    };
    Object& flying = coin(true);
    Object& still = coin(false);
    t.Frames(1);
    flying.Get<CoinCollect>()->ShowCoinCollect();
    still.Get<CoinCollect>()->ShowCoinCollect();
    t.Seconds(0.45);
    EXPECT_TRUE(flying.Get<BoxCollider>()->Enabled());
    t.Seconds(0.5);
    EXPECT_FALSE(flying.Get<BoxCollider>()->Enabled());
    // Re-aimed again and again, it swarms about the counter.
    const float start = glm::length(CoinCollect::kTarget - Vec2(-300, -100));
    for (int check = 0; check < 3; ++check) {
        t.Seconds(0.7);
        EXPECT_LT(glm::length(CoinCollect::kTarget - Vec2(flying.LocalPosition())), start / 2);
    }
    EXPECT_EQ(still.Get<Body>()->Velocity(), Vec2(0));
    EXPECT_TRUE(still.Get<BoxCollider>()->Enabled());
}

TEST_F(BetweenTest, ThePanelsHomeHidesItAndExitQuits) {
    Object* panel = templates->Instantiate("Prefabs/Scenes/AllLevelsCompleted");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    panel->SetActive(true);
    t.Seconds(0.6);
    auto* all = panel->Get<AllLevelsCompleted>();
    // The entrance has brought everything in.
    EXPECT_GT(all->exit->GetObject().Scale().x, 0.9f);
    all->home->Click();
    EXPECT_FALSE(panel->ActiveSelf());
    panel->SetActive(true);
    all->exit->Click();
    EXPECT_TRUE(t.world.QuitRequested());
}

}  // namespace
}  // namespace wimbly
