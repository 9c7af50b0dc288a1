/*
 * Turns hex text into colours and back, and whole numbers into English ordinals, with one byte
 * helper that rejects bad digits and another that clamps channels.
 */
#include "framework/ZuGameUtil.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Log.h"

namespace wimbly {

namespace {

std::optional<int> HexByte(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars accepts a minus sign and stops without an error at a later bad character, so "-5"
    // and "4G" are turned away here.
    if (error != std::errc() || end != text.data() + text.size() || text.size() != 2 ||
        text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return value;
}

// A channel of 0.5 gives 127.5 and rounds to 128.
int ToByte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

}  // namespace

std::optional<Color> ZuGameUtil::HexToColor(std::string_view hex) {
    if (hex.size() >= 6) {
        auto r = HexByte(hex.substr(0, 2)), g = HexByte(hex.substr(2, 2)),
             b = HexByte(hex.substr(4, 2));
        // A lone seventh character is ignored and alpha stays 255; anything past the eighth is
        // ignored too.
        auto a = hex.size() > 7 ? HexByte(hex.substr(6, 2)) : std::optional<int>(255);
        if (r && g && b && a) return Color::Bytes(*r, *g, *b, *a);
    }
    log::Error("[ZuGameUtil] :: not a colour: {}", hex);
    return std::nullopt;
}

std::string ZuGameUtil::ColorToHex(Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

std::string ZuGameUtil::Ordinal(int number) {
    std::string text = std::to_string(number);
    if (number < 0) return text + "th";
    // The teens are tested before the last digit: 112 gives "112th", while 122 goes on to "122nd".
    const int lastTwo = number % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
    switch (number % 10) {
        case 1: return text + "st";
        case 2: return text + "nd";
        case 3: return text + "rd";
        default: return text + "th";
    }
}

}  // namespace wimbly
