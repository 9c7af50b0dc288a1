#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Drag three named pieces onto their places: each place's CubeSensor counts its piece in and
// out, and the third in place passes.
class nStage8 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    int Counter() const { return counter; }
    // Passes when the count becomes exactly 3.
    void SetCounter(int value);

    int counter = 0;
    // A template may set it; nothing reads it, since the places' count decides.
    bool matched = false;
};

}  // namespace wimbly
