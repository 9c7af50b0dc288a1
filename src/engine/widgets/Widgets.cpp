/*
 * Registers the widget component types under their names, once, however often RegisterWidgets is
 * called.
 */
#include "engine/widgets/Widgets.h"

#include "engine/Templates.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Overlays.h"
#include "engine/widgets/Particles.h"
#include "engine/widgets/ScrollList.h"
#include "engine/widgets/WordAnchor.h"

namespace wimbly {

// Declared here because Overlays.h does not offer it.
void RegisterOverlayCards();

void RegisterWidgets() {
    // The initialiser of a function's static runs on the first call, and C++ makes concurrent
    // callers wait until it has finished.
    [[maybe_unused]] static const bool registered = [] {
        ComponentTypes::Add<InputField>("InputField");
        ComponentTypes::Add<ScrollList>("ScrollList");
        ComponentTypes::Add<Particles>("Particles");
        ComponentTypes::Add<Animator>("Animator");
        ComponentTypes::Add<AudioSource>("AudioSource");
        ComponentTypes::Add<WordAnchor>("WordAnchor");
        RegisterOverlayCards();
        return true;
    }();
}

}  // namespace wimbly
