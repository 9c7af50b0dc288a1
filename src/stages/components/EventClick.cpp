/*
 * Each click activates the child whose index is the current count, then raises the count until it
 * stands at 2.
 */
#include "stages/components/EventClick.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"

namespace wimbly {

EventClick::EventClick() {
    TakePointerEvents(kPointerClick);
}

void EventClick::Bind(Binder& b) {
    b.Field("selfNumber", selfNumber);
    b.Field("Amount", Amount);
}

void EventClick::OnPointer(PointerKind kind, PointerEvent&) {
    if (kind == kPointerClick) Click();
}

void EventClick::Click() {
    // SetCounter may store a negative count, which the cast to size_t would turn into a huge
    // index.
    if (counter >= 0) {
        if (Object* child = GetObject().Child(size_t(counter))) child->SetActive(true);
    }
    if (counter <= 1) ++counter;
}

void EventClick::SetCounter(int value) {
    if (counter <= 1) counter = value;
}

void EventClick::Reset() {
    counter = 0;
    for (const auto& child : GetObject().Children()) child->SetActive(false);
}

WIMBLY_COMPONENT(EventClick);

}  // namespace wimbly
