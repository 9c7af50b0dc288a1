#include "stages/nStage21.h"

#include "engine/Templates.h"

namespace wimbly {

void nStage21::Bind(Binder& b) {
    SecondSetStage::Bind(b);
}

WIMBLY_COMPONENT(nStage21);

}  // namespace wimbly
