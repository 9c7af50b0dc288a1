/*
 * Stores the count before testing it, so Counter() already gives 3 while RightAnswer runs.
 */
#include "stages/nStage8.h"

#include "engine/Binder.h"
#include "engine/Templates.h"

namespace wimbly {

void nStage8::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("matched", matched);
}

void nStage8::SetCounter(int value) {
    counter = value;
    if (counter == 3) RightAnswer();
}

WIMBLY_COMPONENT(nStage8);

}  // namespace wimbly
