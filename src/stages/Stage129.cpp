/*
 * Expands WIMBLY_COMPONENT for Stage129, whose methods are all defined inline in the header.
 */
#include "stages/Stage129.h"

#include "engine/Templates.h"

namespace wimbly {

WIMBLY_COMPONENT(Stage129);

}  // namespace wimbly
