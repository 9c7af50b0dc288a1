#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "../StageRig.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/GameMgr.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {
namespace {

using testing::kUnitsPerPixel;

// The real game on one stage, driven by script lines, with the answers read from the play
// screen's hooks.
struct SpreadPlay : testing::PlayRig {
    float CurtainFill() { return Named("Left Curtain").Get<Image>()->FillAmount(); }

    // Two fingers on the window at x 240 and 360, the first moved by `first` pixels and the
    // second by `second` along x, and both lifted.
    std::string Spread(float first, float second) {
        return Play(
            fmt::format("press 1 240 300\npress 2 360 300\nmove 1 {} 300 0.3\n"
                        "move 2 {} 300 0.3\nwait 0.4\nrelease 1\nrelease 2\nwait 0.1",
                        240 + first * kUnitsPerPixel, 360 + second * kUnitsPerPixel));
    }
};

// Both rooms count how far the first two fingers on the window travelled from where each came
// down, in screen pixels: past 250 the curtains stay half open; short of it, lifting a finger
// closes them again.
TEST_F(SpreadPlay, CurtainsOpenOnceTheFirstTwoFingersTravelledOver250Pixels) {
    for (const char* sku : {"012", "063"}) {
        Start(sku, 0.5, "en-US");
        // A third finger's travel does not count.
        ASSERT_EQ(Play("press 1 240 300\npress 2 360 300\npress 3 300 200\n"
                       "move 3 0 200 0.3\nwait 0.4"),
                  "");
        EXPECT_FLOAT_EQ(CurtainFill(), 1) << sku;
        ASSERT_EQ(Play("release 3\nrelease 1\nrelease 2\nwait 0.1"), "");
        // 249 pixels in all: the curtains draw back, and close when the fingers lift.
        ASSERT_EQ(Play(fmt::format("press 1 240 300\npress 2 360 300\nmove 1 {} 300 0.3\n"
                                   "move 2 {} 300 0.3\nwait 0.4",
                                   240 - 124.5f * kUnitsPerPixel, 360 + 124.5f * kUnitsPerPixel)),
                  "");
        EXPECT_NEAR(CurtainFill(), 1 - (249 - 30) * 0.5f / 220, 0.01f) << sku;
        ASSERT_EQ(Play("release 2\nwait 0.1"), "");
        EXPECT_FLOAT_EQ(CurtainFill(), 1) << sku;
        ASSERT_EQ(Play("release 1\nwait 0.1"), "");
        // 251 pixels, both fingers the same way: enough.
        ASSERT_EQ(Spread(125.5f, 125.5f), "");
        EXPECT_FLOAT_EQ(CurtainFill(), 0.5f) << sku;
        EXPECT_EQ(Answer(), std::nullopt) << sku;
        player.reset();
    }
}

// With no lives left the play screen refuses the wrong answer of a tapped item, and with it the
// reset that the answer would call back: the room resets at once instead and stays playable.
TEST_F(SpreadPlay, Stage063ResetsWhenItsWrongAnswerIsRefused) {
    Start("063", 0.5, "en-US");
    auto* game = GetWorld().FindComponent<GameMgr>();
    ASSERT_TRUE(game);
    game->Lives = 0;
    ASSERT_EQ(Spread(-130, 130), "");
    ASSERT_FLOAT_EQ(CurtainFill(), 0.5f);
    ASSERT_EQ(Play("tap \"Alarm Clock\"\nwait 1"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    EXPECT_FLOAT_EQ(CurtainFill(), 1);
    ASSERT_EQ(Spread(-130, 130), "");
    EXPECT_FLOAT_EQ(CurtainFill(), 0.5f);
    ASSERT_EQ(Play("wait 13\nexpect right"), "");
}

// The word of stage 034 is a piece of the question laid over its place in the line, which the
// question leaves blank: placed at fixed positions in zh-TW and by the word's anchor elsewhere,
// in the stage and in its panel, it must start right on that blank, as the real font lays it.
TEST_F(SpreadPlay, Stage034WordStartsOnItsBlankInTheQuestion) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        Start("034", 0.5, language);
        const Vec3 blank = Named("Answer Place").WorldPosition();
        const Vec3 word = Named("Cheese").WorldPosition();
        EXPECT_NEAR(word.x, blank.x, 0.03f) << language;
        EXPECT_NEAR(word.y, blank.y, 0.03f) << language;

        std::string error;
        Object* panel = player->GetApp().GetTemplates().Instantiate(
            "Prefabs/SolutionScene/SolutionPanel034", nullptr, &error);
        ASSERT_TRUE(panel) << error;
        panel->Get<SolutionStagePanel>()->PlaySolutionAnimation();
        player->Step(1);
        const Vec3 place = panel->FindDeep("Answer Place")->WorldPosition();
        for (const char* piece : {"Cheese", "Circle"}) {
            const Vec3 at = panel->FindDeep(piece)->WorldPosition();
            EXPECT_NEAR(at.x, place.x, 0.03f) << language << " " << piece;
            EXPECT_NEAR(at.y, place.y, 0.03f) << language << " " << piece;
        }
        player.reset();
    }
}

}  // namespace
}  // namespace wimbly
