/*
 * Dates a new player record from the clock, passes its saves on to the datastore, and raises
 * negative progress to 0 after a load.
 */
#include "game/GameDb.h"

#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuDateTime.h"

namespace wimbly {

GameDb::GameDb()
    : lastWatchVideoDateTime(ZuDateTime::TodayLocalText()),
      startTimerGameRuleDateTime(ZuDateTime::NowLocalText()) {}

void GameDb::SaveDb() {
    if (auto* datastore = Singleton<ZuDatastore>::Instance()) datastore->SaveGameDbToDisk();
}

void GameDb::OnLoaded() {
    if (curStageNum < 0) curStageNum = 0;
    if (highestStageNum < 0) highestStageNum = 0;
}

}  // namespace wimbly
