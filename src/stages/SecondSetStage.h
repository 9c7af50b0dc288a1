#pragma once

#include <functional>

#include "base/Math.h"
#include "game/BaseStage.h"

namespace wimbly {

class Object;

// What every stage of the second set shares: a right answer reported once per stage object, and
// wrong answers reported every time with a buzz. Preparing and starting do nothing beyond the
// base; the pieces, sensors and counters of the template do the rest.
class SecondSetStage : public BaseStage {
public:
    void PrepareView() override {}

    // The first call reports a right answer; later calls on the same stage do nothing.
    virtual void RightAnswer();
    // A buzz, then a wrong answer at the canvas centre. Not guarded: also after a pass.
    virtual void WrongAnswer();
    // The same, with the wrong mark on the tapped object.
    void WrongAnswer(const Object& touched);

    bool hasCompleted = false;
    // Set by the first right answer and kept while the stage lives.
    bool rCallOnce = false;
    bool wCalledOnce = false;
};

}  // namespace wimbly
