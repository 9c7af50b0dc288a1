#pragma once

#include <string>
#include <string_view>

#include "engine/Binder.h"
#include "engine/Component.h"

namespace wimbly {

class Text;

// The digit that one key of a keypad types: the keypads of stages 025 and 090 carry one on every
// digit key, and the stage reads the one on the key under the finger. Their other keys are known
// by their names: "Enter Panel", "Delete Panel" and "Dot Panel".
class Stage025Number : public Component {
public:
    WIMBLY_FIELD(int, Number) = 0;
};

// What a keypad's keys do to its display, the same on every keypad.
struct KeypadDisplay {
    // Appends what a key types. The display's own width is the only limit: a text that would be
    // wider than the display's rectangle is refused, and the display keeps what it had.
    static void Append(Text& display, std::string_view typed);
    // Takes off the last character; an empty display stays empty.
    static void DeleteLast(Text& display);
};

}  // namespace wimbly
