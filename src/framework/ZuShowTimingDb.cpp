#include "framework/ZuShowTimingDb.h"

#include "base/Log.h"
#include "engine/World.h"
#include "framework/ZuDatastore.h"

namespace wimbly {

namespace {

// The model is the datastore's; it is looked up again only for a new world.
struct Kept {
    uint64_t world = 0;
    ZuShowTimingDb* db = nullptr;
};

Kept& KeptModel() {
    static Kept kept;
    return kept;
}

ZuDatastore* Store() {
    return World::CurrentOrNull() ? Singleton<ZuDatastore>::Instance() : nullptr;
}

}  // namespace

ZuShowTimingDb& ZuShowTimingDb::Db() {
    Kept& kept = KeptModel();
    World* world = World::CurrentOrNull();
    const uint64_t id = world ? world->Id() : 0;
    if (kept.db && kept.world == id) return *kept.db;
    ZuDatastore* store = Store();
    if (!store) {
        // No world, or one that is ending: nothing can be kept, so nothing is due either way.
        log::Warning("[ZuShowTimingDb] :: no datastore; show-timing records are not kept");
        static ZuShowTimingDb detached;
        detached = ZuShowTimingDb();
        kept = Kept{};
        return detached;
    }
    kept = Kept{id, &store->GetModel<ZuShowTimingDb>()};
    if (kept.db->dbSchemaVersion < AppDbSchemaVersion) {
        kept.db->dbSchemaVersion = AppDbSchemaVersion;
        Save();
    }
    return *kept.db;
}

void ZuShowTimingDb::Save() {
    if (ZuDatastore* store = Store()) store->SaveModelToDisk<ZuShowTimingDb>();
}

ShowTimingData& ZuShowTimingDb::GetData(const std::string& identifier) {
    ZuShowTimingDb& db = Db();
    for (ShowTimingData& data : db.dataList) {
        if (data.identifier == identifier) return data;
    }
    db.dataList.push_back(ShowTimingData{identifier, 0, 0});
    Save();
    return db.dataList.back();
}

void ZuShowTimingDb::SaveData(const std::string& identifier, int lastShowTime) {
    ShowTimingData& data = GetData(identifier);
    data.lastShowTime = lastShowTime;
    ++data.showCount;
    Save();
}

}  // namespace wimbly
