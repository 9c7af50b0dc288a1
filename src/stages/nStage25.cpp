#include "stages/nStage25.h"

#include "engine/Templates.h"

namespace wimbly {

void nStage25::Bind(Binder& b) {
    SecondSetStage::Bind(b);
}

WIMBLY_COMPONENT(nStage25);

}  // namespace wimbly
