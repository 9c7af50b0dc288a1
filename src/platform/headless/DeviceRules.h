#pragma once

#include <cmath>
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
inline constexpr float kShakeG = 3;  // the strength of a shake that names none

// The reading of a phone held at `rest` and shaken from side to side, six times a second, at a
// strength of `g`: it swings between the two sides with a magnitude of `g` in every frame, so that
// a stage's threshold on the magnitude sees the whole shake alike, and a shake at exactly a
// threshold meets it exactly (the magnitude is `g` as a float works it out, or just under when no
// float gives it). A strength that the rest's own y and z exceed leaves the rest as it is.
inline Vec3 Shaken(Vec3 rest, double secondsIntoShake, float g) {
    const double room = double(g) * g - double(rest.y) * rest.y - double(rest.z) * rest.z;
    if (room <= 0) return rest;
    auto magnitude = [&](float x) { return glm::length(Vec3(x, rest.y, rest.z)); };
    float side = float(std::sqrt(room));
    for (int i = 0; i < 16 && magnitude(side) > g; ++i) side = std::nextafter(side, 0.f);
    for (int i = 0; i < 16 && magnitude(side) < g && magnitude(std::nextafter(side, g)) <= g; ++i)
        side = std::nextafter(side, g);
    const bool left = std::fmod(secondsIntoShake * 12, 2.0) >= 1;
    return Vec3(left ? -side : side, rest.y, rest.z);
}

}  // namespace wimbly::device_rules
