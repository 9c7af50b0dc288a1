/*
 * Switches a component on and off, and runs its timed routines through the world. SetEnabled makes
 * the same calls as Object::UpdateActivity, in the order Awake, OnEnable, Register, and both go by
 * awoken_ and enabledCalled_, so neither repeats what the other has done.
 */
#include "engine/Component.h"

#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace wimbly {

World& Component::GetWorld() const {
    return object_->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes; UpdateActivity reads it once the object
    // becomes active.
    if (!object_ || !object_->ActiveInHierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Awake may have disabled the component again, so the flag is read afresh.
        if (enabled_ && !enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
            GetWorld().Register(*this);
        }
    } else if (enabledCalled_) {
        // Cleared before the callback, so that a nested change made in OnDisable finds the flag
        // already settled.
        enabledCalled_ = false;
        OnDisable();
    }
    GetWorld().MarkChanged();
}

void Component::StartRoutineTask(RoutineKey key, Routine routine) {
    // A routine of a component that is being destroyed would outlive it.
    if (destroying_ || !object_ || object_->IsDestroying()) return;
    GetWorld().Routines().Start(this, key, std::move(routine));
}

void Component::StopRoutineTask(RoutineKey key) {
    if (object_) GetWorld().Routines().Stop(key);
}

bool Component::IsRoutineTaskRunning(RoutineKey key) const {
    return object_ && GetWorld().Routines().IsRunning(key);
}

void Component::BindAll(Binder& b) {
    Bind(b);
    for (const auto& declaration : declarations_) declaration(b);
}

void Component::StopAllRoutines() {
    if (object_) GetWorld().Routines().StopAll(this);
}

void Component::Delay(float seconds, std::function<void()> action) {
    Ref<Component> self(this);
    DelayedCall(GetObject(), seconds, [self, action = std::move(action)] {
        if (self && !self->IsDestroying()) action();
    });
}

}  // namespace wimbly
