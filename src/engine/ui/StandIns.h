#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;

// Shows what the mouse and keyboard stand in for: a marker on each extra finger, and a small
// phone that leans as the keys tilt it and buzzes while the game vibrates. Drawn above
// everything; it takes no touches.
class StandInOverlay : public Component {
public:
    // Makes the overlay on its own canvas of the top camera.
    static StandInOverlay& Create(World& world);

    void Update() override;

private:
    Ref<Object> phone_, screen_, hint_;
    double hintUntil_ = -1;
    std::vector<Ref<Object>> markers_;
};

}  // namespace wimbly
