#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "../screens/ScreenRig.h"
#include "base/Log.h"
#include "engine/Object.h"
#include "engine/PlayHooks.h"
#include "engine/Templates.h"
#include "engine/data/Xml.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "framework/Zu.h"
#include "framework/ZuDateTime.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/RecordProbe.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "screens/HomeScene.h"
#include "screens/PlayOverlays.h"
#include "screens/TotalCoinScene.h"

namespace wimbly {
namespace {

// The real game scene on a fresh data folder, started the way the program starts it.
struct GameMgrTest : testing::ScreenRig {
    void KnowPictures() override {
        for (const char* picture :
             {"set:coin", "set:light-bulb", "set:play-button", "set:owl", "set:house",
              "set:magnifying-glass-tilted-left", "set:reverse-button", "set:trophy"})
            f.display.pictures[picture] = {64, 64};
        // And every picture of the home screen, which the game opens on. The play screen's are
        // left out on purpose: without them it cannot load, and these tests go without it.
        KnowPicturesOf(std::filesystem::path(WIMBLY_ASSET_DIR) / "Prefabs/Scenes/HomeScene.xml",
                       {64, 64});
    }
    // The screens these tests open each load from their template.
    void BeforeGame() override {
        std::string error;
        for (const char* screen :
             {"HomeScene", "TotalCoinScene", "PresenceScene", "PauseScene", "ResultScene"}) {
            Object* made = f.app->GetTemplates().Instantiate(
                std::string("Prefabs/Scenes/") + screen, nullptr, &error);
            EXPECT_TRUE(made) << error;
            if (made) f.world().Destroy(*made);
        }
    }
    std::string CounterText() {
        return Scenes().GetScene<TotalCoinScene>()->TotalCoinText->GetText();
    }
    // The record as the next run would read it.
    GameDb Saved() {
        GameDb saved;
        data::FromXml(f.Read("GameDb"), "GameDb", saved);
        return saved;
    }
};

TEST_F(GameMgrTest, FreshStartReachesHomeWithTheCoinCounterAndTheLiveRecord) {
    EXPECT_TRUE(GameDb::instance);
    EXPECT_EQ(GameDb::instance, &f.Store().GameDb());
    EXPECT_TRUE(Shown<HomeScene>());
    EXPECT_TRUE(Shown<TotalCoinScene>());
    EXPECT_EQ(CounterText(), "0");
    // The home screen holds one pause and one blur while it is shown.
    EXPECT_EQ(game->pauseCount, 1);
    EXPECT_EQ(game->blurCount, 1);
    EXPECT_EQ(f.world().MainCamera().blur, GameMgr::kBlurPixels);
    EXPECT_GT(Db().totalTimeLimitMinutes, 0);
    EXPECT_EQ(game->DailyBonusTime, 180);

    // The home screen's Play at progress 0 fades out and plays; going home again hides the rest.
    Scenes().GetScene<HomeScene>()->OnPlayButtonClicked();
    EXPECT_FALSE(Shown<TotalCoinScene>());
    f.Seconds(1);
    EXPECT_TRUE(game->EnableTimer);
    EXPECT_TRUE(Shown<PresenceScene>());
    EXPECT_FALSE(Shown<HomeScene>());
    EXPECT_EQ(game->pauseCount, 0);
    EXPECT_EQ(game->blurCount, 0);
    EXPECT_EQ(f.world().MainCamera().blur, 0);
    game->GoToHomeScene();
    f.Frames(1);
    EXPECT_TRUE(Shown<HomeScene>());
    EXPECT_FALSE(Shown<PresenceScene>());
    EXPECT_EQ(game->pauseCount, 1);
}

TEST_F(GameMgrTest, KeyedCoinsMoveByTheirTablesAndSaveAtOnce) {
    game->num = 7;
    struct Case {
        const char* key;
        bool earn;
        int moved;
    } cases[] = {
        {"DailyBonus", true, 20},
        {"Video", true, 50},
        {"wimble_coins_300_ad", true, 300},
        {"wimble_coins_900_paid", true, 900},
        {"wimble_coins_", true, 0},
        {"PassStage001", true, 100},
        {"Nonsense", true, 0},
        {"Clue", false, 35},
        {"Solution", false, 35},
        {"Revive", false, 50},
        {"ExtendTimeLimit", false, 150},
        {"Unknown", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const GameDb before = Db();
        if (c.earn) {
            game->EarnCoins(c.key);
        } else {
            game->SpentCoins(c.key);
        }
        EXPECT_EQ(Db().totalCoinsEarned - before.totalCoinsEarned, c.earn ? c.moved : 0);
        EXPECT_EQ(Db().totalCoinsSpent - before.totalCoinsSpent, c.earn ? 0 : c.moved);
        // Written before the call returns, without waiting for the deferred save.
        EXPECT_EQ(Saved().totalCoinsEarned, Db().totalCoinsEarned);
        EXPECT_EQ(Saved().totalCoinsSpent, Db().totalCoinsSpent);
    }
    // Plain amounts wait for the next save.
    const int saved = Saved().totalCoinsEarned;
    game->EarnCoinsAndRefreshCoinText(1000);
    EXPECT_EQ(Saved().totalCoinsEarned, saved);
    EXPECT_EQ(CounterText(), f.app->Texts().Format("{0:N0}", Db().TotalCoins()));
}

TEST_F(GameMgrTest, NoCoinAlertNamesTheMissingCoins) {
    Db().totalCoinsEarned = 12;
    Db().totalCoinsSpent = 0;
    game->num = 4;
    game->ShowNoCoinAlert("Clue");
    Db().totalCoinsEarned = 20;
    game->ShowNoCoinAlert("Fail");
    game->ShowNoCoinAlert("Whatever");
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].message, "You need 8 more coins. Get some free ones?");
    EXPECT_EQ(alerts[1].message, "You need 30 more coins. Get some free ones?");
    EXPECT_EQ(alerts[2].message, "You need 30 more coins. Get some free ones?");
    EXPECT_EQ(alerts[0].negative, "No thanks");
    // Yes remembers that the alert was seen.
    alerts[0].dismissed(1);
    f.Frames(1);
    EXPECT_TRUE(Db().hasShownNoCoinAlert);
}

TEST_F(GameMgrTest, ProgressRewindAndTheLevelOnScreen) {
    struct Case {
        int progress, rewind, expected;
    } cases[] = {{2, 3, 1}, {10, 3, 7}, {0, 3, 0}, {1, 5, 1}};
    for (const Case& c : cases) {
        game->SaveCurrStageNumToDevice(c.progress);
        Db().highestStageNum = 30;
        game->Rewind(c.rewind);
        EXPECT_EQ(game->CurStageNum, c.expected) << c.progress;
        EXPECT_EQ(Db().curStageNum, c.expected);
        EXPECT_EQ(Db().highestStageNum, 30);
    }
    // The next level never plays ahead of the progress.
    game->SaveCurrStageNumToDevice(3);
    game->num = 9;
    game->GotonextScene();
    EXPECT_EQ(game->num, 3);
    game->num = 2;
    game->GotonextScene();
    EXPECT_EQ(game->num, 2);
    // The level-complete step raises the level even on a replay.
    game->GoToMenuScene();
    EXPECT_EQ(game->num, 3);
}

TEST_F(GameMgrTest, PauseAndBlurCountersAndTheReturnFromTheBackground) {
    // Blur stays on until the last request goes.
    game->EnableBlur();
    game->DisableBlur();
    EXPECT_EQ(f.world().MainCamera().blur, GameMgr::kBlurPixels);
    game->DisableBlur();
    EXPECT_EQ(f.world().MainCamera().blur, 0);
    game->EnableBlur();

    int returns = 0;
    game->onApplicationPauseComplete.Subscribe([&] { ++returns; });
    game->SaveCurrStageNumToDevice(3);
    game->GotonextScene();  // plays level 3: the timer runs, the presence overlay is up
    f.Frames(2);
    ASSERT_TRUE(game->EnableTimer);
    ASSERT_TRUE(Shown<PresenceScene>());

    // While a pop-up holds a pause, the return leaves the clock and the overlay alone.
    game->Pause();
    game->OnApplicationPause(true);
    game->OnApplicationPause(false);
    EXPECT_TRUE(game->EnableTimer);
    EXPECT_TRUE(Shown<PresenceScene>());
    game->Resume();

    f.Seconds(2);
    const float before = Db().gameTimeInSecond;
    game->OnApplicationPause(false);
    f.Frames(1);
    EXPECT_FALSE(game->EnableTimer);
    EXPECT_FALSE(Shown<PresenceScene>());
    EXPECT_NEAR(Db().gameTimeInSecond - before, 2, 0.1);
    EXPECT_EQ(returns, 2);

    // The teaser's time is not counted, but the clock still stops.
    game->SaveCurrStageNumToDevice(0);
    game->StartTimer();
    f.Seconds(1);
    const float teaser = Db().gameTimeInSecond;
    game->EndTimer();
    EXPECT_FALSE(game->EnableTimer);
    EXPECT_EQ(Db().gameTimeInSecond, teaser);
}

TEST_F(GameMgrTest, NoLivesOpensTheFailScreenInsteadOfPlay) {
    Db().lives = 0;
    game->LoadLifeNum();
    game->Play();
    EXPECT_FALSE(game->EnableTimer);
    game->Revive();
    EXPECT_EQ(game->Lives, 5);
    EXPECT_EQ(Db().lives, 5);
    EXPECT_TRUE(game->EnableTimer);
}

TEST_F(GameMgrTest, DailyBonusWaitFollowsTheClaims) {
    struct Case {
        int claims, seconds;
    } cases[] = {{0, 180}, {1, 180}, {2, 180}, {4, 300}, {21, 18000}, {22, 36000}, {40, 36000}};
    for (const Case& c : cases) {
        Db().dailyBonusBtnClickCount = c.claims;
        game->SetDailyBonusTime();
        EXPECT_EQ(game->DailyBonusTime, c.seconds) << c.claims;
    }
}

TEST_F(GameMgrTest, VideoQuotaReloadsOnceADay) {
    const double now = ZuDateTime::NowUtcSeconds();
    Db().lastWatchVideoDateTime = ZuDateTime::Format(now - 2 * 86400, 0);
    Db().videoDailyQuatus = 0;
    game->ReloadVideoCount();
    EXPECT_EQ(Db().videoDailyQuatus, ZuRemote::Config().VideoCountPerDay);
    EXPECT_EQ(Saved().videoDailyQuatus, ZuRemote::Config().VideoCountPerDay);
    // The same day again: what is left of today's quota stays.
    Db().videoDailyQuatus = 3;
    game->ReloadVideoCount();
    EXPECT_EQ(Db().videoDailyQuatus, 3);
}

TEST_F(GameMgrTest, CoinCounterShowsTheBalanceAndCountsSpendsDown) {
    TotalCoinScene& counter = *Scenes().GetScene<TotalCoinScene>();
    struct Case {
        int earned, spent;
        const char* shown;
    } cases[] = {{0, 30, "0"}, {950, 0, "950"}, {1234, 0, "1,234"}, {1000, 1000, "0"}};
    for (const Case& c : cases) {
        Db().totalCoinsEarned = c.earned;
        Db().totalCoinsSpent = c.spent;
        counter.RefreshCoinText();
        EXPECT_EQ(CounterText(), c.shown);
    }

    // 50 from 950: the label drops in 0.4 s, then one value a frame down to 900.
    Db().totalCoinsEarned = 950;
    Db().totalCoinsSpent = 0;
    counter.RefreshCoinText();
    game->SpendCoinAnimation(50);
    EXPECT_EQ(counter.SpendCoinText->GetText(), "-50");
    EXPECT_TRUE(counter.SpendCoinText->GetObject().ActiveSelf());
    f.Seconds(0.4);
    f.Frames(2);
    const int first = std::stoi(CounterText());
    f.Frames(1);
    EXPECT_LT(first, 950);
    EXPECT_EQ(std::stoi(CounterText()), first - 1);
    f.Frames(60);
    EXPECT_EQ(CounterText(), "900");
    EXPECT_FALSE(counter.SpendCoinText->GetObject().ActiveSelf());
    EXPECT_FALSE(counter.SpendIconCoinImage->ActiveSelf());

    // A group separator is read through; one coin takes a second.
    Db().totalCoinsEarned = 1001;
    counter.RefreshCoinText();
    game->SpendCoinAnimation(1);
    f.Seconds(0.5);
    EXPECT_EQ(CounterText(), "1000");
    f.Seconds(1);
    EXPECT_FALSE(counter.SpendCoinText->GetObject().ActiveSelf());

    // A second spend starts from where the first had got to.
    game->SpendCoinAnimation(100);
    f.Seconds(0.5);
    game->SpendCoinAnimation(10);
    const int reached = std::stoi(CounterText());
    f.Seconds(1);
    EXPECT_EQ(std::stoi(CounterText()), reached - 10);

    // Nothing to count for 0: the label drops in and goes, the text stays.
    counter.RefreshCoinText();
    const std::string before = CounterText();
    game->SpendCoinAnimation(0);
    f.Seconds(0.5);
    EXPECT_EQ(CounterText(), before);
    EXPECT_FALSE(counter.SpendCoinText->GetObject().ActiveSelf());
}

TEST_F(GameMgrTest, PauseMenuHoldsAPauseUntilItHasSlidAway) {
    game->SaveCurrStageNumToDevice(0);
    game->GotonextScene();
    f.Frames(2);
    const int held = game->pauseCount;
    auto* pause = Scenes().PopUpScene<PauseScene>(game->MainCamera());
    ASSERT_TRUE(pause);
    EXPECT_EQ(game->pauseCount, held + 1);
    EXPECT_FALSE(pause->PrevSolutionBtn->ActiveSelf());  // nothing before the teaser
    f.Seconds(0.5);
    EXPECT_NEAR(pause->PauseBtnGroup->AnchoredPosition().x, 495, 0.5);
    // A second show holds nothing more.
    Scenes().PopUpScene<PauseScene>(game->MainCamera());
    EXPECT_EQ(game->pauseCount, held + 1);

    pause->OnBackBtnClick();
    EXPECT_TRUE(game->EnableTimer);
    f.Seconds(0.5);
    EXPECT_EQ(game->pauseCount, held);
    EXPECT_TRUE(Shown<PresenceScene>());
    EXPECT_FALSE(Shown<PauseScene>());

    // Past the last question there is no record: home is home.
    game->SaveCurrStageNumToDevice(51);
    pause = Scenes().PopUpScene<PauseScene>(game->MainCamera());
    EXPECT_TRUE(pause->PrevSolutionBtn->ActiveSelf());
    pause->OnHomeBtnClick();
    f.Frames(1);
    EXPECT_TRUE(Shown<HomeScene>());
    EXPECT_EQ(game->pauseCount, 1);
}

TEST_F(GameMgrTest, PresenceOverlayShowsOnceAndSlidesAwayBeforeHiding) {
    auto* presence = Scenes().PopUpScene<PresenceScene>(game->MainCamera());
    ASSERT_TRUE(presence);
    presence->SetKeepInScene(true);  // so that its hide can be watched to the end
    presence->m_talkFrameImage->SetActive(true);
    // Shown again without a close: the bubble is left as it is.
    presence->OnViewEnable();
    EXPECT_TRUE(presence->m_talkFrameImage->ActiveSelf());

    presence->SetViewActive(false);
    EXPECT_TRUE(presence->m_canvas->ActiveSelf());
    f.Seconds(0.2);
    EXPECT_TRUE(presence->m_canvas->ActiveSelf());
    f.Seconds(0.1);
    EXPECT_FALSE(presence->m_canvas->ActiveSelf());
    EXPECT_NEAR(presence->m_talkFrameImage->AnchoredPosition().y, -1060, 0.5);
}

TEST_F(GameMgrTest, RecordProbeReadsFieldsByTheirFileNames) {
    Db().totalCoinsEarned = 70;
    Db().totalCoinsSpent = 20;
    game->SaveCurrStageNumToDevice(2);
    if (!StageData::Get(Db(), 1)) Db().stages.push_back({.order = 1, .sku = "088"});
    StageData::Get(Db(), 1)->isSolved = true;
    const auto& probe = PlayHooks::Record();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe("curStageNum"), "2");
    EXPECT_EQ(probe("totalCoinsEarned"), "70");
    EXPECT_EQ(probe("TotalCoins"), "50");
    EXPECT_EQ(probe("hasBoughtCoin"), "false");
    EXPECT_EQ(probe("stages.1.isSolved"), "true");
    EXPECT_EQ(probe("stages.1.sku"), "088");
    EXPECT_EQ(probe("noSuchField"), std::nullopt);
    EXPECT_EQ(probe("stages.99.isSolved"), std::nullopt);
    EXPECT_EQ(probe("stages.x.isSolved"), std::nullopt);
}

}  // namespace
}  // namespace wimbly
