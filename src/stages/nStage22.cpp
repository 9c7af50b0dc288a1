#include "stages/nStage22.h"

#include "engine/Templates.h"

namespace wimbly {

void nStage22::Bind(Binder& b) {
    SecondSetStage::Bind(b);
}

WIMBLY_COMPONENT(nStage22);

}  // namespace wimbly
