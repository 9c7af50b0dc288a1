#pragma once

#include <glm/geometric.hpp>

#include "engine/World.h"
#include "engine/ui/Pointer.h"

namespace wimbly {

// The two-finger spread of the bedroom windows (012 and 063): the first two fingers pressed on
// the window, and their summed travel from where each came down, in screen pixels. Two fingers
// moved the same way count as well. The live events come from the pointer system, so the
// positions are always this frame's.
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

}  // namespace wimbly
