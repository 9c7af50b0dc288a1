#pragma once

#include "engine/Handle.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

class Object;

// Drag the quadrilateral into the square slot: its SquareSense passes it.
class nStage25 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
    // Turns the piece square to the slot as it settles, then reports once.
    void RightAnswer() override;

    // The piece that fits, drawn turned so that it does not look square; optional.
    Ref<Object> quadrilateral;
};

}  // namespace wimbly
