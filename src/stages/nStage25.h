#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Drag the quadrilateral into the square slot: its SquareSense passes it.
class nStage25 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
};

}  // namespace wimbly
