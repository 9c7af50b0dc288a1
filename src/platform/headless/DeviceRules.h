#pragma once

#include <cmath>
#include <numbers>
#include <string_view>

#include <utility>
#include <vector>

#include "base/Math.h"
#include "platform/Device.h"

// What every device of this port does alike, whether driven by a person or by a script. Header
// only, so that the desktop device can share it without linking the headless one.
namespace wimbly::device_rules {

// Whether `url` may be handed to a browser: http or https only (other schemes reach files, scripts
// or other apps), and no spaces or control characters, which could split it or hide part of it.
inline bool IsWebLink(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

// Builds the event in place: a temporary InputEvent trips a false warning of GCC 12 about its
// string member.
template <typename T>
void Push(std::vector<InputEvent>& queue, T event) {
    queue.emplace_back(std::in_place_type<T>, std::move(event));
}

inline constexpr double kShakeSeconds = 0.5;
// A brisk shake from side to side: about 3 g at the peaks, six times a second.
inline Vec3 ShakeAcceleration(double secondsIntoShake) {
    const double swing = 3 * std::sin(2 * std::numbers::pi * 6 * secondsIntoShake);
    return Vec3(float(swing), 0, 0);
}

}  // namespace wimbly::device_rules
