#include "stages/Keypad.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

WIMBLY_COMPONENT(Stage025Number);

void KeypadDisplay::Append(Text& display, std::string_view typed) {
    const std::string before = display.GetText();
    display.SetText(before + std::string(typed));
    if (display.PreferredWidth() > display.GetObject().Size().x) display.SetText(before);
}

void KeypadDisplay::DeleteLast(Text& display) {
    // The keys type digits and dots only, so a character is a byte.
    std::string shown = display.GetText();
    if (shown.empty()) return;
    shown.pop_back();
    display.SetText(shown);
}

}  // namespace wimbly
