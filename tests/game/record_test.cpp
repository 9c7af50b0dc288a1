/*
 * Checks the stage table, the value sets and the player record by their data alone. A helper turns
 * the table into a fresh GameDb, so lookups by order run on a record rather than on the table
 * itself. The tests of the record write it with data::ToXml and read it back with data::FromXml in
 * memory, comparing either the whole text or chosen fields. The lookups that take no record go
 * through GameDb::instance and the game manager, so their test must set up both.
 */
#include <gtest/gtest.h>

#include <set>

#include "../engine/FakePlatform.h"
#include "engine/data/Xml.h"
#include "game/ABTesting.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageData.h"

namespace wimbly {
namespace {

// Copies only the sku and order; the other stage fields keep their defaults. Rows are pushed in
// table order, so stages[i] starts out with order i.
GameDb RecordFromTable() {
    GameDb db;
    for (const auto& row : StageData::Table().StagesSetting) {
        GameDb::Stage stage;
        stage.sku = row.sku;
        stage.order = row.order;
        db.stages.push_back(stage);
    }
    return db;
}

TEST(StageData, HoldsTheFiftyOneStagesInPlayOrder) {
    const StageData& table = StageData::Table();
    // The fixed positions below index up to 50, so a wrong size must stop the test here.
    ASSERT_EQ(table.StagesSetting.size(), 51u);
    // Orders start at 0, so 51 rows end at order 50.
    EXPECT_EQ(table.TotalStageNum(), 50);
    std::set<std::string> skus;
    for (size_t i = 0; i < table.StagesSetting.size(); ++i) {
        EXPECT_EQ(table.StagesSetting[i].order, static_cast<int>(i));
        skus.insert(table.StagesSetting[i].sku);
    }
    // The set drops duplicates, so a full count proves that no sku repeats.
    EXPECT_EQ(skus.size(), 51u);
    // Skus are text and their zeros count: "0001" is order 2 while "001" is order 17.
    const std::pair<int, const char*> rows[] = {
        {0, "017"},  {1, "088"},  {2, "0001"},   {17, "001"}, {18, "00010"},
        {34, "077"}, {43, "057"}, {46, "00025"}, {49, "046"}, {50, "006"},
    };
    for (const auto& [order, sku] : rows) {
        EXPECT_EQ(table.StagesSetting[static_cast<size_t>(order)].sku, sku);
        ASSERT_TRUE(table.Find(sku));
        EXPECT_EQ(table.Find(sku)->order, order);
    }
    EXPECT_FALSE(table.Find("0026"));
}

TEST(StageData, LooksUpRecordsByOrder) {
    GameDb db = RecordFromTable();
    ASSERT_TRUE(StageData::Get(db, 0));
    EXPECT_EQ(StageData::Get(db, 0)->sku, "017");
    EXPECT_EQ(StageData::Get(db, 50)->sku, "006");
    EXPECT_EQ(StageData::Get(db, 51), nullptr);
    EXPECT_EQ(StageData::Get(db, -1), nullptr);
    // The first record of an order wins.
    db.stages[5].order = 3;
    // Indices 3 and 5 now both carry order 3, and index 3 is the one returned.
    EXPECT_EQ(StageData::Get(db, 3)->sku, "081");
}

// The progress and the level being played come from the game manager; they differ while a lower
// level is replayed.
TEST(StageData, LooksUpTheProgressAndTheLevelBeingPlayed) {
    testing::TestWorld t;
    GameDb db = RecordFromTable();
    GameDb::instance = &db;
    EXPECT_EQ(StageData::Get(), nullptr);  // no game manager
    EXPECT_EQ(StageData::CustomSetCurr(), nullptr);
    GameMgr& game = t.world.Create("GameMgr").Add<GameMgr>();
    // Progress and played level differ on purpose, so a lookup that reads the wrong one returns
    // the wrong sku.
    game.CurStageNum = 20;
    game.SetNum(5);
    ASSERT_TRUE(StageData::Get());
    EXPECT_EQ(StageData::Get()->sku, "00011");
    EXPECT_EQ(StageData::SetCurr(), StageData::Get());
    ASSERT_TRUE(StageData::CustomSetCurr());
    EXPECT_EQ(StageData::CustomSetCurr()->sku, "021");
    // One past the last order, 50, so no record matches.
    game.CurStageNum = 51;  // all passed
    EXPECT_EQ(StageData::Get(), nullptr);
    EXPECT_EQ(&GM::StageData(), &StageData::Table());
    // The record is a local declared after the world, so it dies first; the pointer is cleared
    // before that.
    GameDb::instance = nullptr;
}

TEST(ABTesting, SetZeroIsUsedForEveryIndexThatNamesNoSet) {
    const ABTesting sets;
    ASSERT_EQ(sets.Variables.size(), 8u);
    EXPECT_EQ(sets.GetSet(8), nullptr);
    EXPECT_EQ(sets.GetSet(-1), nullptr);
    // GetSet gives null outside 0 to 7, whereas IndexInUse falls back to 0: 7 stays 7, but 8
    // becomes 0.
    const std::pair<int, int> indices[] = {{-1, 0}, {0, 0},  {3, 3},   {7, 7},
                                           {8, 0},  {-2, 0}, {1000, 0}};
    for (const auto& [stored, used] : indices) EXPECT_EQ(sets.IndexInUse(stored), used) << stored;
    const TestingVariable& inUse = sets.SetInUse(-1);
    EXPECT_EQ(inUse.DailyBonusCoinNormalValue, 20);
    EXPECT_EQ(inUse.ReviveCostCoinsValue, 50);
    EXPECT_EQ(inUse.WatchVideoCoinValue, 50);
    EXPECT_EQ(inUse.ClueCostCoinValueString, "{0,10,20,-1}");
    EXPECT_EQ(sets.Variables[5].WatchVideoCoinValue, 80);
    EXPECT_EQ(sets.Variables[6].RewindStageNum, 8);
    EXPECT_EQ(sets.Variables[7].DailyBonusCollectTimingStringInMinutes, "{3,3,5,10,-1}");
    EXPECT_EQ(sets.Variables[2].SolutionCostCoinValueString,
              "{60,60,90,120,150,180,210,240,270,270,-1}");
}

TEST(GameDb, ANewRecordReadsBackAsItsDefaults) {
    const GameDb fresh;
    EXPECT_TRUE(fresh.isVirginDb);
    EXPECT_EQ(fresh.testingSetIdx, -1);
    EXPECT_EQ(fresh.lives, 5);
    EXPECT_EQ(fresh.videoDailyQuatus, 8);
    // Local midnight of the clock's day, in the stored form.
    EXPECT_EQ(fresh.lastWatchVideoDateTime.substr(10),
              "T00:00:00" + fresh.lastWatchVideoDateTime.substr(19));
    const std::string xml = data::ToXml(fresh, GameDb::kModelName);
    GameDb read;
    // Moved off the default of 5, so the texts below match only if reading restores it.
    read.lives = 1;
    ASSERT_TRUE(data::FromXml(xml, GameDb::kModelName, read));
    EXPECT_EQ(data::ToXml(read, GameDb::kModelName), xml);
    // The balance is worked out from coins earned and spent, not stored.
    EXPECT_EQ(xml.find("TotalCoins"), std::string::npos);
    EXPECT_LT(xml.find("<isVirginDb>"), xml.find("<userVersionHistory />") == std::string::npos
                                            ? xml.find("<userVersionHistory")
                                            : xml.find("<userVersionHistory />"));
    EXPECT_LT(xml.find("<numOfDie>"), xml.find("<IsShowWhatsNewAlert>"));

    GameDb coins;
    coins.totalCoinsEarned = 10;
    coins.totalCoinsSpent = 30;
    // 10 - 30 gives -20: the balance isn't held at zero.
    EXPECT_EQ(coins.TotalCoins(), -20);
}

TEST(GameDb, AFullRecordKeepsEveryStageThroughItsFile) {
    GameDb db = RecordFromTable();
    db.gameDbSchemaVersion = GameDb::LatestGameDbSchemaVersion;
    db.isVirginDb = false;
    db.stages[50].isSolved = true;
    // 0.1 has no exact binary form, so the equality below needs enough digits written to recover
    // the same float.
    db.stages[50].accumTimeInSecond = 0.1f;
    GameDb read;
    ASSERT_TRUE(data::FromXml(data::ToXml(db, "GameDb"), "GameDb", read));
    ASSERT_EQ(read.stages.size(), 51u);
    // Pins the latest schema version, so raising the constant fails here until this number
    // follows.
    EXPECT_EQ(read.gameDbSchemaVersion, 6);
    EXPECT_EQ(read.stages[50].sku, "006");
    EXPECT_TRUE(read.stages[50].isSolved);
    EXPECT_EQ(read.stages[50].accumTimeInSecond, 0.1f);
    EXPECT_EQ(read.stages[0].order, 0);
}

}  // namespace
}  // namespace wimbly
