#pragma once

#include "engine/Routine.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// Drag a piece into place: a Sense or Sense2 passes it, after the meat's animation.
class nStage11 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    // Once: the meat's tween, and the right answer half a second later.
    void RightAnswer() override;

    // Carries the tween that plays on the pass.
    Ref<Object> meat;

private:
    Routine wait();
};

}  // namespace wimbly
