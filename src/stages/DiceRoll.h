#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"

// The dice roll that stages 121 and 126 share: a shake deals the two dice by the count of rolls,
// and they wobble for 0.96 s.
namespace wimbly::dice {

// The faces of the roll numbered `shakeCount`, by the count mod 3: 1 gives five on the right and
// six on the left, 2 the other way round, 0 a double six. True for the double six.
inline bool DealRoll(int shakeCount, Image& left, Image& right, const std::string& five,
                     const std::string& six) {
    switch (shakeCount % 3) {
        case 1:
            right.SetPicture(five);
            left.SetPicture(six);
            return false;
        case 2:
            right.SetPicture(six);
            left.SetPicture(five);
            return false;
        default:
            right.SetPicture(six);
            left.SetPicture(six);
            return true;
    }
}

// Eight rocks of t = 0.06 s: the left die turns by 10, -20 and 10 degrees and the right one the
// other way, in t / 2, t and t / 2, with a sine in and out; a net turn of nothing. A die gone
// with its stage ends the wobble.
inline Routine Wobble(Ref<Object> left, Ref<Object> right) {
    constexpr float t = 0.06f;
    const struct { float degrees, seconds; } steps[] = {{10, t / 2}, {-20, t}, {10, t / 2}};
    for (int rock = 0; rock < 8; ++rock) {
        for (const auto& step : steps) {
            if (!left || !right) co_return;
            kit::Turn(*left, step.degrees, step.seconds, Ease::InOutSine);
            kit::Turn(*right, -step.degrees, step.seconds, Ease::InOutSine);
            co_await Seconds(step.seconds);
        }
    }
}

}  // namespace wimbly::dice
