#pragma once

// Small ways to the managers shared by the screens between stages.

#include "engine/World.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageScene.h"

namespace wimbly::between {

inline SceneMgr* Screens() {
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<SceneMgr>(true) : nullptr;
}

// The play screen, pinned for the whole run once the game manager has started.
inline StageScene* PlayScreen() {
    SceneMgr* screens = Screens();
    return screens ? screens->GetScene<StageScene>() : nullptr;
}

inline int Progress() {
    GameMgr* game = GM::GameMgr();
    return game ? game->CurStageNum : 0;
}

inline bool IsTestFriendsMode() {
    StageScene* play = PlayScreen();
    return play && play->IsTestFriendsMode();
}

// What the screens between stages read of the player's record and the remote configuration.
struct Record {
    int coins = 0;
    int highestStage = 0;
    float gameTimeInSecond = 0;
};
Record PlayerRecord();
// The stage record of an order: whether it exists (there is none past the last stage), whether
// it was solved and the time spent on it.
struct StageRecord {
    bool exists = false;
    bool solved = false;
    float accumTimeInSecond = 0;
};
StageRecord StageOf(int order);
int TotalStageNum();
struct RewardRules {
    int interval = 10;
    int rewindAfter15 = 5;
    int small = 20, medium = 50, large = 100;
    int missOffer = 50, doubleOffer = 50;
    int videosLeft = 0;
};
RewardRules Rewards();
// Adds a prize to the balance and saves at once.
void EarnPrize(int coins);
// Writes the app-time statistics now, before a stage starts.
void SaveStats();
// Notes the progress as the stage of the last full-screen ad, for the record's next save.
void RecordFullAdStage();

}  // namespace wimbly::between
