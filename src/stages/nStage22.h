#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Tap the correct button, but only once something has left the area of the stage's TapSensor.
class nStage22 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    // Set by the TapSensor and never cleared: the right button counts from then on.
    bool AllowClick = false;
};

}  // namespace wimbly
