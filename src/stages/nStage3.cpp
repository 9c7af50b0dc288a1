#include "stages/nStage3.h"

#include "engine/Templates.h"

namespace wimbly {

void nStage3::Bind(Binder& b) {
    SecondSetStage::Bind(b);
}

WIMBLY_COMPONENT(nStage3);

}  // namespace wimbly
