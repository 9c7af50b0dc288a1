#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "../LookRig.h"

#include <cstdlib>
#include <fstream>

#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "panels/SolutionStagePanel.h"
#include "platform/sdl/SdlDisplay.h"
#include "screens/SolutionScene.h"

namespace wimbly {
namespace {

// The second-set stages 0002 to 00011 and their solution panels as the real display draws them.
// Set WIMBLY_SHOT_DIR to keep the pictures.
class SecondSetLookTest : public testing::LookRig {};

// Each panel, in a Latin and a Chinese text, paged back to from the level after its stage, so that
// it is open: the move's picture fills the panel holder rather than the locked hands.
TEST_F(SecondSetLookTest, EachPanelShowsItsMoveOnceOpen) {
    const struct {
        const char* sku;
        int order;
    } stages[] = {{"0002", 4},  {"0003", 6},   {"0005", 9},  {"0007", 13},
                  {"0008", 15}, {"00010", 18}, {"00011", 20}};
    for (const std::string language : {"en-US", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const auto& stage : stages) {
            game->CurStageNum = stage.order + 1;
            game->SetNum(stage.order + 1);
            db.highestStageNum = stage.order + 1;
            auto* solution = screens->PopUpScene<SolutionScene>(&world->MainCamera());
            ASSERT_TRUE(solution);
            Run(1);
            solution->OnPrevStageSolutionBtnDown();
            Run(1.6);
            ASSERT_TRUE(solution->CurrentPanel()) << stage.sku;
            EXPECT_EQ(solution->CurrentPanel()->GetObject().Name(),
                      std::string("SolutionPanel") + stage.sku);
            SDL_Surface* shot = Capture("panel-" + language + "-" + stage.sku);
            // The panel holder is not the locked sheet's sand: a picture is there.
            EXPECT_FALSE(Near(At(shot, Vec2(0, 308)), palette::sand)) << stage.sku;
            SDL_FreeSurface(shot);
            screens->CloseScene<SolutionScene>();
            Run(0.5);
        }
    }
}

}  // namespace
}  // namespace wimbly
