#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Put five things into the box: its BoxSensor passes it at the fifth.
class nStage21 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
};

}  // namespace wimbly
