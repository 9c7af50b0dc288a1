#pragma once

#include <string>
#include <string_view>

#include "engine/Binder.h"
#include "engine/Component.h"

namespace wimbly {

class Text;
struct PointerEvent;

// The digit that one key of a keypad types. Every digit key carries one, under the name its
// template gives it: Stage025Number on the keypad that 025 and 090 share, Stage048Number on
// 048's own. The other keys are known by their names: "Enter Panel", "Delete Panel" and
// "Dot Panel".
class KeypadDigit : public Component {
public:
    WIMBLY_FIELD(int, Number) = 0;
};
class Stage025Number : public KeypadDigit {};
class Stage048Number : public KeypadDigit {};

// What a keypad's keys do to its display, the same on every keypad.
struct KeypadDisplay {
    // Appends what a key types. The display's own width is the only limit: a text that would be
    // wider than the display's rectangle is refused, and the display keeps what it had.
    static void Append(Text& display, std::string_view typed);
    // Takes off the last character; an empty display stays empty.
    static void DeleteLast(Text& display);
    // A press on the key under the finger (its label takes no hits, so the finger lands on the
    // key): Delete, Dot and the digits change the display here, and true is an Enter, which the
    // stage judges. With `oneZero`, a 0 is refused while the display shows just 0, since one 0
    // is as many as a display can say.
    static bool Press(Text& display, const PointerEvent& event, bool oneZero = false);
};

}  // namespace wimbly
