#include "framework/ZuShowTimingDb.h"

#include <memory>

#include "engine/World.h"
#include "framework/ZuDatastore.h"

namespace wimbly {

namespace {

// The datastore keeps the model; until it serves models this run keeps one of its own in memory.
template <class Store>
ZuShowTimingDb* ModelOf(Store* store) {
    if constexpr (requires { store->template GetModel<ZuShowTimingDb>(); }) {
        if (store) return &store->template GetModel<ZuShowTimingDb>();
    }
    return nullptr;
}

template <class Store>
void SaveTo(Store* store) {
    if constexpr (requires { store->template SaveModelToDisk<ZuShowTimingDb>(); }) {
        if (store) store->template SaveModelToDisk<ZuShowTimingDb>();
    }
}

struct Kept {
    uint64_t world = 0;
    ZuShowTimingDb* db = nullptr;
    std::unique_ptr<ZuShowTimingDb> own;
};

Kept& KeptModel() {
    static Kept kept;
    return kept;
}

}  // namespace

ZuShowTimingDb& ZuShowTimingDb::Db() {
    Kept& kept = KeptModel();
    World* world = World::CurrentOrNull();
    const uint64_t id = world ? world->Id() : 0;
    if (kept.db && kept.world == id) return *kept.db;
    kept = Kept{id, nullptr, nullptr};
    kept.db = world ? ModelOf(Singleton<ZuDatastore>::Instance()) : nullptr;
    if (!kept.db) {
        kept.own = std::make_unique<ZuShowTimingDb>();
        kept.db = kept.own.get();
    }
    if (kept.db->dbSchemaVersion < AppDbSchemaVersion) {
        kept.db->dbSchemaVersion = AppDbSchemaVersion;
        Save();
    }
    return *kept.db;
}

void ZuShowTimingDb::Save() {
    if (World::CurrentOrNull()) SaveTo(Singleton<ZuDatastore>::Instance());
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
