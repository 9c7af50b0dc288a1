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
    // The facts as they stand: the datastore's player record, the order table and the game
    // manager's progress. Before the datastore has its folder no record can be read, and the
    // player counts as new (reading then would cache an empty record in place of the file).
    static PlayerFacts CurrentPlayerFacts();
    // Takes the place of CurrentPlayerFacts when set; tests use it.
    static inline std::function<PlayerFacts()> ReadPlayerFacts;

    // The limit of a player who never ran an old version.
    static constexpr int kNewPlayerTimeLimitMinutes = 120;
    // The play-time limit in minutes, from the current facts.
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
