#pragma once

#include <glm/geometric.hpp>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Pointer.h"
#include "game/StageKit.h"

// What the two bedroom stages share (012 and 063): a sleeper who snores until the sun wakes him,
// and a window whose curtains two fingers spread.
namespace wimbly::bedroom {

// The spread: the first two fingers pressed on the window, and their summed travel from where
// each came down, in screen pixels. Two fingers moved the same way count as well. The live
// events come from the pointer system, so the positions are always this frame's.
struct FingerSpread {
    // The two presses held, by finger; -1 when free.
    int first = -1, second = -1;

    // A finger down on the window: held while a place is free.
    void Press(int finger) {
        if (first < 0)
            first = finger;
        else if (second < 0)
            second = finger;
    }
    bool Holds(int finger) const { return finger >= 0 && (finger == first || finger == second); }
    void LetGo() { first = second = -1; }
    // 0 unless both are held.
    float Travel(World& world) const {
        if (first < 0 || second < 0) return 0;
        const PointerEvent* a = world.Pointers().Find(first);
        const PointerEvent* b = world.Pointers().Find(second);
        if (!a || !b) return 0;
        return glm::length(a->position - a->pressPosition) +
               glm::length(b->position - b->pressPosition);
    }
};

// The snore: three Zs fade in one after another and out again, a round every 3 s, for as long
// as the routine that awaits it runs.
inline Routine Snore(Ref<Object> z1, Ref<Object> z2, Ref<Object> z3) {
    for (;;) {
        if (!z1 || !z2 || !z3) co_return;
        kit::Fade(*z1, 1, 0.6f);
        co_await Seconds(0.3f);
        kit::Fade(*z2, 1, 0.6f);
        co_await Seconds(0.3f);
        kit::Fade(*z1, 0, 0.3f);
        kit::Fade(*z3, 1, 0.6f);
        co_await Seconds(0.3f);
        kit::Fade(*z2, 0, 0.3f);
        co_await Seconds(0.3f);
        kit::Fade(*z3, 0, 0.3f);
        co_await Seconds(1.2f);
    }
}

}  // namespace wimbly::bedroom
