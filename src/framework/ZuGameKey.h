#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace wimbly {

// The game's constants, and the play-time limit of a player who came from an older version.
class ZuGameKey : public Component {
public:
    static constexpr int AddIOSNewStagesNumber = 10;
    static constexpr int AddAndroidNewStagesNumber = 10;
    static constexpr int maximumOfIq = 450;
    static constexpr int GeniusIQLimit = 140;
    static constexpr int ExtendTimeLimitCostCoinValue = 150;

    // What the limit is computed from: the player record, the order table and the game manager.
    struct PlayerFacts {
        std::string userVersionHistory;
        float startNewRulePassedTimeInSecond = 0;
        int totalStageNum = 0;
        int curStageNum = 0;
    };
    // Reads those facts; the player record's owner sets it once the record exists. Until then
    // every player counts as new.
    static inline std::function<PlayerFacts()> ReadPlayerFacts;

    // The play-time limit in minutes.
    static int GeniusTimeLimitInMinute();
    static int GeniusTimeLimitFor(const PlayerFacts& facts);
    // Whether the history names any version that started with one of the prefixes; a plain
    // substring test, as the record has always been read.
    static bool IsOldUser(std::string_view userVersionHistory,
                          std::initializer_list<std::string_view> versions);
    static bool IsOldUser(std::string_view userVersionHistory,
                          const std::vector<std::string>& versions);
};

}  // namespace wimbly
