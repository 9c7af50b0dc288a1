/*
 * Registers a stage that adds no bindings to the inherited ones.
 */
#include "stages/nStage10.h"

#include "engine/Templates.h"

namespace wimbly {

void nStage10::Bind(Binder& b) {
    SecondSetStage::Bind(b);
}

WIMBLY_COMPONENT(nStage10);

}  // namespace wimbly
