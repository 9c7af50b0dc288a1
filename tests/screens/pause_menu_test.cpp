#include <gtest/gtest.h>

#include "ScreenRig.h"
#include "game/StageData.h"
#include "screens/HomeScene.h"
#include "screens/PlayOverlays.h"

namespace wimbly {
namespace {

using PauseMenuTest = testing::ScreenRig;

// The pause menu's home button goes home unless the stage of the progress is "105", where it
// is the answer; no record at all counts as any other stage. However the menu goes, its pause
// is given back.
TEST_F(PauseMenuTest, PauseMenuHomeButtonAndItsPause) {
    struct Case {
        const char* name;
        int progress;
        const char* sku;  // null: leave the record as it is
        bool home;
    } cases[] = {{"a listed stage", 3, nullptr, true},
                 {"no record past the last", 51, nullptr, true},
                 {"stage 105", 3, "105", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SaveCurrStageNumToDevice(c.progress);
        game->GotonextScene();
        f.Frames(2);
        std::string sku;
        GameDb::Stage* record = StageData::Get(c.progress);
        if (record) sku = record->sku;
        if (c.sku) record->sku = c.sku;
        const int held = game->pauseCount;
        auto* pause = Scenes().PopUpScene<PauseScene>(game->MainCamera());
        ASSERT_TRUE(pause);
        EXPECT_EQ(game->pauseCount, held + 1);
        pause->OnHomeBtnClick();
        f.Frames(1);
        EXPECT_EQ(Shown<HomeScene>(), c.home);
        if (!c.home) {
            EXPECT_TRUE(Shown<PresenceScene>());
            // Leaving the play screen takes the menu and gives its pause back.
            game->GoToHomeScene();
            f.Frames(1);
        }
        EXPECT_FALSE(Shown<PauseScene>());
        EXPECT_EQ(game->pauseCount, 1);  // the home screen's own
        if (record) record->sku = sku;
    }
}

}  // namespace
}  // namespace wimbly
