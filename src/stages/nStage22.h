#pragma once

#include <vector>

#include "engine/Handle.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

class Object;

// Tap the correct button, but only once something has left the area of the stage's TapSensor.
class nStage22 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
    void Start() override;

    // The right button: a pass once allowed, a wrong answer before.
    void CorrectClick();
    void WrongClick() { WrongAnswer(); }

    // Decoy buttons, each of which answers wrong.
    std::vector<Ref<Object>> wrongClicks;
    // Set by the TapSensor and never cleared: the right button counts from then on.
    bool AllowClick = false;
};

}  // namespace wimbly
