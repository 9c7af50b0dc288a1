/*
 * Drives the analytics facade against a game record held in memory and compares the hits that come
 * out with expected lists. The fixture publishes the record through a static pointer, adds a game
 * manager to a test world and subscribes to the client's hit event, so whatever a Log call sends
 * lands in one vector in order. A test sets figures in the record, calls the facade and compares
 * kind, key, category, action, label and value. Where a test loops over cases, it empties the
 * vector first, since hits would otherwise pile up from one case to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../engine/FakePlatform.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageData.h"
#include "services/ZuAnalyticServerRez.h"
#include "services/ZuGoogleAnalytics.h"

namespace wimbly {
namespace {

using Kind = AnalyticsHit::Kind;

// A game manager over a record of the whole order table, with every event handed to the client.
struct AnalyticsRig : ::testing::Test {
    testing::TestWorld rig;
    GameDb db;
    GameMgr* game = nullptr;
    std::vector<AnalyticsHit> hits;

    // Order and sku are copied from the settings table and the other stage fields keep their
    // defaults, so a test sets just the figures it wants reported. The record is published before
    // the manager is created.
    void SetUp() override {
        for (const auto& row : StageData::Table().StagesSetting) {
            GameDb::Stage stage;
            stage.order = row.order;
            stage.sku = row.sku;
            db.stages.push_back(stage);
        }
        GameDb::instance = &db;
        game = &rig.world.Create("GameMgr").Add<GameMgr>();
        Singleton<ZuGoogleAnalytics>::Instance()->onHit.Subscribe(
            [this](const AnalyticsHit& hit) { hits.push_back(hit); });
    }
    // The record is a member of the fixture and dies with it, so the static pointer must not keep
    // its address.
    void TearDown() override { GameDb::instance = nullptr; }
    ZuAnalyticServerRez& Facade() { return *Singleton<ZuAnalyticServerRez>::Instance(); }
};

TEST_F(AnalyticsRig, StageEventsNameTheProgressWithThreeDigits) {
    // The die count comes back as the value of the enter-stage hit. The 5000 coins lie above the
    // cap of 3000, so the starvation hit must report 3000.
    db.numOfDie = 4;
    db.totalCoinsEarned = 5000;
    // 7 needs two leading zeros to become 007, while 123 already has three digits and must pass
    // unchanged.
    for (const auto& [progress, text] : {std::pair{7, "007"}, {123, "123"}}) {
        SCOPED_TRACE(text);
        hits.clear();
        game->CurStageNum = progress;
        // The argument is 0 in both rounds, yet the expected name carries 007 or 123: the number
        // comes from CurStageNum.
        Facade().LogEnterStageEvent(0);
        Facade().LogStarvationEvent();
        Facade().LogRevealClueEvent();
        Facade().LogRevealSolutionEvent();
        const std::string n = text;
        const std::vector<AnalyticsHit> expected = {
            {Kind::Once, "GameScene_EnterStage" + n + "_none", "GameScene", "EnterStage" + n,
             "none", 4},
            {Kind::Once, "GameScene_StarvationStage" + n + "_totalCoinBalance", "GameScene",
             "StarvationStage" + n, "totalCoinBalance", 3000},
            {Kind::Once, "ClueScene_RevealStage" + n + "_none", "ClueScene", "RevealStage" + n,
             "none", 0},
            {Kind::Once, "SolutionScene_RevealStage" + n + "_none", "SolutionScene",
             "RevealStage" + n, "none", 0},
        };
        EXPECT_EQ(hits, expected);
    }
}

TEST_F(AnalyticsRig, PassStageSendsNineFiguresAndZeroesPastTheLastStage) {
    // Progress 7 reads the entry at index 7, so these two figures belong to the stage being
    // passed. The clue and solution flags sit on other stages, because those figures are counted
    // over the table: two clues, one solution.
    db.stages[7].numOfWrong = 2;
    db.stages[7].accumTimeInSecond = 12.5f;
    db.stages[1].hasUsedClue = db.stages[2].hasUsedClue = true;
    db.stages[3].hasUsedSolution = true;
    db.numOfWorng = 9;
    db.gameTimeInSecond = 300;
    db.numOfDie = 1;
    // Above the cap again: 4000 earned is reported as 3000, while the 70 spent goes out as it is.
    db.totalCoinsEarned = 4000;
    db.totalCoinsSpent = 70;
    struct Case {
        int progress;
        float mistakes, seconds;
    };
    // 51 has no stage record behind it. Mistakes and seconds then go out as 0, but the seven
    // accumulated figures stay the same and nine hits are still sent.
    for (const Case c : {Case{7, 2, 12.5f}, Case{51, 0, 0}}) {
        SCOPED_TRACE(c.progress);
        hits.clear();
        game->CurStageNum = c.progress;
        Facade().LogPassStageEvent(c.progress);
        const std::string n = ZuAnalyticServerRez::StageText(c.progress);
        const std::pair<const char*, float> rows[] = {
            {"numOfMistake", c.mistakes}, {"timeInSecond", c.seconds}, {"accumNumOfMistake", 9},
            {"accumTimeInSecond", 300},   {"accumNumOfDie", 1},        {"accumNumOfClue", 2},
            {"accumNumOfSolution", 1},    {"totalCoinsEarned", 3000},  {"totalCoinsSpent", 70},
        };
        // An assertion rather than an expectation, because the loop below indexes nine entries and
        // would read past the end of a shorter vector.
        ASSERT_EQ(hits.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            const auto& [label, value] = rows[i];
            EXPECT_EQ(hits[i], (AnalyticsHit{Kind::Once, "GameScene_PassStage" + n + "_" + label,
                                             "GameScene", "PassStage" + n, label, value}));
        }
    }
}

TEST_F(AnalyticsRig, CoinEventsNameTheTierAndCapTheBalance) {
    struct Case {
        const char* source;
        const char* action;
        int coin, earned, spent;
        const char* act;
        float balance;
    };
    // The balance is earned minus spent, cut at 3000: 5000 - 0 gives 3000, and 120 - 10 gives 110.
    // The source is matched as a whole, so the name ending in _ad gets no tier although it begins
    // like the first one. Spending passes a negative amount, which is sent with its sign.
    const Case cases[] = {
        {"wimble_coins_100", "Earned", 100, 5000, 0, "Earned_IapTier1", 3000},
        {"wimble_coins_300", "Earned", 300, 120, 0, "Earned_IapTier2", 120},
        {"wimble_coins_900", "Earned", 900, 900, 0, "Earned_IapTier3", 900},
        {"wimble_coins_100_ad", "Earned", 100, 100, 0, "Earned_wimble_coins_100_ad", 100},
        {"Clue", "Spent", -10, 120, 10, "Spent_Clue", 110},
    };
    db.highestStageNum = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        hits.clear();
        db.totalCoinsEarned = c.earned;
        db.totalCoinsSpent = c.spent;
        Facade().LogCoinEvent(c.source, c.action, c.coin);
        const std::vector<AnalyticsHit> expected = {
            {Kind::Basic, "", "CoinTransaction", c.act, "transactionCoin", float(c.coin)},
            {Kind::Basic, "", "CoinTransaction", c.act, "beforeCoinBalance", c.balance},
            {Kind::Basic, "", "CoinTransaction", c.act, "highestStageNum", 12},
            {Kind::Basic, "", "CoinTransaction", c.act, "appTimeInSeconds", 0},
        };
        EXPECT_EQ(hits, expected);
    }
}

TEST_F(AnalyticsRig, IqGoesIntoBucketsOfThirty) {
    // The label is the IQ rounded down to a multiple of 30: 59 gives 30, 60 gives 60 and 145 gives
    // 120. The value keeps the exact IQ.
    for (const auto& [iq, label] :
         {std::pair{59, "Bucket30"}, {60, "Bucket60"}, {145, "Bucket120"}}) {
        hits.clear();
        // Sets the mistake count that yields the wanted IQ, given that a mistake costs one point.
        // Adding the present count back gives the IQ at no mistakes; were that 150, a target of 60
        // would need 90. The count must be added back because earlier rounds have already changed
        // it.
        db.numOfWorng = game->curIq() + db.numOfWorng - iq;
        Facade().LogUserIQEvent();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0], (AnalyticsHit{Kind::Once, "StageScene_SendIQ", "StageScene", "SendIQ",
                                         label, float(iq)}));
    }
}

TEST_F(AnalyticsRig, ScreensAndButtonsKeepTheirNamesAndAndroidSendsNoNotificationEvent) {
    Facade().LogScreen("FreeCoin");
    // Here the first argument ends up as the label and the second as the action; in the revive
    // call below, the first is the action.
    Facade().LogHomeSceneEvent("FreeCoin", "Enter");
    Facade().LogFreeCoinSceneEvent("Gearbolt", "Installed");
    Facade().LogAlternativeSolutionBtnClickEvent(9);
    Facade().LogFailSceneReviveEvent("ClickYes", "CoinRevive");
    Facade().LogNotificationAlert_Event("Show");
    // Six calls, five hits: the notification call adds nothing. The revive hit is a basic one with
    // an empty key, unlike the once-only hits, whose key joins category, action and label.
    const std::vector<AnalyticsHit> expected = {
        {Kind::Screen, "", "FreeCoin", "FreeCoin", "", 0},
        {Kind::Once, "HomeScene_Enter_FreeCoin", "HomeScene", "Enter", "FreeCoin", 0},
        {Kind::Once, "FreeCoinScene_Installed_Gearbolt", "FreeCoinScene", "Installed", "Gearbolt",
         0},
        {Kind::Once, "AlternativeSolutionScene_Clicked_Stage009", "AlternativeSolutionScene",
         "Clicked", "Stage009", 0},
        {Kind::Basic, "", "FailScene", "ClickYes", "CoinRevive", 0},
    };
    EXPECT_EQ(hits, expected);
}

}  // namespace
}  // namespace wimbly
