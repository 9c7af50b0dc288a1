#include <gtest/gtest.h>

#include "ScreenRig.h"
#include "base/Files.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/RemoteConfig.h"
#include "game/LevelComplete.h"
#include "screens/LikeScene.h"

namespace wimbly {
namespace {

// Questions 1 ("088") and 2 ("0001") have like links in the stored configuration; the second is
// no web address.
struct LikeTest : testing::ScreenRig {
    void BeforeGame() override {
        RemoteConfig config;
        config.StageRemoteData = {{"088", "https://example.org/q/088"},
                                  {"0001", "javascript:alert(1)"}};
        ASSERT_TRUE(
            WriteFileAtomically(f.folder / "ZuRemote" / "RemoteConfig.xml", config.ToXml()));
    }
    // As the right-answer sequence opens it after question `order`.
    LikeScene* Open(int order) {
        game->SaveCurrStageNumToDevice(order + 1);
        game->PopUpLikeScene(order);
        f.Frames(10);
        return Find<LikeScene>();
    }
    int Coins() { return Db().TotalCoins(); }
};

TEST_F(LikeTest, MovesPlayOnOnceAndPaysOnceForALikeEvenWhenThePageIsGone) {
    const int level = game->GetNum();
    LikeScene* like = Open(1);
    ASSERT_TRUE(like);
    EXPECT_EQ(like->stageNum, 1);
    // The entrance takes a few frames and moves play on by itself.
    EXPECT_TRUE(like->m_likeButton->GetObject().ActiveSelf());
    EXPECT_TRUE(like->m_likeButton->RaycastTarget());
    EXPECT_NEAR(like->m_likeButton->GetObject().Scale().x, 1.8, 0.01);
    EXPECT_TRUE(Shown<LevelComplete>());
    EXPECT_EQ(game->GetNum(), level + 1);
    // Close moves nothing more: no level is skipped.
    like->OnCloseButtonDown();
    f.Frames(1);
    EXPECT_FALSE(Shown<LikeScene>());
    EXPECT_EQ(game->GetNum(), level + 1);

    like = Open(1);
    const size_t listeners = game->onApplicationPauseComplete.Count();
    // The first like ever explains, then opens the page; later ones open it at once.
    like->OnLikeButtonDown();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(Db().hasShownFacebookLikeAlertInStage);
    EXPECT_TRUE(f.device.links.empty());
    Dismiss(1);
    like->OnLikeButtonDown();
    like->OnLikeButtonDown();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(f.device.links, (std::vector<std::string>(3, "https://example.org/q/088")));
    EXPECT_EQ(game->onApplicationPauseComplete.Count(), listeners + 1);

    // The page goes before the player is back; the thanks still comes, and pays once.
    game->CloseLikeScene();
    f.Frames(1);
    ASSERT_FALSE(Find<LikeScene>());
    const int before = Coins(), moved = game->GetNum();
    game->OnApplicationPause(false);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts.back().message.find("50"), std::string::npos) << alerts.back().message;
    Dismiss(1);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(game->GetNum(), moved);
    game->OnApplicationPause(false);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_EQ(Coins(), before + 50);
}

TEST_F(LikeTest, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.org/q", true},
                 {"HTTP://example.org", true},
                 {"market://details?id=x", false},
                 {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},
                 {"https://", false},
                 {"", false},
                 {"example.org/http://x", false}};
    for (const Case& c : cases) EXPECT_EQ(LikeScene::IsWebLink(c.url), c.opens) << c.url;

    Db().hasShownFacebookLikeAlertInStage = true;
    LikeScene* like = Open(2);
    const size_t listeners = game->onApplicationPauseComplete.Count();
    like->OnLikeButtonDown();
    EXPECT_TRUE(f.device.links.empty());
    EXPECT_EQ(game->onApplicationPauseComplete.Count(), listeners);
}

}  // namespace
}  // namespace wimbly
