/*
 * A plain RGBA value with compile-time arithmetic, and the named constants built from it, which
 * the parser also looks up by name.
 */
#pragma once

#include <optional>
#include <string_view>

namespace wimbly {

// Channels nominally run from 0 to 1. They are clamped only when drawn.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Divides by 255, so Bytes(0xFF, 0xB6, 0x07) has g = 182 / 255, about 0.714. The arguments are
    // not range-checked.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // Reads "#RRGGBB", "#RRGGBBAA" or a name of the palette below.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Clamped() const;

    // Alpha takes part like the other channels and nothing is clamped: two opaque colours add up
    // to an alpha of 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    // Compares the floats exactly, so a shade reached by different arithmetic may not be equal.
    bool operator==(const Color&) const = default;
};

namespace palette {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
// Transparent black: WithAlpha(1) on it gives black, not white.
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color paper = Color::Bytes(0xFF, 0xFB, 0xF2);
inline constexpr Color sand = Color::Bytes(0xEC, 0xE8, 0xDC);
inline constexpr Color ink = Color::Bytes(0x2C, 0x2C, 0x2C);
inline constexpr Color slate = Color::Bytes(0x6B, 0x6B, 0x6B);
inline constexpr Color grey = Color::Bytes(0xD9, 0xD9, 0xD9);
inline constexpr Color orange = Color::Bytes(0xFF, 0xB6, 0x07);
inline constexpr Color blue = Color::Bytes(0x44, 0xC7, 0xF8);
inline constexpr Color red = Color::Bytes(0xCF, 0x2A, 0x11);
inline constexpr Color green = Color::Bytes(0x2F, 0xBF, 0x71);
}  // namespace palette

}  // namespace wimbly
