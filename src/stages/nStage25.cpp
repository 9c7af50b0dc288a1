/*
 * Starts turning the piece to angle 0 over 0.3 seconds and reports the pass at once, without
 * waiting for the turn.
 */
#include "stages/nStage25.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace wimbly {

void nStage25::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Optional("quadrilateral", quadrilateral);
}

void nStage25::RightAnswer() {
    // Keeps a repeated report from starting the turn again.
    if (rCallOnce) return;
    if (quadrilateral) RotateTo(*quadrilateral, 0, 0.3f).SetEase(Ease::OutBack);
    SecondSetStage::RightAnswer();
}

WIMBLY_COMPONENT(nStage25);

}  // namespace wimbly
