/*
 * Expands WIMBLY_COMPONENT for Stage130 here, outside the header, so including the header
 * elsewhere does not repeat it.
 */
#include "stages/Stage130.h"

#include "engine/Templates.h"

namespace wimbly {

WIMBLY_COMPONENT(Stage130);

}  // namespace wimbly
