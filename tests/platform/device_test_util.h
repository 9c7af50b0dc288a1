/*
 * Turns input events into short strings, so that tests can compare a whole queue as a list of
 * words, and holds links that the tests expect a device to refuse. The vector form of Describe
 * calls the single form for each event and keeps their order.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/Device.h"

namespace wimbly::testing_util {

// Events as short words, so that a failing comparison reads plainly: "down 0 200,1720".
inline std::string Describe(const InputEvent& event) {
    struct Visitor {
        std::string operator()(const TouchInput& t) const {
            // Indexed by the enum's integer value, so the words must stay in the order of the
            // enumerators.
            static const char* kinds[] = {"down", "move", "up", "cancel"};
            // The g format drops trailing zeros: 200.0 prints as 200 and 0.5 stays 0.5.
            return fmt::format("{} {} {:g},{:g}", kinds[int(t.kind)], t.finger, t.position.x,
                               t.position.y);
        }
        std::string operator()(KeyInput k) const {
            static const char* keys[] = {"back", "help", "enter", "backspace"};
            return keys[int(k)];
        }
        std::string operator()(const TextInput& t) const { return "text " + t.text; }
        std::string operator()(const WheelInput& w) const {
            return fmt::format("wheel {:g},{:g} {:g}", w.position.x, w.position.y, w.turns);
        }
        std::string operator()(LifecycleInput l) const {
            static const char* names[] = {"pause", "resume", "quit"};
            return names[int(l)];
        }
    };
    return std::visit(Visitor{}, event);
}

inline std::vector<std::string> Describe(const std::vector<InputEvent>& events) {
    std::vector<std::string> words;
    for (const InputEvent& event : events) words.push_back(Describe(event));
    return words;
}

// The links that no device may open: other schemes reach files, scripts or other apps.
inline const std::vector<std::string> kRefusedLinks = {
    "file:///etc",   "javascript:x", "market://x", "http://a b", "http://a\nb",
    "https://a\x7f", "https://",     "ftp://x",    "httpx://a",  "",
};

}  // namespace wimbly::testing_util
