/*
 * Builds the fixed play order of the stages and finds player records by order number. The lookups
 * without a database argument narrow down step by step: the game manager supplies the number,
 * GameDb::instance or else the datastore supplies the record, and a linear search matches the
 * order.
 */
#include "game/StageData.h"

#include "framework/ZuDatastore.h"
#include "game/GM.h"
#include "game/GameMgr.h"

namespace wimbly {

StageData::StageData() {
    static constexpr const char* kOrder[] = {
        "017",   "088",   "0001",  "081",   "0002",  "021",   "0003",  "036",   "0004",
        "0005",  "097",   "0006",  "041",   "0007",  "060",   "0008",  "0009",  "001",
        "00010", "083",   "00011", "004",   "00012", "002",   "00013", "00014", "078",
        "00015", "029",   "00016", "005",   "00017", "008",   "00018", "077",   "00019",
        "033",   "00020", "031",   "00021", "096",   "00022", "00023", "057",   "00024",
        "032",   "00025", "094",   "073",   "046",   "006",
    };
    int order = 0;
    // Position alone sets the order: "017" gets 0, "088" gets 1 and the last, "006", gets 50. A
    // sku inserted midway shifts every later one.
    for (const char* sku : kOrder) StagesSetting.push_back({sku, order++});
}

const StageData& StageData::Table() {
    static const StageData table;
    return table;
}

const StageData::StageSetting* StageData::Find(const std::string& sku) const {
    for (const auto& row : StagesSetting) {
        // Skus compare as text, so leading zeros count: "0001" is order 2, but "001" is order 17.
        if (row.sku == sku) return &row;
    }
    return nullptr;
}

GameDb::Stage* StageData::Get(GameDb& db, int curStageNum) {
    for (auto& stage : db.stages) {
        if (stage.order == curStageNum) return &stage;
    }
    return nullptr;
}

GameDb::Stage* StageData::Get(int curStageNum) {
    GameDb* db = GameDb::instance;
    if (!db) {
        auto* datastore = Singleton<ZuDatastore>::Instance();
        if (!datastore) return nullptr;
        db = &datastore->GameDb();
    }
    return Get(*db, curStageNum);
}

GameDb::Stage* StageData::Get() {
    const GameMgr* game = GM::GameMgr();
    return game ? Get(game->CurStageNum) : nullptr;
}

GameDb::Stage* StageData::CustomSetCurr() {
    const GameMgr* game = GM::GameMgr();
    return game ? Set(game->GetNum()) : nullptr;
}

}  // namespace wimbly
