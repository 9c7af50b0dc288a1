#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace wimbly {

class TweenPlayer;
struct Camera;

// The stage a component serves: the one whose template holds it, or else the first of that
// class in the scene. Stages awaiting destruction (the one just left) are never found; null when
// there is none.
template <class Stage>
Stage* FindStage(const Component& self) {
    for (const Object* object = &self.GetObject(); object; object = object->Parent()) {
        if (object->IsDestroying()) break;
        if (Stage* stage = object->Get<Stage>()) return stage;
    }
    return self.GetWorld().template FindComponent<Stage>(true);
}

// The camera that draws an object: its root canvas's, or the main camera.
const Camera& CameraOf(const Object& object);

// Plays the template tween on the object; nothing when there is no object or no tween.
void PlayTween(Object* object);

}  // namespace wimbly
