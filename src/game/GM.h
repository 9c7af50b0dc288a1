#pragma once

namespace wimbly {

class GameMgr;
class SceneMgr;
class StageData;

// Short ways to the game's managers, found in the scene.
struct GM {
    static wimbly::GameMgr* GameMgr();
    static wimbly::SceneMgr* SceneMgr();
    // The stage-order table.
    static const wimbly::StageData& StageData();
};

}  // namespace wimbly
