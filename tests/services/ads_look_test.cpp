/*
 * Draws the house ad cards over the level grid and checks a few pixels of each. Each test asks the
 * controller for one kind of ad, runs time on until it is on screen, captures a picture and
 * compares colours at fixed points, then frees the surface it was handed.
 */
#include "../game/LookRig.h"
#include "game/LevelScene.h"
#include "services/AdsController.h"
#include "services/HouseAds.h"

namespace wimbly {
namespace {

// The house cards as drawn, over the level grid.
class AdsLookTest : public testing::LookRig {
protected:
    void SetUp() override {
        LookRig::SetUp();
        ASSERT_NE(screens->PopUpScene<LevelScene>(&world->MainCamera()), nullptr);
        ads = &world->Create("AdsController").Add<AdsController>();
        // Fill is on here; with it off, the network would make no banner and no interstitial card,
        // though a clip would still play.
        ads->SetNetwork(std::make_unique<HouseAdNetwork>(ads->GetObject(), true));
    }
    AdsController* ads = nullptr;
};

TEST_F(AdsLookTest, TheBannerIsAWhiteStripAtTheBottom) {
    ads->showBanner();
    Run(0.5);
    SDL_Surface* shot = Capture("house-banner");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-460, -1090}), palette::white));
    // The ad tag, and the grid above it.
    EXPECT_TRUE(Near(At(shot, {-472, -996}), palette::orange));
    EXPECT_TRUE(Near(At(shot, {-364, 0}), palette::paper));
    SDL_FreeSurface(shot);
}

TEST_F(AdsLookTest, TheInterstitialIsACardOverADarkGround) {
    // Must come before the show: asking to show with nothing loaded only starts a load.
    ads->LoadInterstitial();
    ads->ShowInterstitial();
    Run(0.5);
    SDL_Surface* shot = Capture("house-interstitial");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-330, 700}), palette::orange));
    EXPECT_TRUE(Near(At(shot, {-400, -300}), palette::paper));
    EXPECT_LT(At(shot, {-600, -1100}).r, 0.3f);
    SDL_FreeSurface(shot);
}

TEST_F(AdsLookTest, TheClipCountsDownOnADarkScreen) {
    ads->ShowRewardedVideo();
    // Falls within the clip, which stays up for more than 4 s.
    Run(1.2);
    SDL_Surface* shot = Capture("house-video");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-600, -1100}), palette::ink));
    EXPECT_TRUE(Near(At(shot, {-400, -200}), palette::paper));
    EXPECT_TRUE(Near(At(shot, {-130, -340}), palette::ink));
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace wimbly
