#pragma once

namespace wimbly {

class GameMgr;
class SceneMgr;
class StageData;

// Short ways to the game's managers, found in the scene, and to the stage-order table.
struct GM {
    static wimbly::GameMgr* GameMgr();
    static wimbly::SceneMgr* SceneMgr();
    static const wimbly::StageData& StageData();
};

}  // namespace wimbly
