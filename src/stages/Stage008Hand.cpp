/*
 * Start copies the object's local position and size into the two origin fields.
 */
#include "stages/Stage008Hand.h"

#include "engine/Object.h"
#include "engine/Templates.h"

namespace wimbly {

void Stage008Hand::Start() {
    originPos = GetObject().LocalPosition();
    originSize = GetObject().Size();
}

WIMBLY_COMPONENT(Stage008Hand);

}  // namespace wimbly
