#pragma once

#include <filesystem>
#include <string>

#include "engine/FakePlatform.h"
#include "game/GameDb.h"
#include "game/StageData.h"

namespace wimbly::testing {

// What tests of the game take from the shipped data.

// Lets a stand-in display know every picture the build gathered, as the real one would.
inline void KnowBuiltPictures(FakeDisplay& display) {
    namespace fs = std::filesystem;
    const fs::path pictures = fs::path(WIMBLY_BUILD_ASSET_DIR) / "pictures";
    for (const auto& entry : fs::recursive_directory_iterator(pictures)) {
        if (!entry.is_regular_file()) continue;
        const std::string name =
            fs::relative(entry.path(), pictures).replace_extension().generic_string();
        display.pictures[name.starts_with("set/") ? "set:" + name.substr(4) : name] = {64, 64};
    }
}

// Gives a player record a fresh entry for every row of the order table.
inline void AddOrderTable(GameDb& db) {
    for (const auto& row : StageData::Table().StagesSetting) {
        GameDb::Stage stage;
        stage.order = row.order;
        stage.sku = row.sku;
        db.stages.push_back(stage);
    }
}

}  // namespace wimbly::testing
