#include "stages/nStage23.h"

#include "engine/Templates.h"

namespace wimbly {

void nStage23::Bind(Binder& b) {
    SecondSetStage::Bind(b);
}

WIMBLY_COMPONENT(nStage23);

}  // namespace wimbly
