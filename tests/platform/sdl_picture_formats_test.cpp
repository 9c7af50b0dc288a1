/*
 * Checks how SvgSize reads a size out of SVG text. Plain or px lengths win, while em and percent
 * lengths count as not given. The viewBox then fills in what is missing in its own ratio: width 64
 * over a 32 x 16 box gives 64 x 32.
 */
#include "platform/sdl/PictureFormats.h"

#include <gtest/gtest.h>

namespace wimbly::sdl {
namespace {

TEST(SvgSizeTest, ReadsTheDeclaredSize) {
    const struct {
        const char* svg;
        std::optional<Vec2> size;
    } cases[] = {
        {R"(<svg width="40" height="20">)", Vec2(40, 20)},
        {R"(<?xml version="1.0"?><!-- <svgx> --><svg xmlns="x" width='12px' height='6px'>)",
         Vec2(12, 6)},
        {R"(<svg viewBox="0 0 32 16">)", Vec2(32, 16)},
        {R"(<svg viewBox="-4,-4,8,2" width="1em" height="1em">)", Vec2(8, 2)},
        {R"(<svg viewBox="0 0 32 16" width="64">)", Vec2(64, 32)},
        {R"(<svg viewBox="0 0 32 16" height="100%" stroke-width="3">)", Vec2(32, 16)},
        {R"(<svg xmlns="x">)", std::nullopt},
        {R"(<svg viewBox="0 0 0 16">)", std::nullopt},
        {"not a picture", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SvgSize(c.svg), c.size) << c.svg;
}

}  // namespace
}  // namespace wimbly::sdl
