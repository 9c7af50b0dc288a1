#include "game/GM.h"

#include "engine/World.h"
#include "game/GameMgr.h"

namespace wimbly {

GameMgr* GM::GameMgr() {
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<wimbly::GameMgr>() : nullptr;
}

}  // namespace wimbly
