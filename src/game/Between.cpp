/*
 * Gathers values from the live player record, the stage table and the remote configuration into
 * small plain structs for the screens between stages, and passes prizes, statistics and the ad
 * mark back. Where there is no live record, the reads return the structs' own defaults, so callers
 * need no null checks.
 */
#include "game/Between.h"

#include "framework/ZuDatastore.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "game/GameDb.h"
#include "game/StageData.h"

namespace wimbly::between {

Record PlayerRecord() {
    Record record;
    if (const GameDb* db = GameDb::instance) {
        record.coins = db->TotalCoins();
        record.highestStage = db->highestStageNum;
        record.gameTimeInSecond = db->gameTimeInSecond;
    }
    return record;
}

StageRecord StageOf(int order) {
    StageRecord record;
    GameDb* db = GameDb::instance;
    const GameDb::Stage* stage = db ? StageData::Get(*db, order) : nullptr;
    if (!stage) return record;
    record.exists = true;
    record.solved = stage->isSolved;
    record.accumTimeInSecond = stage->accumTimeInSecond;
    return record;
}

int TotalStageNum() {
    return StageData::Table().TotalStageNum();
}

RewardRules Rewards() {
    const RemoteConfig& config = ZuRemote::Config();
    RewardRules rules;
    rules.interval = config.RewardShowIntervalStage;
    rules.rewindAfter15 = config.RewindStageNumAfter15Stage;
    rules.small = config.RewardSmallPrizeCoinValue;
    rules.medium = config.RewardMediumPrizeCoinValue;
    rules.large = config.RewardLargePrizeCoinValue;
    rules.missOffer = config.ProbabilityOfShowBonusAdsWhenMiss;
    rules.doubleOffer = config.ProbabilityOfShowBonusAdsWhenDouble;
    // The one rule taken from the player record and not from the configuration; without a record
    // it stays 0, no videos left.
    if (const GameDb* db = GameDb::instance) rules.videosLeft = db->videoDailyQuatus;
    return rules;
}

// The coins go in before the save, so that the file written holds the new balance.
void EarnPrize(int coins) {
    if (GameMgr* game = GM::GameMgr()) game->EarnCoinsAndRefreshCoinText(coins);
    if (auto* store = ZuDatastore::Instance()) store->SaveGameDbToDiskImmediately();
}

void SaveStats() {
    auto* store = ZuDatastore::Instance();
    if (store && store->IsInitialised()) store->SaveModelToDisk<ZuStatsDb>();
}

void RecordFullAdStage() {
    if (GameDb* db = GameDb::instance) db->lastShowFullAdStageNum = Progress();
}

}  // namespace wimbly::between
