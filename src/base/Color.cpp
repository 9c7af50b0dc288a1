/*
 * Turns text into a Color, trying the palette names before the hex forms, and limits channels to
 * the 0 to 1 range.
 */
#include "base/Color.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace wimbly {

std::optional<Color> Color::Parse(std::string_view text) {
    using namespace palette;
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"white", white},   {"black", black}, {"clear", clear}, {"paper", paper},
        {"sand", sand},     {"ink", ink},     {"slate", slate}, {"grey", grey},
        {"orange", orange}, {"blue", blue},   {"red", red},     {"green", green}};
    for (const auto& [name, color] : kNames) {
        if (name == text) return color;
    }

    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // A character that is no hex digit stops from_chars early, so ptr falls short of the end; at
    // most eight digits cannot overflow 32 bits.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits get an opaque alpha: #FFB607 reads as 0xFFB607 and becomes 0xFFB607FF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Bytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

Color Color::Clamped() const {
    const auto unit = [](float channel) { return std::clamp(channel, 0.f, 1.f); };
    return {unit(r), unit(g), unit(b), unit(a)};
}

}  // namespace wimbly
