#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Color.h"

namespace wimbly {

// Colours and numbers as text.
struct ZuGameUtil {
    // "RRGGBB" or "RRGGBBAA" without "#"; nothing (logged) for a shorter text or a non-hex digit.
    static std::optional<Color> HexToColor(std::string_view hex);
    // Red, green and blue as upper-case hex digits; alpha is dropped.
    static std::string ColorToHex(Color color);
    // "1st", "12th", "-3th".
    static std::string Ordinal(int number);
};

}  // namespace wimbly
