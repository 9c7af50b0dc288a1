#include "game/GM.h"

#include "engine/World.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"

namespace wimbly {

GameMgr* GM::GameMgr() {
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<wimbly::GameMgr>() : nullptr;
}

SceneMgr* GM::SceneMgr() {
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<wimbly::SceneMgr>(true) : nullptr;
}

const StageData& GM::StageData() {
    return wimbly::StageData::Table();
}

}  // namespace wimbly
