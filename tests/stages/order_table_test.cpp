#include <gtest/gtest.h>

#include <filesystem>

#include "game/StageData.h"

namespace wimbly {
namespace {

// Every stage of the play order comes whole: its template, its solution panel, and a script that
// plays it (run by the play.stage tests in every language).
TEST(OrderTable, EveryStageHasItsTemplatePanelAndScript) {
    const std::filesystem::path assets = WIMBLY_ASSET_DIR;
    const std::filesystem::path scripts = assets.parent_path() / "tests" / "stages";
    const auto& table = StageData::Table();
    ASSERT_EQ(table.StagesSetting.size(), 51u);
    for (const auto& stage : table.StagesSetting) {
        EXPECT_TRUE(
            std::filesystem::exists(assets / "Prefabs/Stages" / ("Stage" + stage.sku + ".xml")))
            << stage.sku << " has no template";
        EXPECT_TRUE(std::filesystem::exists(assets / "Prefabs/SolutionScene" /
                                            ("SolutionPanel" + stage.sku + ".xml")))
            << stage.sku << " has no solution panel";
        EXPECT_TRUE(std::filesystem::exists(scripts / (stage.sku + ".play")))
            << stage.sku << " has no script";
    }
}

}  // namespace
}  // namespace wimbly
