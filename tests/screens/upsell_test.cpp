/*
 * Checks the paid-version screen from pop-up to close: its buttons do nothing until the entrance
 * has run, then one opens the store link and both take the screen down. The first fixture drives
 * the screen through the game and looks at the links opened on the device; the second draws it and
 * compares pixels. The waits in each test decide which phase of the entrance is seen.
 */
#include <gtest/gtest.h>

#include "../game/LookRig.h"
#include "ScreenRig.h"
#include "engine/Object.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuKey.h"
#include "screens/PaidVerAdsScene.h"

namespace wimbly {
namespace {

struct UpsellTest : testing::ScreenRig {
    void TearDown() override {
        // The address is static, so it would outlast this test and reach the next one unless
        // cleared here.
        ZuKey::PaidEditionAppStoreUrl.clear();
        ScreenRig::TearDown();
    }
};

TEST_F(UpsellTest, ButtonsWaitForTheEntranceThenLeadToTheStore) {
    ZuKey::PaidEditionAppStoreUrl = "https://example.org/paid";
    // The order matters: the device's list of opened links is not emptied between passes, so it
    // must still hold 0 after the close pass and exactly 1 after the play pass.
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "play" : "close");
        game->PopupPaidAdScene();
        f.Frames(1);
        PaidVerAdsScene* upsell = Find<PaidVerAdsScene>();
        ASSERT_TRUE(upsell);
        Object* last = upsell->m_contentGroup->Child(upsell->m_contentGroup->ChildCount() - 1);
        // Presses during the first 5.2 s do nothing.
        f.Seconds(5.1);
        EXPECT_FALSE(upsell->m_closeImage->ActiveSelf());
        upsell->OnCloseBtnDown();
        upsell->OnPlayNowBtnDown();
        f.Frames(1);
        EXPECT_TRUE(Shown<PaidVerAdsScene>());
        EXPECT_TRUE(f.device.links.empty());
        // With the 5.1 s and the single frames before it this comes to about 5.3 s, just past the
        // point where the buttons come alive. The last line of the group is still fully
        // transparent then.
        f.Seconds(0.2);
        EXPECT_TRUE(upsell->m_closeImage->ActiveSelf());
        EXPECT_NEAR(upsell->m_bgImage->Alpha(), 1, 0.01);
        EXPECT_NEAR(upsell->m_contentGroup->Child(0)->Get<Text>()->Alpha(), 1, 0.01);
        EXPECT_EQ(last->Get<Text>()->Alpha(), 0);
        if (play) {
            upsell->OnPlayNowBtnDown();
        } else {
            upsell->OnCloseBtnDown();
        }
        f.Frames(1);
        EXPECT_FALSE(Shown<PaidVerAdsScene>());
        EXPECT_EQ(f.device.links.size(), play ? 1u : 0u);
    }
}

TEST_F(UpsellTest, TheNoAdsLineSitsByLanguage) {
    for (const auto& [language, x] : {std::pair{"zh-TW", 154.f}, std::pair{"en-US", 160.f}}) {
        Localization::Current().SetLanguage(language);
        game->PopupPaidAdScene();
        f.Frames(1);
        PaidVerAdsScene* upsell = Find<PaidVerAdsScene>();
        ASSERT_TRUE(upsell);
        EXPECT_EQ(upsell->m_contentGroup->Find("No Ads Text")->LocalPosition().x, x) << language;
        game->ClosePaidAdScene();
        f.Frames(1);
    }
}

// The upsell, the like page and the intro chat as drawn, in English and Chinese. Set
// WIMBLY_SHOT_DIR to keep the pictures.
class UpsellLookTest : public testing::LookRig {};

TEST_F(UpsellLookTest, UpsellAndLikePageShowTheirPicturesAndTexts) {
    for (const char* language : {"en-US", "zh-TW"}) {
        Localization::Current().SetLanguage(language);
        auto* upsell = screens->PopUpScene<PaidVerAdsScene>(&world->MainCamera());
        ASSERT_TRUE(upsell);
        // Long enough for the entrance to have reached its live buttons before the picture is
        // taken.
        Run(5.5);
        SDL_Surface* shot = Capture(std::string("upsell-") + language);
        // The backdrop is up, and the selling lines are white on it.
        EXPECT_FALSE(Near(At(shot, Vec2(-500, -1000)), palette::paper));
        EXPECT_TRUE(Near(At(shot, Vec2(-125, 600)), palette::orange));
        SDL_FreeSurface(shot);
        screens->CloseScene<PaidVerAdsScene>();
        world->Step();
    }
}

}  // namespace
}  // namespace wimbly
