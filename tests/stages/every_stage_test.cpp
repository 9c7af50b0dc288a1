#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "game/BaseStage.h"
#include "game/StageData.h"
#include "panels/PanelFamily.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

using EveryStage = testing::GameWorld;

// The stages that have no solution panel: the pop-up shows an empty holder for them.
const std::set<std::string> kWithoutPanel = {"000", "072", "122", "124", "125"};

std::vector<std::string> StageSkus() {
    std::vector<std::string> skus;
    for (const auto& entry :
         fs::directory_iterator(fs::path(WIMBLY_ASSET_DIR) / "Prefabs/Stages")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".xml" && name.starts_with("Stage"))
            skus.push_back(name.substr(5));
    }
    std::sort(skus.begin(), skus.end());
    return skus;
}

// Every stage template in the assets comes whole: in every language it loads with its stage
// class on its root, its panel loads with a panel class (or it is one of the five without),
// its question and clue are there, the panel has a text unless its row says it has none, and a
// script plays it. A stage of the first set ("Stage" and three digits) carries the class of its
// own name. The game holds 143 stages, 51 in the play order and 92 outside it; a template that
// goes missing fails the count, and names itself by the script it leaves behind.
TEST_F(EveryStage, HasItsClassPanelScriptAndTextsInEveryLanguage) {
    const fs::path scripts = fs::path(WIMBLY_ASSET_DIR).parent_path() / "tests" / "stages";
    const auto skus = StageSkus();
    EXPECT_EQ(skus.size(), 143u);
    for (const auto& entry : fs::directory_iterator(scripts)) {
        if (entry.path().extension() != ".play") continue;
        EXPECT_TRUE(std::binary_search(skus.begin(), skus.end(), entry.path().stem().string()))
            << entry.path().filename() << " plays a stage that has no template";
    }
    EXPECT_EQ(std::count_if(skus.begin(), skus.end(),
                            [](const std::string& sku) { return !StageData::Table().Find(sku); }),
              92)
        << "stages outside the play order";
    for (const std::string& sku : skus) {
        EXPECT_TRUE(fs::exists(scripts / (sku + ".play"))) << sku << " has no script";
        const bool hasPanel = !kWithoutPanel.contains(sku);
        EXPECT_EQ(fs::exists(fs::path(WIMBLY_ASSET_DIR) / "Prefabs/SolutionScene" /
                             ("SolutionPanel" + sku + ".xml")),
                  hasPanel)
            << sku;
        for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
            ASSERT_TRUE(texts.SetLanguage(language));
            std::string error;
            Object* stage = templates->Instantiate("Prefabs/Stages/Stage" + sku, nullptr, &error);
            EXPECT_TRUE(stage) << language << " " << sku << ": " << error;
            if (stage) {
                BaseStage* component = stage->Get<BaseStage>();
                EXPECT_TRUE(component) << sku << " has no stage class on its root";
                if (component && sku.size() == 3) {
                    EXPECT_EQ(ComponentTypes::NameOf(typeid(*component)), "Stage" + sku);
                }
                t.world.Destroy(*stage);
            }
            for (const std::string& term :
                 {"Stage" + sku + "_QuestionText", "Clue" + sku + "_ClueText"})
                EXPECT_TRUE(texts.Has(term)) << language << " " << term;
            if (!hasPanel) continue;
            Object* panel = templates->Instantiate("Prefabs/SolutionScene/SolutionPanel" + sku,
                                                   nullptr, &error);
            EXPECT_TRUE(panel) << language << " panel " << sku << ": " << error;
            if (!panel) continue;
            auto* contract = panel->Get<SolutionStagePanel>();
            EXPECT_TRUE(contract) << sku << " has no panel class on its root";
            const PanelRow* row = PanelRow::Find(sku);
            // A family member is the class of its own name, which takes its row.
            if (contract && row) {
                EXPECT_EQ(ComponentTypes::NameOf(typeid(*contract)), "SolutionPanel" + sku);
            }
            if (contract && !(row && row->text == PanelRow::Text::Empty)) {
                // A missing term comes back as its own key, which is no text either.
                const std::string term = "Solution" + sku + "_SolutionText";
                const std::string text = contract->GetSolutionText();
                EXPECT_FALSE(text.empty()) << language << " panel " << sku;
                EXPECT_NE(text, term) << language << " panel " << sku << " has no text";
                if (row && row->text == PanelRow::Text::Term) {
                    EXPECT_TRUE(texts.Has(term)) << language << " " << term;
                }
            }
            // The animation runs a few loops on its own template without faltering.
            if (contract && std::string_view(language) == "en-US") {
                contract->PlaySolutionAnimation();
                t.Seconds(8);
            }
            t.world.Destroy(*panel);
        }
        EXPECT_TRUE(
            fs::exists(fs::path(WIMBLY_ASSET_DIR) / "texts/zh-TW" / ("Stage" + sku + ".json")))
            << sku << " has no Chinese texts";
    }
    t.Frames(1);
}

// The family's table holds the 87 panels outside the play order, each text as it says: a term,
// the same fixed text in every language, or none.
TEST_F(EveryStage, ThePanelFamilyGivesEachPanelItsText) {
    EXPECT_EQ(PanelRow::Count(), 87);
    for (const char* sku : {"000", "072", "122", "124", "125"}) EXPECT_FALSE(PanelRow::Find(sku));
    EXPECT_EQ(PanelRow::Find("035")->fixed, "7 + (7÷7) + (7×7) - 7 = 50");
    EXPECT_EQ(PanelRow::Find("048")->fixed, "51181");
    for (const char* sku : {"050", "062", "068"})
        EXPECT_EQ(PanelRow::Find(sku)->text, PanelRow::Text::Empty);
    int still = 0, none = 0;
    for (const auto& name : ComponentTypes::Names()) {
        if (!name.starts_with("SolutionPanel") || name.size() != 16) continue;
        const PanelRow* row = PanelRow::Find(name.substr(13));
        if (!row) continue;
        still += row->kind == PanelRow::Kind::Still || row->kind == PanelRow::Kind::ShownFirst ||
                 row->kind == PanelRow::Kind::ShownAfter;
        none += row->kind == PanelRow::Kind::NoRoutine;
    }
    // Every still picture and every panel without a routine is complete with its template.
    EXPECT_EQ(still, 27);
    EXPECT_EQ(none, 10);
}

// The how-to's example is the real stage: every line of its class is in the source, in order.
TEST(AddingAStage, TheExampleIsTheRealStage) {
    const fs::path root = fs::path(WIMBLY_ASSET_DIR).parent_path();
    const auto read = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string doc = read(root / "docs/adding-a-stage.md");
    const std::string source = read(root / "src/stages/Stage023.cpp");
    const size_t begin = doc.find("```cpp\nclass Stage023");
    ASSERT_NE(begin, std::string::npos);
    const size_t end = doc.find("```", begin + 6);
    std::istringstream lines(doc.substr(begin + 7, end - begin - 7));
    size_t at = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const size_t found = source.find(line + "\n", at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
    }
}

}  // namespace
}  // namespace wimbly
