/*
 * Passes on the count it is given and forwards growth to the TriggerChecker found among its
 * children.
 */
#include "stages/nStage5.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "stages/components/Sensors.h"

namespace wimbly {

void nStage5::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Handler("IncreaseSize", &nStage5::IncreaseSize);
    b.Handler<SecondSetStage>("WrongAnswer", &SecondSetStage::WrongAnswer);
}

void nStage5::IncreaseSize() {
    if (auto* target = GetObject().GetInChildren<TriggerChecker>(true)) target->IncreaseSize();
}

void nStage5::SetCounter(int value) {
    counter = value;
    // Equality, not a minimum: a count going from 2 straight to 4 would not pass.
    if (counter == 3) RightAnswer();
}

WIMBLY_COMPONENT(nStage5);

}  // namespace wimbly
