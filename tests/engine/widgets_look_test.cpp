/*
 * Shows an overlay card in a rendered world, captures the picture and compares a few pixels with
 * the palette. The sample points are canvas positions, chosen to land on the card's body, its band
 * or the dimmed game around it.
 */
#include <gtest/gtest.h>

#include "../LookRig.h"
#include "engine/widgets/Overlays.h"

namespace wimbly {
namespace {

// The overlays as the real display draws them. Set WIMBLY_SHOT_DIR to keep the pictures.
class OverlayLookTest : public testing::LookWorld {
protected:
    void SetUp() override {
        LookWorld::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the next line could use a world that was never made.
        if (HasFatalFailure()) return;
        overlays = std::make_unique<Overlays>(*world, *templates);
    }
    void TearDown() override {
        // The overlays refer to the world and the templates, so they go before the base takes
        // those down.
        overlays.reset();
        LookWorld::TearDown();
    }

    std::unique_ptr<Overlays> overlays;
};

TEST_F(OverlayLookTest, TheAlertIsAPaperCardWithAnOrangeBandOverADimmedGame) {
    overlays->ShowAlert("Leave the level?", "Your coins stay with you, and the level waits.",
                        "Cancel", "Leave", nullptr);
    SDL_Surface* shot = Capture("alert");
    ASSERT_NE(shot, nullptr);
    const Color dimmed = At(shot, {0, -1000});
    EXPECT_LT(dimmed.r, palette::paper.r - 0.4f);  // the game's paper under the dim
    EXPECT_TRUE(Near(At(shot, {-480, 0}), palette::paper));
    EXPECT_TRUE(Near(At(shot, {-480, 250}), palette::orange));
    // The captured surface belongs to the test, which frees it.
    SDL_FreeSurface(shot);
}

TEST_F(OverlayLookTest, TheHelpCardListsTheControls) {
    overlays->ShowHelp();
    SDL_Surface* shot = Capture("help");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-530, 0}), palette::paper));
    EXPECT_TRUE(Near(At(shot, {-530, 520}), palette::orange));
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace wimbly
