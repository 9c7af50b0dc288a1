#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Find the mail icon among random ones: PickRandomRightAnswer wires the icons to the answers.
class nStage23 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
};

}  // namespace wimbly
