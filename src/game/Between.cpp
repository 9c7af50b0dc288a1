#include "game/Between.h"

namespace wimbly::between {

Record PlayerRecord() {
    return {};
}

StageRecord StageOf(int order) {
    StageRecord record;
    record.exists = order >= 0 && order <= TotalStageNum();
    return record;
}

int TotalStageNum() {
    return 50;
}

RewardRules Rewards() {
    return {};
}

void EarnPrize(int coins) {
    if (GameMgr* game = GM::GameMgr()) game->EarnCoinsAndRefreshCoinText(coins);
}

}  // namespace wimbly::between
