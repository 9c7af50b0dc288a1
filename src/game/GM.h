#pragma once

namespace wimbly {

class GameMgr;

// Short ways to the game's managers, found in the scene.
struct GM {
    static wimbly::GameMgr* GameMgr();
};

}  // namespace wimbly
