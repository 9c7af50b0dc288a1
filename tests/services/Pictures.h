#pragma once

#include <filesystem>
#include <string>

#include "../engine/FakePlatform.h"

namespace wimbly::testing {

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

}  // namespace wimbly::testing
