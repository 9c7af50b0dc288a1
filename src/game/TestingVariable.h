#pragma once

#include <string>

namespace wimbly {

// One set of economy values: daily bonus, video, revive, rewind and price lists. The price lists
// are brace lists such as "{0,10,20,-1}".
struct TestingVariable {
    std::string ClueCostCoinValueString;
    std::string SolutionCostCoinValueString;
    std::string DailyBonusCollectTimingStringInMinutes;
    int DailyBonusCoinNormalValue = 0;
    int ReviveCostCoinsValue = 0;
    int RewindStageNum = 0;
    int WatchVideoCoinValue = 0;
};

}  // namespace wimbly
