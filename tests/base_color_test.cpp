/*
 * Checks that Color::Parse takes six or eight hex digits after "#" and palette names, and gives
 * nothing for other text.
 */
#include <gtest/gtest.h>

#include "base/Color.h"

namespace wimbly {

TEST(Color, ParsesHexAndPaletteNames) {
    EXPECT_EQ(Color::Parse("#FFB607"), palette::orange);
    EXPECT_EQ(Color::Parse("orange"), palette::orange);
    EXPECT_EQ(Color::Parse("#FFFFFF80")->a, 128 / 255.f);
    EXPECT_FALSE(Color::Parse("#FFF"));
    EXPECT_FALSE(Color::Parse("#GGGGGG"));
    EXPECT_FALSE(Color::Parse("mauve"));
}

}  // namespace wimbly
