/*
 * Helpers that pick an object's camera and start its tween.
 */
#include "stages/components/Lookup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

namespace wimbly {

const Camera& CameraOf(const Object& object) {
    const Canvas* root = nullptr;
    // The walk goes on to the topmost parent, so with nested canvases the outermost one decides.
    for (const Object* at = &object; at; at = at->Parent()) {
        if (const auto* canvas = at->Get<Canvas>()) root = canvas;
    }
    if (root && root->GetCamera()) return *root->GetCamera();
    return object.GetWorld().MainCamera();
}

void PlayTween(Object* object) {
    if (auto* tween = object ? object->Get<TweenPlayer>() : nullptr) tween->Play();
}

}  // namespace wimbly
