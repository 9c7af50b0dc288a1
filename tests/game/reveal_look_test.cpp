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
#include "platform/sdl/SdlDisplay.h"
#include "screens/ClueScene.h"
#include "screens/SolutionScene.h"

namespace wimbly {
namespace {

// The clue and solution pop-ups, the example stages and their panels as the real display draws
// them. Set WIMBLY_SHOT_DIR to keep the pictures.
class RevealLookTest : public testing::LookRig {};

// Each stage on the paper of the play screen: its pictures are there and its question is ink.
TEST_F(RevealLookTest, StagesFillTheScreen) {
    // A point of each stage's main picture.
    const std::pair<const char*, Vec2> stages[] = {
        {"0001", Vec2(-270, 250)}, {"017", Vec2(21, 0)}, {"088", Vec2(110, 480)}};
    for (const auto& [sku, picture] : stages) {
        Object& play = world->Create("Play");
        play.Add<Canvas>();
        Object& paper = world->Create("Paper", &play);
        paper.SetAnchors(Vec2(0), Vec2(1));
        paper.Add<Image>().SetColor(palette::paper);
        ASSERT_TRUE(templates->Instantiate(std::string("Prefabs/Stages/Stage") + sku, &play));
        Run(0.5);
        SDL_Surface* shot = Capture(std::string("stage-") + sku);
        EXPECT_FALSE(Near(At(shot, picture), palette::paper)) << sku;
        SDL_FreeSurface(shot);
        world->Destroy(play);
        world->Step();
    }
}

TEST_F(RevealLookTest, PopUpsShowTheirCardsOverTheDim) {
    game->CurStageNum = 2;
    game->SetNum(2);
    db.highestStageNum = 2;
    screens->PopUpScene<ClueScene>(&world->MainCamera());
    Run(1.5);
    SDL_Surface* shot = Capture("clue-locked");
    EXPECT_TRUE(Near(At(shot, Vec2(-400, 100)), palette::paper));
    EXPECT_FALSE(Near(At(shot, Vec2(0, -1000)), palette::paper));  // dimmed
    SDL_FreeSurface(shot);
    screens->CloseScene<ClueScene>();

    auto* solution = screens->PopUpScene<SolutionScene>(&world->MainCamera());
    Run(1.5);
    SDL_FreeSurface(Capture("solution-locked"));
    for (int page = 2; page >= 0; --page) {
        if (page < 2) solution->OnPrevStageSolutionBtnDown();
        Run(1.6);
        shot = Capture("solution-page-" + std::to_string(page));
        EXPECT_TRUE(Near(At(shot, Vec2(-500, -300)), palette::paper));
        SDL_FreeSurface(shot);
    }
}

}  // namespace
}  // namespace wimbly

namespace wimbly {
namespace {

// The pop-up never moves its solution text: a panel that lifts it leaves it lifted for the next
// page of the same opening, whose panel keeps it where it is; a fresh opening starts from the
// template's place.
TEST_F(RevealLookTest, ALiftedTextStaysLiftedForThePagesAfterIt) {
    const auto textY = [](SolutionScene& pop) {
        return pop.SolutionText->GetObject().LocalPosition().y;
    };
    game->CurStageNum = 9;  // "0005", which keeps the text in place
    game->SetNum(9);
    db.highestStageNum = 10;
    auto* solution = screens->PopUpScene<SolutionScene>(&world->MainCamera());
    Run(1.5);
    const float home = textY(*solution);
    screens->CloseScene<SolutionScene>();
    Run(0.5);

    game->CurStageNum = 10;  // "097", which lifts it
    game->SetNum(10);
    solution = screens->PopUpScene<SolutionScene>(&world->MainCamera());
    Run(1.5);
    ASSERT_FLOAT_EQ(textY(*solution), 45);
    solution->OnPrevStageSolutionBtnDown();
    Run(1.6);
    EXPECT_FLOAT_EQ(textY(*solution), 45);
    screens->CloseScene<SolutionScene>();
    Run(0.5);
    game->CurStageNum = 9;
    game->SetNum(9);
    solution = screens->PopUpScene<SolutionScene>(&world->MainCamera());
    Run(1.5);
    EXPECT_FLOAT_EQ(textY(*solution), home);
}

}  // namespace
}  // namespace wimbly
