#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../LookRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "panels/PanelFamily.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {
namespace {

// The choice, mice and mosquito stages and their solution panels, drawn by the real display on a
// card the size of the pop-up's holder, in every language. Set WIMBLY_SHOT_DIR to keep the
// pictures.
class ChoicePanelsLookTest : public testing::LookWorld {};

TEST_F(ChoicePanelsLookTest, PanelsPlayAndShowTheirText) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* sku : {"021", "032", "041", "057", "060"}) {
            Object& root = world->Create("Pop-up");
            root.Add<Canvas>();
            Object& card = world->Create("Card", &root);
            card.SetSizeDelta(Vec2(980, 520));
            card.Add<Image>().SetColor(palette::paper);
            std::string error;
            Object* made = templates->Instantiate(
                std::string("Prefabs/SolutionScene/SolutionPanel") + sku, &card, &error);
            ASSERT_NE(made, nullptr) << sku << ": " << error;
            auto* panel = made->Get<SolutionStagePanel>();
            ASSERT_NE(panel, nullptr) << sku;
            const std::string text = panel->GetSolutionText();
            EXPECT_FALSE(text.empty() || text.starts_with("Solution")) << sku << " " << text;
            panel->PlaySolutionAnimation();
            Run(2.5);
            Keep(std::string("panel-") + sku + "-" + language);
            world->Destroy(root);
            world->Step();
        }
    }
}

// Every solution panel says its move in the player's language, but for the three whose line is
// fixed English and the family's panels whose row gives a fixed text: a text written into the
// code would read the same in Chinese as in English.
TEST_F(ChoicePanelsLookTest, EveryPanelTextIsTranslatedButTheFixedOnes) {
    namespace fs = std::filesystem;
    const std::set<std::string> fixedEnglish = {"SolutionPanel029", "SolutionPanel046",
                                                "SolutionPanel083"};
    const fs::path folder = fs::path(WIMBLY_ASSET_DIR) / "Prefabs" / "SolutionScene";
    int panels = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (!name.starts_with("SolutionPanel") || entry.path().extension() != ".xml") continue;
        std::string said[2];
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(texts.SetLanguage(i == 0 ? "en-US" : "zh-TW"));
            std::string error;
            Object* made = templates->Instantiate("Prefabs/SolutionScene/" + name, nullptr, &error);
            ASSERT_NE(made, nullptr) << name << ": " << error;
            if (auto* panel = made->Get<SolutionStagePanel>()) said[i] = panel->GetSolutionText();
            world->Destroy(*made);
            world->Step();
        }
        if (said[0].empty()) continue;
        ++panels;
        const PanelRow* row = name.size() == 16 ? PanelRow::Find(name.substr(13)) : nullptr;
        if (fixedEnglish.contains(name) || (row && row->text == PanelRow::Text::Fixed))
            EXPECT_EQ(said[0], said[1]) << name;
        else
            EXPECT_NE(said[0], said[1]) << name << " says the same in both: " << said[0];
    }
    EXPECT_GT(panels, 40);
}

// The stages themselves at their start, each language's question in place.
TEST_F(ChoicePanelsLookTest, StagesLoadAndPrepareInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* sku : {"021", "032", "041", "057", "060"}) {
            Object& play = world->Create("Play");
            play.Add<Canvas>();
            Object& paper = world->Create("Paper", &play);
            paper.SetAnchors(Vec2(0), Vec2(1));
            paper.Add<Image>().SetColor(palette::paper);
            std::string error;
            Object* made =
                templates->Instantiate(std::string("Prefabs/Stages/Stage") + sku, &play, &error);
            ASSERT_NE(made, nullptr) << sku << ": " << error;
            auto* stage = made->Get<BaseStage>();
            ASSERT_NE(stage, nullptr) << sku;
            stage->PrepareView();
            Run(0.5);
            Keep(std::string("stage-") + sku + "-" + language);
            world->Destroy(play);
            world->Step();
        }
    }
}

}  // namespace
}  // namespace wimbly
