#pragma once

#include "engine/Handle.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// Drag the right shape onto its place: the shape's Square or BoundaryCollision passes it.
class nStage3 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    // The five shapes and the right one. The sensors decide; the stage only names them.
    Ref<Object> star, circle, quadrilateral, square, halfCapsule;
    Ref<Object> rightAnsObject;
};

}  // namespace wimbly
