#pragma once

#include "base/Math.h"
#include "engine/Component.h"

namespace wimbly {

// Remembers where a raisable hand of stage 008 rests, so that stretching it always starts from
// its true height. The stage adds one to each hand and alone reads and writes `isDragUp`.
class Stage008Hand : public Component {
public:
    Vec3 originPos{0};
    Vec2 originSize{0};
    bool isDragUp = false;

    void Start() override;
};

}  // namespace wimbly
