/*
 * Pixel tests of three screens. Each test puts one screen up, runs the world long enough for its
 * entrance to finish, captures a picture and compares the colours at a few chosen points. The
 * points are canvas positions, so moving the layout means moving them too.
 */
#include <gtest/gtest.h>

#include "../LookRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/LevelComplete.h"
#include "game/LevelScene.h"

namespace wimbly {
namespace {

// The level grid, the level-complete pop-up and the all-completed panel as the real display
// draws them. Set WIMBLY_SHOT_DIR to keep the pictures.
class BetweenLookTest : public testing::LookRig {
protected:
    // A fresh player's record.
    BetweenLookTest() { withOrderTable = false; }
};

TEST_F(BetweenLookTest, TheGridShowsReachedLevelsInBlueTheNewestInOrangeAndLocksTheRest) {
    // Progress 12 makes levels 1 to 11 reached, 12 the newest and 13 the first locked one.
    game->CurStageNum = 12;
    db.totalCoinsEarned = 120;
    ASSERT_NE(screens->PopUpScene<LevelScene>(&world->MainCamera()), nullptr);
    Run(0.5);
    SDL_Surface* shot = Capture("level-grid");
    ASSERT_NE(shot, nullptr);
    // Slot centres: columns 240 apart, rows 250 apart below the header; faces stand 12 up.
    auto slot = [](int level) {
        const int row = (level - 1) / 5, column = (level - 1) % 5;
        // The last terms, -80 and -70, move the sample off the slot's centre. Level 12 has row 2
        // and column 1, which gives (-320, 218).
        return Vec2(float((column - 2) * 240 - 80), 1136 - 230 - 130 - 250 * row + 12 - 70);
    };
    EXPECT_TRUE(Near(At(shot, slot(1)), palette::blue));
    EXPECT_TRUE(Near(At(shot, slot(11)), palette::blue));
    EXPECT_TRUE(Near(At(shot, slot(12)), palette::orange));
    EXPECT_TRUE(Near(At(shot, slot(13)), Color::Bytes(0xEC, 0xE8, 0xDC)));
    EXPECT_TRUE(Near(At(shot, {0, -1100}), palette::paper));
    // The caller owns the picture. EXPECT failures carry on to this line, and the ASSERT above
    // returns only when there is nothing to free.
    SDL_FreeSurface(shot);
}

TEST_F(BetweenLookTest, ThePopUpStandsOnADarkGroundWithAGreenNext) {
    ASSERT_NE(screens->PopUpScene<LevelComplete>(&world->MainCamera()), nullptr);
    Run(1.5);
    SDL_Surface* shot = Capture("level-complete");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-200, -200}), palette::green));
    EXPECT_LT(At(shot, {-560, -900}).r, 0.3f);
    SDL_FreeSurface(shot);
}

TEST_F(BetweenLookTest, TheAllCompletedPanelIsAPaperCard) {
    Object& canvas = world->Create("Play");
    canvas.Add<Canvas>().SetCamera(&world->MainCamera());
    world->Create("Stage", &canvas).Add<Image>().SetColor(palette::paper);
    // Child 0 is the stage image, as the panel is not made yet; these anchors stretch it with the
    // canvas.
    canvas.Child(0)->SetAnchors({0, 0}, {1, 1});
    Object* panel = templates->Instantiate("Prefabs/Scenes/AllLevelsCompleted", &canvas);
    ASSERT_NE(panel, nullptr);
    // The template comes up inactive and would not be drawn.
    panel->SetActive(true);
    Run(1);
    SDL_Surface* shot = Capture("all-completed");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-500, -400}), palette::paper));
    EXPECT_TRUE(Near(At(shot, {-350, -430}), palette::orange));
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace wimbly
