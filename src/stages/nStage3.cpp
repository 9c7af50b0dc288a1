/*
 * Registers the shapes and the right one as optional template fields on top of the base class's
 * own; no answer is decided here.
 */
#include "stages/nStage3.h"

#include "engine/Binder.h"
#include "engine/Templates.h"

namespace wimbly {

void nStage3::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Optional("star", star);
    b.Optional("circle", circle);
    b.Optional("quadrilateral", quadrilateral);
    b.Optional("square", square);
    b.Optional("halfCapsule", halfCapsule);
    b.Optional("rightAnsObject", rightAnsObject);
}

WIMBLY_COMPONENT(nStage3);

}  // namespace wimbly
