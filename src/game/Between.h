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

}  // namespace wimbly::between
