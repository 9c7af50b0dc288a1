/*
 * Holds back the pass until the meat's tween has had half a second to play.
 */
#include "stages/nStage11.h"

#include "engine/Templates.h"
#include "stages/components/Lookup.h"

namespace wimbly {

void nStage11::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("meat", meat);
}

void nStage11::RightAnswer() {
    if (rCallOnce) return;
    rCallOnce = true;
    PlayTween(meat.Get());
    StartRoutine(&nStage11::wait);
}

Routine nStage11::wait() {
    co_await Seconds(0.5f);
    // Calling RightAnswer here would return at once, since rCallOnce is already set.
    PlayScreenAnswers::Correct();
}

WIMBLY_COMPONENT(nStage11);

}  // namespace wimbly
