#pragma once

#include "engine/Input.h"

namespace wimbly {

// A stage's hold on the input's multi-touch switch: on for the stage, and back to what it was
// found at once the stage lets go (at its end, or when it goes without one). Letting go twice, or
// without a hold, changes nothing.
class MultiTouchHold {
public:
    void Hold(Input& input) {
        if (!holding_) found_ = input.MultiTouchEnabled();
        holding_ = true;
        input.SetMultiTouchEnabled(true);
    }
    void PutBack(Input& input) {
        if (!holding_) return;
        holding_ = false;
        input.SetMultiTouchEnabled(found_);
    }

private:
    bool holding_ = false, found_ = true;
};

}  // namespace wimbly
