#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageData.h"
#include "services/ZuBackdoor.h"

namespace wimbly {
namespace {

struct Alert {
    std::string title, message, negative, positive;
    std::function<void(int)> dismiss;
};

// The adapter in a world of its own on a fresh data folder, with the services it calls and a
// game manager; its alerts go through the native helper to a surface that keeps them.
struct EngineRezTest : ::testing::Test, testing::GameFixture {
    std::vector<Alert> alerts;
    GameMgr* game = nullptr;

    void SetUp() override {
        NativeSurface::Installed().showAlert =
            [this](const std::string& title, const std::string& message,
                   const std::string& negative, const std::string& positive,
                   std::function<void(int)> dismissed) {
                alerts.push_back({title, message, negative, positive, std::move(dismissed)});
            };
        Restart();
    }
    void TearDown() override {
        app.reset();
        NativeSurface::Installed() = {};
    }
    // A press of an alert's button; the helper delivers it at the end of the frame.
    void Dismiss(size_t alert, int button) {
        alerts[alert].dismiss(button);
        Frames(1);
    }
    // A new run on the same data folder, stopping before the adapter starts.
    void Restart() {
        if (app) Zu::Datastore->SaveGameDbToDiskImmediately();
        app.reset();
        Start("Prefabs/Scenes/Game");
        game = &GetWorld().Create("Game").Add<GameMgr>();
        Zu::Fill();
        Zu::Datastore->Init();
        Zu::NativeHelper->Init();
        Frames(1);
    }
    GameDb& Db() { return Zu::Datastore->GameDb(); }
    ZuEngineRez& Rez() { return *Zu::EngineRez; }
};

TEST_F(EngineRezTest, NewPlayerGetsTheWholeTableAtTheLatestSchemaAndNoAlert) {
    Rez().Init();
    const GameDb& db = Db();
    EXPECT_FALSE(db.isVirginDb);
    EXPECT_EQ(db.gameDbSchemaVersion, 6);
    EXPECT_EQ(db.userVersionHistory, "6.3,");
    ASSERT_EQ(db.stages.size(), 51u);
    const auto& table = StageData::Table().StagesSetting;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(db.stages[i].sku, table[i].sku);
        EXPECT_EQ(db.stages[i].order, int(i));
    }
    EXPECT_EQ(db.stages.front().sku, "017");
    EXPECT_EQ(db.stages.back().sku, "006");
    EXPECT_TRUE(db.IsShowWhatsNewAlert);
    EXPECT_TRUE(db.hasShownNewRulesAlert);
    EXPECT_EQ(db.TotalCoins(), ZuKey::IsPaidVersion ? 1000 : 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(Zu::Datastore->IsGoingToSaveGameDB());

    // The next start finds a prepared record and says nothing either.
    Restart();
    Rez().Init();
    EXPECT_EQ(Db().stages.size(), 51u);
    EXPECT_EQ(Db().userVersionHistory, "6.3,");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EngineRezTest, OlderRecordsUpgradeStepByStep) {
    struct Case {
        const char* name;
        int schema;
        std::string history;
        bool storedWhatsNew, storedNewRules;
        std::string history6;
        bool whatsNewAlert, newRulesAfter;
        int numOfWorng, timeLimit;
    };
    const std::string all = "1.5,2.1,3.0,4.2,5.1,";
    const Case cases[] = {
        // 4 puts 6.0 in front and clears both flags; 5 misses "4." and sets both again.
        {"schema 4, only 5.2", 4, "5.2,", false, false, "6.0,5.2,6.3,", false, false, 0, 60},
        // 5 with every old version changes no flag.
        {"schema 5, all versions", 5, all, true, true, all + "6.3,", false, false, 0, 0},
        {"schema 5, flags due", 5, all, false, false, all + "6.3,", true, true, 0, 0},
        // 2 turns the old IQ into losses; 4 and 5 leave the alerts due.
        {"schema 2, all versions", 2, all, true, true, "6.0," + all + "6.3,", true, true, 20, 60},
        // Before schema numbering every step runs; nothing names an old version, so no alert.
        {"schema 0", 0, "", false, false, "6.0,6.3,", false, false, 300 - 300, 60},
        // The current schema is left alone; false still means the alert is due.
        {"schema 6, due", 6, "6.3,", false, true, "6.3,", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        GameDb& db = Db();
        db = GameDb();
        db.isVirginDb = false;
        db.gameDbSchemaVersion = c.schema;
        db.userVersionHistory = c.history;
        db.IsShowWhatsNewAlert = c.storedWhatsNew;
        db.hasShownNewRulesAlert = c.storedNewRules;
        db.iq = 280;
        if (c.schema != 2) db.iq = 300;
        Rez().Init();
        EXPECT_EQ(db.gameDbSchemaVersion, std::max(6, c.schema));
        EXPECT_EQ(db.userVersionHistory, c.history6);
        EXPECT_EQ(db.numOfWorng, c.numOfWorng);
        EXPECT_EQ(db.totalTimeLimitMinutes, c.timeLimit);
        EXPECT_EQ(db.stages.size(), 51u);
        ASSERT_EQ(alerts.size(), c.whatsNewAlert ? 1u : 0u);
        // Raised once: the flag is set as the alert goes up, not when it is answered.
        EXPECT_TRUE(db.IsShowWhatsNewAlert);
        if (!c.whatsNewAlert) continue;
        EXPECT_EQ(alerts[0].title, "App Updated to v6.3");
        EXPECT_EQ(alerts[0].positive, "Awesome!");
        EXPECT_EQ(alerts[0].negative, "");
        Dismiss(0, 1);
        ASSERT_EQ(alerts.size(), c.newRulesAfter ? 2u : 1u);
        EXPECT_TRUE(db.hasShownNewRulesAlert);
        if (!c.newRulesAfter) continue;
        EXPECT_EQ(alerts[1].title, "New rules");
        EXPECT_EQ(alerts[1].positive, "I'M GOOD WITH IT");
        // The new-rules alert now owns the slot: its answer raises nothing more.
        Dismiss(1, 1);
        EXPECT_EQ(alerts.size(), 2u);
    }
}

TEST_F(EngineRezTest, SavedStagesFollowTheTable) {
    // "001" sits at order 17 of the table.
    struct Case {
        int storedOrder, highest;
        bool solved, repeated;
    };
    const Case cases[] = {
        {12, 10, true, true}, {12, 20, true, false}, {12, 10, false, false}, {17, 30, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedOrder * 100 + c.highest);
        GameDb& db = Db();
        db = GameDb();
        db.isVirginDb = false;
        db.gameDbSchemaVersion = 6;
        db.highestStageNum = c.highest;
        GameDb::Stage moved;
        moved.sku = "001";
        moved.order = c.storedOrder;
        moved.isSolved = c.solved;
        moved.numOfWrong = 4;
        moved.accumTimeInSecond = 12.5f;
        GameDb::Stage gone;
        gone.sku = "999";
        gone.order = 3;
        db.stages = {gone, moved};
        Rez().InitGameDb();
        ASSERT_EQ(db.stages.size(), 51u);
        const GameDb::Stage& kept = db.stages[17];
        EXPECT_EQ(kept.sku, "001");
        EXPECT_EQ(kept.order, 17);
        EXPECT_EQ(kept.isStageRepeated, c.repeated);
        EXPECT_EQ(kept.isSolved, c.solved);
        EXPECT_EQ(kept.numOfWrong, 4);
        EXPECT_FLOAT_EQ(kept.accumTimeInSecond, 12.5f);
        for (const auto& stage : db.stages) EXPECT_NE(stage.sku, "999");
    }
}

TEST_F(EngineRezTest, ResetAllDataPreparesTheRecordAgain) {
    Rez().Init();
    GameDb& held = Db();
    held.curStageNum = 12;
    Zu::Datastore->__DeleteAllModelsFromDisk();
    // The record held before the reset is the live one, prepared as for a new player.
    EXPECT_EQ(&held, &Db());
    EXPECT_FALSE(held.isVirginDb);
    EXPECT_EQ(held.curStageNum, 0);
    EXPECT_EQ(held.stages.size(), 51u);
    EXPECT_EQ(held.gameDbSchemaVersion, 6);
    EXPECT_NE(StageData::Get(0), nullptr);
}

TEST_F(EngineRezTest, SwitchOldUserReportsTheRealValue) {
    Rez().Init();
    EXPECT_EQ(Rez()._SwitchOldUser(), "Is Old User true ");
    EXPECT_EQ(Db().userVersionHistory, "6.0,6.3,");
    EXPECT_EQ(Rez()._SwitchOldUser(), "Is Old User false ");
    EXPECT_EQ(Db().userVersionHistory, "6.3,");
    Db().userVersionHistory = "5.2,6.0,6.3,";
    // Still old through "5.", whatever the switch removes.
    EXPECT_EQ(Rez()._SwitchOldUser(), "Is Old User true ");

    EXPECT_EQ(Rez()._AddCoins(), "Total Coins =  10000.");
    Db().totalCoinsSpent = 30;
    EXPECT_EQ(Rez()._ResetCoinsToZero(), "Total Coins =  0.");
}

// The adapter's own panel buttons say on the foot line what they did.
TEST_F(EngineRezTest, ThePanelsGameButtonsSayWhatTheyDid) {
    Rez().Init();
    ZuBackdoor& backdoor = *Zu::Backdoor;
    backdoor.Init(BackdoorKnobPosition::TopRight);
    backdoor.onBackdoorAuthorizedDelegate.Subscribe([this] { Rez().PopulateGameHackToBackdoor(); });
    backdoor._OpenBackdoorWithoutAuthenication();
    Frames(2);
    ZuBackdoorPanelScript& panel = *backdoor.Panel();
    for (const auto& child : panel.contentPanel->Children())
        if (auto* title = child->Get<ZuBackdoorTitleScript>()) title->OnTitleClick();
    auto press = [&](const std::string& caption) {
        for (const auto& child : panel.contentPanel->Children()) {
            const Text* text = child->GetInChildren<Text>(true);
            Button* button = child->GetInChildren<Button>(true);
            if (text && button && text->GetText() == caption) {
                button->Click();
                return panel.statusText->GetText();
            }
        }
        return std::string("no button ") + caption;
    };
    EXPECT_EQ(press("zh-TW"), "Language = Chinese (Traditional)");
    EXPECT_EQ(press("en-US"), "Language = English");
    Db().IsShowWhatsNewAlert = true;
    EXPECT_EQ(press("Reset IsShowWhatsNewAlert"), "IsShowWhatsNewAlert Reset");
    EXPECT_FALSE(Db().IsShowWhatsNewAlert);
    EXPECT_EQ(press("Reset IsShow104Alert"), "IsShow104Alert Reset");
}

TEST_F(EngineRezTest, PurchasesAskOneAtATimeWithTheEditionsIds) {
    Rez().Init();
    ZuEngineRez& rez = Rez();
    if (ZuKey::IsPaidVersion) {
        EXPECT_EQ(rez.PurchaseProductId("wimble_coins_300"), "wimble_coins_300_paid");
    } else {
        EXPECT_EQ(rez.PurchaseProductId("wimble_coins_300"), "wimble_coins_300_ad");
        Db().hasBoughtCoin = true;
        EXPECT_EQ(rez.PurchaseProductId("wimble_coins_300"), "wimble_coins_300");
    }
    rez.ShopScene_OnBuyCoinButtonClick("wimble_coins_100");
    EXPECT_TRUE(rez.isIapBtnPointerDown);
    // A restore press waits for the purchase's result; a failed result grants nothing.
    rez.ShopScene_OnRestoreButtonClick();
    EXPECT_FALSE(rez.isAllRestore);
    rez.ZuIapOnPurchaseComplete("wimble_coins_100", false);
    EXPECT_FALSE(rez.isIapBtnPointerDown);
}

TEST_F(EngineRezTest, RestoreWalksEveryPackAndSaysWhetherAnyCameBack) {
    for (bool anyRestored : {false, true}) {
        SCOPED_TRACE(anyRestored);
        Restart();
        Rez().Init();
        alerts.clear();
        ZuEngineRez& rez = Rez();
        rez.restoreCompleteCount = 0;
        rez.ShopScene_OnRestoreButtonClick();
        EXPECT_TRUE(rez.isAllRestore);
        const char* packs[] = {"wimble_coins_100",    "wimble_coins_300",    "wimble_coins_900",
                               "wimble_coins_100_ad", "wimble_coins_300_ad", "wimble_coins_900_ad"};
        for (const char* pack : packs) {
            Frames(1);
            EXPECT_TRUE(rez.isRestoring);
            const bool restored = anyRestored && std::string(pack) == "wimble_coins_900_ad";
            rez.ZuIapOnRestorePurchaseComplete(pack, restored);
            // A second result for the same pack is not counted again.
            rez.ZuIapOnRestorePurchaseComplete(pack, true);
        }
        Frames(2);
        EXPECT_EQ(rez.restoreCompleteCount, 6);
        EXPECT_FALSE(rez.isAllRestore);
        EXPECT_EQ(Db().hasBoughtCoin, true);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].message, anyRestored ? "Your purchases have been restored."
                                                 : "No purchases were found to restore.");
    }
}

}  // namespace
}  // namespace wimbly
