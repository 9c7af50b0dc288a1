#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Drop things onto a target that grows: its TriggerChecker counts them, and the third passes.
class nStage5 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    int Counter() const { return counter; }
    // Passes when the count becomes exactly 3.
    void SetCounter(int value);
    // Grows the stage's target. The pieces' tweens end here: they are not inside the target, so
    // its own handler is out of their templates' reach.
    void IncreaseSize();

    int counter = 0;
};

}  // namespace wimbly
