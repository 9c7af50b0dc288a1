#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../StageRig.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

// What the scripts of the keypad, counter and digit-block stages cannot say: that a press gave
// no answer, where a block came to rest, and where a counter stops.

namespace wimbly {
namespace {

using KeypadStagePlay = testing::PlayRig;
using testing::kRight;
using testing::kWrong;

// 123 + 456 = 789 is false. The blocks stay, and the grey submit takes no press; a block lifted
// and put back makes it pressable again, and the same false sum is wrong once more.
TEST_F(KeypadStagePlay, AfterAWrongSumSubmitWaitsForABlockToBePutBack) {
    Start("086");
    for (int i = 1; i <= 9; ++i)
        ASSERT_EQ(
            Play("drag \"Block " + std::to_string(i) + "\" to \"Panel " + std::to_string(i) + "\""),
            "");
    ASSERT_EQ(Play("tap \"Submit Button\"\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);
    ASSERT_EQ(Play("tap \"Submit Button\"\nwait 1"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    EXPECT_EQ(Named("Block 5").AnchoredPosition(), Named("Panel 5").AnchoredPosition());
    ASSERT_EQ(Play("tap \"Block 9\"\nwait 0.2\ntap \"Submit Button\"\nwait 1"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("drag \"Block 9\" to \"Panel 9\"\ntap \"Submit Button\"\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);
}

// A block dropped where no free place lies goes home; a placed block, pressed, goes home at once
// and is not dragged by that press; its place is free again.
TEST_F(KeypadStagePlay, ABlockWithoutAFreePlaceGoesHome) {
    Start("086");
    const Vec2 home1 = Named("Block 1").AnchoredPosition();
    const Vec2 home2 = Named("Block 2").AnchoredPosition();
    ASSERT_EQ(Play("drag \"Block 1\" to \"Panel 1\"\ndrag \"Block 2\" to \"Panel 1\""), "");
    EXPECT_EQ(Named("Block 1").AnchoredPosition(), Named("Panel 1").AnchoredPosition());
    EXPECT_EQ(Named("Block 2").AnchoredPosition(), home2);
    ASSERT_EQ(Play("drag \"Block 2\" to 0 -560"), "");
    EXPECT_EQ(Named("Block 2").AnchoredPosition(), home2);
    ASSERT_EQ(Play("drag \"Block 1\" to \"Panel 5\""), "");
    EXPECT_EQ(Named("Block 1").AnchoredPosition(), home1);
    ASSERT_EQ(Play("drag \"Block 2\" to \"Panel 1\""), "");
    EXPECT_EQ(Named("Block 2").AnchoredPosition(), Named("Panel 1").AnchoredPosition());
}

// The picker stops at its bounds, held or pressed; a full card corner only shakes.
TEST_F(KeypadStagePlay, CountersStopAtTheirBoundsWithoutAnAnswer) {
    Start("076");
    ASSERT_EQ(Play("tap \"Minus Button\"\nwait 0.5"), "");
    EXPECT_EQ(TextOf("m_currentNumberText"), "0");
    ASSERT_EQ(Play("press 0 \"Plus Button\"\nwait 8\nrelease 0"), "");
    EXPECT_EQ(TextOf("m_currentNumberText"), "100");
    ASSERT_EQ(Play("tap \"Plus Button\"\nwait 0.5"), "");
    EXPECT_EQ(TextOf("m_currentNumberText"), "100");
    EXPECT_EQ(Answer(), std::nullopt);

    Start("061");
    std::string taps;
    for (int i = 0; i < 12; ++i) taps += "tap \"Plus Button\"\n";
    ASSERT_EQ(Play(taps + "wait 1"), "");
    EXPECT_EQ(TextOf("m_counterNumber01Text"), "10");
    EXPECT_EQ(Named("Counter 01").Rotation(), 0.f);
    EXPECT_EQ(Answer(), std::nullopt);
}

}  // namespace
}  // namespace wimbly
