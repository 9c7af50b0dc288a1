/*
 * Calls step and waits by turns in one coroutine until step returns false.
 */
#include "stages/HoldToRepeat.h"

namespace wimbly {

Routine HoldToRepeat(std::function<bool()> step) {
    float interval = 0.3f;
    int steps = 0;
    co_await Seconds(0.3f);
    for (;;) {
        if (!step()) co_return;
        ++steps;
        co_await Seconds(interval);
        // Halved only after the wait, so the fifth repeat still gets its full 0.3 s.
        if (steps % 5 == 0 && interval > 0.0375f) interval /= 2;
    }
}

}  // namespace wimbly
