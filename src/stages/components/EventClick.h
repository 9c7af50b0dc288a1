#pragma once

#include "engine/Component.h"

namespace wimbly {

// A tap counter that shows one more of its children per tap, up to three shown and a count of 2.
// nStage20 weighs each counter's count by its `Amount`.
class EventClick : public Component {
public:
    EventClick();
    void Bind(Binder& b) override;
    void OnPointer(PointerKind kind, PointerEvent& event) override;

    // Shows the child at the count, then counts on while the count is 1 or less.
    void Click();
    int Counter() const { return counter; }
    // Takes the value only while the count is 1 or less.
    void SetCounter(int value);
    // Back to 0, every child hidden.
    void Reset();

    int selfNumber = 0;
    int counter = 0;
    // What one count is worth.
    int Amount = 0;
};

}  // namespace wimbly
