#include "../LookRig.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "screens/FreeCoinScene.h"

#include <cmath>

namespace wimbly {
namespace {

// The free-coins page as drawn, with the sibling games on offer: the offers, a sibling's reward
// panel and the used button greyed while its coins fly, in English and Chinese.
class CoinsLookTest : public testing::LookRig {
protected:
    void SetUp() override {
        LookRig::SetUp();
        // Out of review, with the sibling offer switched on.
        remote = ZuRemote::Config();
        auto& config = const_cast<RemoteConfig&>(ZuRemote::Config());
        config.AndroidInReview = false;
        config.InReviewAppVersionsAndroid.clear();
        config.IsShowFreeCoinCrossSellBtn = true;
    }
    void TearDown() override {
        const_cast<RemoteConfig&>(ZuRemote::Config()) = remote;
        LookRig::TearDown();
    }
    RemoteConfig remote;
};

TEST_F(CoinsLookTest, TheSiblingOffersShowAndTheRewardedOneTurnsGrey) {
    for (const char* language : {"en-US", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        db = GameDb{};
        db.hasFacebookLikeUsGetCoins = db.hasTwitterFollowUsGetCoins = true;
        game->ReloadVideoCount();
        game->SetDailyBonusTime();
        db.dailyBonusTimeInSecond = int(FreeCoinScene::DailyBonusClock());
        game->PopUpFreeCoinScene(false);
        Run(1);
        auto* page = screens->GetScene<FreeCoinScene>();
        ASSERT_NE(page, nullptr);
        const std::string suffix = std::string("-") + language;
        SDL_Surface* shot = Capture("freecoins-siblings" + suffix);
        // The four offers share the row under the video, in the game's green.
        for (Vec2 at : {Vec2(-255, -110), Vec2(255, -110), Vec2(-255, -330), Vec2(255, -330)})
            EXPECT_TRUE(Near(At(shot, at + Vec2(0, 12)), palette::green)) << language;
        SDL_FreeSurface(shot);

        page->OnCrossSellGearboltBtnClick();
        device.installed.push_back("com.quillfern.gearbolt");
        Singleton<ZuNativeHelper>::Instance()->onAppStoreCloseDelegate.Raise();
        Run(3.2);
        SDL_FreeSurface(Capture("freecoins-reward-sibling" + suffix));
        page->OnGetRewardBtnClick();
        Run(1.2);
        SDL_FreeSurface(Capture("freecoins-sibling-used" + suffix));
        Run(2);
        EXPECT_FALSE(page->CrossSellGearboltBtn->ActiveSelf());
        EXPECT_EQ(db.TotalCoins(), 150);
        game->CloseFreeCoinScene();
        device.installed.clear();
        Run(0.1);
    }
}

// The reward panel's sunburst turns behind the white card in the game's warm colours: the card
// stays white wherever the rays pass, and round its edges the rays are orange or pale orange on the
// paper, never the grey of a tint.
TEST_F(CoinsLookTest, TheRewardRaysAreWarmAndBehindTheCard) {
    game->PopUpFreeCoinScene(false);
    Run(1);
    auto* page = screens->GetScene<FreeCoinScene>();
    ASSERT_NE(page, nullptr);
    page->ShowGetRewardView("Video");
    const Vec2 centre = Vec2(0, 60) + Vec2(page->RewardShineImage->LocalPosition());
    int warm = 0;
    Run(0.7);
    for (int shots = 0; shots < 3; ++shots) {
        Run(0.3);
        SDL_Surface* shot = Capture("freecoins-reward-rays");
        for (int step = 0; step < 24; ++step) {
            const float angle = float(step) * 3.14159f / 24;
            // Round the card's top half, where the grown rays reach past it.
            const Vec2 out = centre + 600.f * Vec2(std::cos(angle), std::sin(angle));
            const Color colour = At(shot, out);
            const bool paper = Near(colour, palette::paper);
            const bool isWarm = colour.r > 0.95f && colour.g > 0.65f && colour.b < 0.6f;
            EXPECT_TRUE(paper || isWarm) << out.x << " " << out.y;
            warm += isWarm;
        }
        // On the card between the gift and the button, inside the rays' reach.
        for (float x = -330; x <= 330; x += 60) {
            for (float y : {0.f, 40.f})
                EXPECT_TRUE(Near(At(shot, Vec2(x, y)), palette::white)) << x << " " << y;
        }
        SDL_FreeSurface(shot);
    }
    EXPECT_GT(warm, 12);
}

}  // namespace
}  // namespace wimbly
