#include "../game/LookRig.h"
#include "engine/ui/Graphic.h"
#include "screens/PlayOverlays.h"
#include "screens/TotalCoinScene.h"

namespace wimbly {
namespace {

// The overlays of the play loop that this build never opens, and the coin counter mid-spend, as
// the real display draws them in English and Chinese. Set WIMBLY_SHOT_DIR to keep the pictures.
class OverlaysLookTest : public testing::LookRig,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(OverlaysLookTest, PauseResultAndCoinCounterDrawTheirWayOut) {
    texts.SetLanguage(GetParam());
    const std::string code(texts.CurrentCode());
    db.totalCoinsEarned = 12345;
    game->CurStageNum = 3;

    auto* counter = screens->PopUpScene<TotalCoinScene>(&world->TopCamera());
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->TotalCoinText->GetText(), "12,345");
    counter->ShowSpendCoinAnimation(50);
    Run(0.45);
    SDL_FreeSurface(Capture("coins-spend-" + code));
    Run(1.5);
    EXPECT_EQ(counter->TotalCoinText->GetText(), "12295");
    EXPECT_FALSE(counter->SpendCoinText->GetObject().ActiveSelf());

    auto* pause = screens->PopUpScene<PauseScene>(&world->TopCamera());
    ASSERT_TRUE(pause);
    Run(0.6);
    SDL_Surface* shot = Capture("pause-" + code);
    // The column has slid in, with the way back shown on the paper panel.
    EXPECT_TRUE(pause->BackBtn->ActiveInHierarchy());
    EXPECT_TRUE(pause->PrevSolutionBtn->ActiveSelf());
    const Vec3 back = pause->BackBtn->WorldPosition();
    EXPECT_TRUE(Near(At(shot, Vec2(back.x, back.y) * 100.f + Vec2(-150, 0)),
                     Color::Bytes(0x44, 0xC7, 0xF8)));
    SDL_FreeSurface(shot);
    screens->CloseScene<PauseScene>();

    ASSERT_TRUE(screens->PopUpScene<ResultScene>(&world->TopCamera()));
    Run(0.3);
    SDL_FreeSurface(Capture("result-" + code));
}

INSTANTIATE_TEST_SUITE_P(Languages, OverlaysLookTest, ::testing::Values("en-US", "zh-TW"));

}  // namespace
}  // namespace wimbly
