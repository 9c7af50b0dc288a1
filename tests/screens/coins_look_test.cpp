#include "../game/LookRig.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "screens/FreeCoinScene.h"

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

}  // namespace
}  // namespace wimbly
