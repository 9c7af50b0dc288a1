#include <gtest/gtest.h>

#include "ScreenRig.h"
#include "game/LevelScene.h"
#include "game/StageScene.h"
#include "screens/HomeScene.h"

namespace wimbly {
namespace {

using HomePlayTest = testing::ScreenRig;

// Where Play and test my friends lead: at progress 0 the home screen fades and deblurs for half a
// second and then the teaser starts; past it the grid opens at once and nothing starts, and a
// friend's test, which sets the progress to 1, begins on the grid too.
TEST_F(HomePlayTest, PlayStartsTheTeaserAfterTheFadeAndOpensTheGridPastIt) {
    struct Case {
        const char* name;
        int progress;
        bool friends;
        bool grid;
    } cases[] = {{"teaser", 0, false, false},
                 {"progress 7", 7, false, true},
                 {"test my friends", 7, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SaveCurrStageNumToDevice(c.progress);
        Db().highestStageNum = c.progress;
        Db().hasShownTestFriendsModeAlert = false;
        game->GoToHomeScene();
        f.Seconds(3);
        HomeScene* home = Find<HomeScene>();
        ASSERT_TRUE(home && home->IsViewActive());
        game->EnableTimer = false;
        alerts.clear();
        if (c.friends) {
            home->OnTestFriendsButtonClicked();
            home->OnTestFriendsButtonClicked();  // a second press is absorbed
            ASSERT_EQ(alerts.size(), 1u);
            Dismiss(1);
            EXPECT_EQ(game->CurStageNum, 1);
        } else {
            home->OnPlayButtonClicked();
            home->OnPlayButtonClicked();
            f.Frames(1);
        }
        EXPECT_EQ(Shown<LevelScene>(), c.grid);
        if (c.grid) {
            EXPECT_FALSE(Shown<HomeScene>());
            f.Seconds(1);
            EXPECT_FALSE(game->EnableTimer);  // the player picks a level first
            continue;
        }
        f.Seconds(0.3);
        EXPECT_TRUE(Shown<HomeScene>());
        EXPECT_FALSE(game->EnableTimer);
        f.Seconds(0.5);
        EXPECT_FALSE(Shown<HomeScene>());
        EXPECT_TRUE(Shown<StageScene>());
        EXPECT_TRUE(game->EnableTimer);
    }
}

}  // namespace
}  // namespace wimbly
