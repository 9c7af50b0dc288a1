/*
 * Registers the stage as a component; its logic is in the header.
 */
#include "stages/Stage064.h"

#include "engine/Templates.h"

namespace wimbly {

WIMBLY_COMPONENT(Stage064);

}  // namespace wimbly
