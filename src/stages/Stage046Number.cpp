/*
 * Binds a key's digit under the name "Number" and registers the component.
 */
#include "stages/Stage046Number.h"

#include "engine/Binder.h"
#include "engine/Templates.h"

namespace wimbly {

void Stage046Number::Bind(Binder& b) {
    b.Field("Number", Number);
}

WIMBLY_COMPONENT(Stage046Number);

}  // namespace wimbly
