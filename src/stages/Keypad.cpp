/*
 * Turns a press on a keypad key into an edit of the display, whose own text is the only state kept
 * between presses.
 */
#include "stages/Keypad.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace wimbly {

WIMBLY_COMPONENT(Stage025Number);
WIMBLY_COMPONENT(Stage048Number);

void KeypadDisplay::Append(Text& display, std::string_view typed) {
    const std::string before = display.GetText();
    display.SetText(before + std::string(typed));
    // The width can be measured only once the text is set, so it is tried first and put back when
    // too wide.
    if (display.PreferredWidth() > display.GetObject().Size().x) display.SetText(before);
}

void KeypadDisplay::DeleteLast(Text& display) {
    // The keys type digits and dots only, so a character is a byte.
    std::string shown = display.GetText();
    if (shown.empty()) return;
    shown.pop_back();
    display.SetText(shown);
}

bool KeypadDisplay::Press(Text& display, const PointerEvent& event, bool oneZero) {
    const Object* key = event.hovered.Get();
    if (!key) return false;
    if (key->Name() == "Enter Panel") return true;
    if (key->Name() == "Delete Panel") {
        DeleteLast(display);
    } else if (key->Name() == "Dot Panel") {
        Append(display, ".");
    } else if (const auto* digit = key->Get<KeypadDigit>()) {
        // With "0" shown, another 0 is refused, but 5 gives "05", and "0." still takes a 0.
        if (!(oneZero && digit->Number == 0 && display.GetText() == "0"))
            Append(display, std::to_string(digit->Number));
    }
    // Edits, refused digits and presses on anything else all end here as no Enter.
    return false;
}

}  // namespace wimbly
