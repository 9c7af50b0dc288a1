/*
 * Registers Stage043 as a component; its behaviour is defined in the header.
 */
#include "stages/Stage043.h"

#include "engine/Templates.h"

namespace wimbly {

WIMBLY_COMPONENT(Stage043);

}  // namespace wimbly
