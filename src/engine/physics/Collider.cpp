/*
 * Supplies the shape settings that physics reads and ties a collider's registration to its being
 * enabled. The setters only store a value; physics asks for size, offset and trigger state again
 * when it syncs the body, and rebuilds the shape if they differ.
 */
#include "engine/physics/Collider.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"

namespace wimbly {

WIMBLY_COMPONENT(BoxCollider);
WIMBLY_COMPONENT(CircleCollider);

Body* Collider::AttachedBody() const {
    return GetObject().Get<Body>();
}

void Collider::Bind(Binder& b) {
    b.Field("isTrigger", isTrigger_);
    b.Field("offset", offset_);
}

void Collider::OnEnable() {
    if (Physics* physics = Physics::Ensure(GetWorld())) {
        physics->Add(*this);
    } else {
        log::Warning("{} has a collider, but its world runs other physics", GetObject().Path());
    }
}

void Collider::OnDisable() {
    // Not quiet: partners it was touching get their exit events at the next step.
    if (Physics* physics = Physics::Of(GetWorld())) physics->Remove(*this, false);
}

void Collider::OnDestroy() {
    // Quiet: exit events still waiting for this collider are dropped too.
    if (Physics* physics = Physics::Of(GetWorld())) physics->Remove(*this, true);
}

void BoxCollider::Bind(Binder& b) {
    Collider::Bind(b);
    b.Field("size", size_);
}

Vec2 BoxCollider::ShapeSize() const {
    const Vec2 rect = GetObject().Size();
    // Each axis is chosen alone: size (0, 2) on a 5 by 4 rectangle gives (5, 2).
    return {size_.x != 0 ? size_.x : rect.x, size_.y != 0 ? size_.y : rect.y};
}

void CircleCollider::Bind(Binder& b) {
    Collider::Bind(b);
    b.Field("radius", radius_);
}

float CircleCollider::ShapeRadius() const {
    return radius_ != 0 ? radius_ : GetObject().Size().x / 2;
}

}  // namespace wimbly
