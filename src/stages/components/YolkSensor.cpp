/*
 * Keeps a count and a list of handles for what touches the pan, and starts a delayed check when
 * the yolk enters as the first contact. Verify looks at both again after its wait, so whatever
 * enters or leaves meanwhile can change the result.
 */
#include "stages/components/YolkSensor.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/physics/Collider.h"
#include "stages/components/Lookup.h"
#include "stages/nStage14.h"

namespace wimbly {

namespace {

bool IsYolk(const Object& object) {
    return object.Name() == "Yolk";
}

}  // namespace

void YolkSensor::Start() {
    _nStage14 = FindStage<nStage14>(*this);
}

void YolkSensor::OnTriggerEnter(Collider& other) {
    Object& thing = other.GetObject();
    ++counter;
    collidedObjects.emplace_back(&thing);
    if (IsYolk(thing) && counter == 1) StartRoutine(&YolkSensor::Verify);
}

void YolkSensor::OnTriggerExit(Collider& other) {
    const Object* thing = &other.GetObject();
    auto it = std::find_if(collidedObjects.begin(), collidedObjects.end(),
                           [thing](const Ref<Object>& o) { return o.Get() == thing; });
    // Removes one entry per exit, since an object that entered twice is listed twice.
    if (it != collidedObjects.end()) collidedObjects.erase(it);
    --counter;
}

bool YolkSensor::YolkAlone() const {
    if (counter != 1) return false;
    int yolks = 0, live = 0;
    for (const Ref<Object>& object : collidedObjects) {
        // A destroyed object leaves an empty handle, which must not be dereferenced or counted as
        // live.
        if (!object) continue;
        ++live;
        if (IsYolk(*object)) ++yolks;
    }
    return live == 1 && yolks == 1;
}

Routine YolkSensor::Verify() {
    co_await Seconds(0.5f);
    if (!YolkAlone()) co_return;
    if (nStage14* stage = _nStage14.Get()) stage->RightAnswer();
}

WIMBLY_COMPONENT(YolkSensor);

}  // namespace wimbly
