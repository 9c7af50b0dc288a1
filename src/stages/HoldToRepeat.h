#pragma once

#include <functional>

#include "engine/Routine.h"

namespace wimbly {

// The repeat of a held plus or minus button, for a routine of the stage to return once the press
// itself has stepped the number. The first repeat comes 0.3 s after the press; the waits after
// repeats 1 to 5 are 0.3 s, after 6 to 10 0.15 s, after 11 to 15 0.075 s, and from then on
// 0.0375 s, until the stage stops the routine as the button is let go. `step` steps the number
// once and shows it; it returns false, without stepping, when the number stands at its bound,
// and the repeat ends there.
//
//   Routine PlusButtonContinuous() { return HoldToRepeat([this] { return Step(+1); }); }
Routine HoldToRepeat(std::function<bool()> step);

}  // namespace wimbly
