#include <gtest/gtest.h>

#include "../LookRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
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
