#pragma once

#include "game/BaseStage.h"

namespace wimbly {

class Object;

// The frame of the second stage set (nStage1 to nStage26): nothing to prepare, one right answer
// told straight to the play screen, and every wrong answer told with a buzz, even after the pass.
class SecondSetStage : public BaseStage {
public:
    void PrepareView() override {}

    // Once only; later calls do nothing.
    void RightAnswer();
    // At the play screen's canvas point of the object, or at (0, 0).
    void WrongAnswer(Object* at = nullptr);

    bool rCallOnce = false;
};

}  // namespace wimbly
