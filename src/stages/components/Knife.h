#pragma once

#include <functional>
#include <set>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace wimbly {

class Object;
struct PointerEvent;

// A kitchen knife that cuts what the finger swipes across as well as what it taps. It goes on
// the object that holds the items, whose background takes presses so that a stroke may start
// anywhere. A press on an item (bound there as onDown="Chop") and every item that a drag enters
// are handed to `onCut`, with the part of the item under the finger as the pressed object; a
// stroke hands each item on once. The knife's picture follows the finger through the stroke,
// its blade at `grip` from the fingertip, and goes back to where the template put it after.
class Knife : public Component {
public:
    Knife();
    void Bind(Binder& b) override;
    void Start() override;
    void OnPointer(PointerKind kind, PointerEvent& event) override;
    // The items' own press.
    void Chop(PointerEvent& event);

    Ref<Object> knife;
    std::vector<Ref<Object>> items;
    Vec2 grip{0};
    std::function<void(PointerEvent&)> onCut;

private:
    // Hands on the item under a screen point, if the stroke has not cut it yet.
    void CutAt(Vec2 screen, const PointerEvent& event);
    void Follow(Vec2 screen);
    Routine GoBack();

    Vec2 restPosition_{0};
    float restRotation_ = 0;
    Vec2 last_{0};
    std::set<const Object*> cut_;
};

}  // namespace wimbly
