/*
 * Works out how many minutes of play a player gets. A history that names an old version leads to a
 * limit built from stage counts and elapsed time, and any other history gives the fixed new-player
 * limit. Gathering the facts is kept apart from the arithmetic, so a test can supply its own.
 */
#include "framework/ZuGameKey.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/ZuDatastore.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageData.h"

namespace wimbly {

bool ZuGameKey::IsOldUser(std::string_view userVersionHistory,
                          std::initializer_list<std::string_view> versions) {
    // An empty history or an empty list gives false, but an empty prefix would match every
    // history.
    for (std::string_view version : versions) {
        if (userVersionHistory.find(version) != std::string_view::npos) return true;
    }
    return false;
}

bool ZuGameKey::IsOldUser(std::string_view userVersionHistory,
                          const std::vector<std::string>& versions) {
    for (const std::string& version : versions) {
        if (userVersionHistory.find(version) != std::string_view::npos) return true;
    }
    return false;
}

int ZuGameKey::GeniusTimeLimitFor(const PlayerFacts& facts) {
    if (!IsOldUser(facts.userVersionHistory, {"6.0", "5."})) return kNewPlayerTimeLimitMinutes;
    // Clamped first: a damaged record must not make the conversion undefined.
    const double seconds =
        std::isfinite(facts.startNewRulePassedTimeInSecond)
            ? std::clamp(double(facts.startNewRulePassedTimeInSecond), -1e12, 1e12)
            : 0.0;
    const int64_t minutes = static_cast<int64_t>(seconds) / 60;
    // With 100 stages, 7260 seconds and current stage 45, n is 100 + 121 - 45 = 176 and the result
    // is 180. An n of exactly 180 goes on to 190.
    const int64_t n = facts.totalStageNum + minutes - facts.curStageNum;
    // C++ keeps the remainder's sign with n, so -9..-1 also give 10.
    return static_cast<int>(n - n % 10 + 10);
}

ZuGameKey::PlayerFacts ZuGameKey::CurrentPlayerFacts() {
    PlayerFacts facts;
    facts.totalStageNum = StageData::Table().TotalStageNum();
    ZuDatastore* datastore = World::CurrentOrNull() ? Singleton<ZuDatastore>::Instance() : nullptr;
    if (!datastore || !datastore->IsInitialised()) return facts;
    const GameDb& db = datastore->GameDb();
    facts.userVersionHistory = db.userVersionHistory;
    facts.startNewRulePassedTimeInSecond = db.startNewRulePassedTimeInSecond;
    // Without a game manager the current stage stays 0 and takes nothing off the limit.
    if (const GameMgr* game = GM::GameMgr()) facts.curStageNum = game->CurStageNum;
    return facts;
}

int ZuGameKey::GeniusTimeLimitInMinute() {
    return GeniusTimeLimitFor(ReadPlayerFacts ? ReadPlayerFacts() : CurrentPlayerFacts());
}

}  // namespace wimbly
