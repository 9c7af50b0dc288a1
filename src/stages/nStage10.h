#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Drag the slash piece into its slot: a Sense passes it.
class nStage10 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
};

}  // namespace wimbly
