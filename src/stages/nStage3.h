#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Drag the right shape onto its place: the shape's Square or BoundaryCollision passes it.
class nStage3 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
};

}  // namespace wimbly
