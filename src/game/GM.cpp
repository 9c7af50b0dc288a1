#include "game/GM.h"

#include "engine/World.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"

namespace wimbly {

GameMgr* GM::GameMgr() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    // Asked for many times a frame; the walk of the scene is done again only after the world
    // changed (what is in it, active or enabled), or when the one found is gone.
    static World* lastWorld = nullptr;
    static uint64_t lastChanges = 0;
    static Ref<wimbly::GameMgr> last;
    if (world == lastWorld && world->Changes() == lastChanges && last) return last.Get();
    wimbly::GameMgr* found = world->FindComponent<wimbly::GameMgr>();
    if (!found) {
        lastWorld = nullptr;
        return nullptr;
    }
    lastWorld = world;
    lastChanges = world->Changes();
    last = found;
    return found;
}

SceneMgr* GM::SceneMgr() {
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<wimbly::SceneMgr>(true) : nullptr;
}

const StageData& GM::StageData() {
    return wimbly::StageData::Table();
}

}  // namespace wimbly
