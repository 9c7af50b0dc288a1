#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"

namespace wimbly::panels {

// A shaken phone: five bobs down to y `low` and back up to `high`, each way in 0.1 s with a sine
// in and out (panels 047, 108, 121 and 126).
inline Routine Bob(Ref<Object> phone, float low, float high) {
    for (int bob = 0; bob < 5; ++bob) {
        for (float y : {low, high}) {
            if (!phone) co_return;
            kit::MoveLocal(*phone, Vec2(phone->LocalPosition().x, y), 0.1f, Ease::InOutSine);
            co_await Seconds(0.1f);
        }
    }
}

// The phone shake of panels 121 and 126: the bobs down to y -31 and up to 29; then its left die
// shows six and the phone settles at 0.
inline Routine PhoneShake(Ref<Object> phone, Ref<Image> leftDie, std::string six) {
    co_await Bob(phone, -31, 29);
    if (!phone || !leftDie) co_return;
    leftDie->SetPicture(six);
    kit::MoveLocal(*phone, Vec2(phone->LocalPosition().x, 0), 0.1f, Ease::InOutSine);
    co_await Seconds(0.8f);
}

}  // namespace wimbly::panels
