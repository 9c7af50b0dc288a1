#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;
class Text;

// Shows what the mouse and keyboard stand in for: a marker on each extra finger, and a small
// phone that leans as the keys tilt it and buzzes while the game vibrates, with the reading beside
// it while tilted. Drawn above everything; it takes no touches.
class StandInOverlay : public Component {
public:
    // Makes the overlay on its own canvas of the top camera.
    static StandInOverlay& Create(World& world);

    void Update() override;
    // The reading as shown beside the phone: "x -0.8 y 0.1 z -0.6".
    static std::string ReadingText(Vec3 g);

private:
    Ref<Object> phone_, screen_, hint_, reading_;
    Ref<Text> readingText_;
    double hintUntil_ = -1;
    std::vector<Ref<Object>> markers_;
};

}  // namespace wimbly
