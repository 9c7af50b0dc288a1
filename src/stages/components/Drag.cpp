/*
 * Moves stage objects with the finger. A press stores the object's depth and its offset from the
 * finger's world point, and each later drag step adds that offset to the finger's new world point.
 * DragEvent receives the finger's position with its pointer events and switches colliders off for
 * the time of the hold, while DragObject gets bare mouse calls and has to look the position up.
 * Both keep isUP, which says whether the piece has been let go.
 */
#include "stages/components/Drag.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Pointer.h"
#include "stages/SecondSetStage.h"
#include "stages/components/Lookup.h"
#include "stages/nStage3.h"

namespace wimbly {

namespace {

// The press-time state of both drags: the object's place on the screen, with its depth, and the
// offset from the finger's world point to the object.
void BeginDrag(const Object& object, Vec2 pointer, Vec3& screenPoint, Vec3& offset) {
    const Camera& camera = CameraOf(object);
    const Vec3 position = object.WorldPosition();
    // The offset's depth is position.z - position.z, so 0, and the object's own depth travels in
    // screenPoint.z alone.
    screenPoint = Vec3(camera.WorldToScreen(Vec2(position)), position.z);
    offset = position - Vec3(camera.ScreenToWorld(pointer), screenPoint.z);
}

// Relies on BeginDrag having filled screenPoint and offset. An object at (5, 2, 3) pressed at
// world point (4, 2) has the offset (1, 0, 0); with the finger at (6, 3) it goes to (7, 3, 3).
void FollowPointer(Object& object, Vec2 pointer, Vec3 screenPoint, Vec3 offset) {
    const Vec2 world = CameraOf(object).ScreenToWorld(pointer);
    object.SetWorldPosition(Vec3(world, screenPoint.z) + offset);
}

}  // namespace

void ColliderController::Bind(Binder& b) {
    b.Optional("listToDisableCollider", listToDisableCollider);
}

void ColliderController::DisableAll() {
    SetAll(false);
}

void ColliderController::EnableAll() {
    SetAll(true);
}

// An entry whose object is gone is skipped. On an object with both kinds of collider only the box
// is switched.
void ColliderController::SetAll(bool enabled) {
    for (const auto& listed : listToDisableCollider) {
        Object* object = listed.Get();
        if (!object) continue;
        if (auto* box = object->Get<BoxCollider>()) {
            box->SetEnabled(enabled);
        } else if (auto* circle = object->Get<CircleCollider>()) {
            circle->SetEnabled(enabled);
        }
    }
}

DragEvent::DragEvent() {
    TakePointerEvents(kPointerDown | kPointerUp | kDrag);
}

void DragEvent::Bind(Binder& b) {
    b.Field("colliderType", colliderTypeName_);
    b.Field("BlockDrag", BlockDrag);
}

void DragEvent::Start() {
    // An empty or unknown name leaves colliderType as it was, and only the unknown one is logged.
    if (!colliderTypeName_.empty()) {
        const std::string& name = colliderTypeName_;
        if (name == "None" || name == "0") {
            colliderType = ColliderType::None;
        } else if (name == "Box" || name == "1") {
            colliderType = ColliderType::Box;
        } else if (name == "Circle" || name == "2") {
            colliderType = ColliderType::Circle;
        } else {
            log::Warning("DragEvent on {}: unknown collider type {}", GetObject().Name(), name);
        }
    }
    _cc = GetWorld().FindComponent<ColliderController>(true);
    _isColliderControllerFound = bool(_cc);
}

void DragEvent::OnPointer(PointerKind kind, PointerEvent& event) {
    switch (kind) {
        case kPointerDown: Down(event.position); break;
        case kDrag: Drag(event.position); break;
        case kPointerUp: Up(); break;
        default: break;
    }
}

void DragEvent::Down(Vec2 pointer) {
    // Cleared first, so that a piece picked up again no longer counts as dropped while it is held.
    isUP = false;
    if (ColliderController* controller = _cc.Get()) controller->DisableAll();
    SetOwnCollider(false);
    BeginDrag(GetObject(), pointer, _screenPoint, _offset);
}

void DragEvent::Drag(Vec2 pointer) {
    // Stops the movement only: the press and the release still run, so the colliders come back on
    // for a blocked piece too.
    if (BlockDrag) return;
    FollowPointer(GetObject(), pointer, _screenPoint, _offset);
}

void DragEvent::Up() {
    // Set before the colliders come back, so that a contact they start already finds the piece
    // released.
    isUP = true;
    if (ColliderController* controller = _cc.Get()) controller->EnableAll();
    SetOwnCollider(true);
}

// With the type None, or when the object lacks the collider named by the type, nothing is
// switched.
void DragEvent::SetOwnCollider(bool enabled) {
    Collider* own = nullptr;
    if (colliderType == ColliderType::Circle) own = GetObject().Get<CircleCollider>();
    if (colliderType == ColliderType::Box) own = GetObject().Get<BoxCollider>();
    if (own) own->SetEnabled(enabled);
}

void DragObject::Bind(Binder& b) {
    b.Field("BlockDrag", BlockDrag);
}

void DragObject::Start() {
    _nStage3 = FindStage<nStage3>(*this);
}

bool DragObject::Pointer(Vec2& screen) const {
    const PointerEvent* event = GetWorld().Pointers().FindPressing(GetObject());
    // Without a pressing pointer the caller's value stays untouched, so callers test the result
    // before they use it.
    if (event) screen = event->position;
    return event != nullptr;
}

void DragObject::OnMouseDown() {
    isUP = false;
    Vec2 pointer;
    if (Pointer(pointer)) BeginDrag(GetObject(), pointer, _screenPoint, _offset);
}

void DragObject::OnMouseDrag() {
    Vec2 pointer;
    if (BlockDrag || !Pointer(pointer)) return;
    FollowPointer(GetObject(), pointer, _screenPoint, _offset);
}

void DragObject::OnMouseUp() {
    isUP = true;
}

CheckDrag::CheckDrag() {
    TakePointerEvents(kPointerDown | kPointerUp);
}

void CheckDrag::OnPointer(PointerKind kind, PointerEvent& event) {
    if (kind == kPointerDown) {
        _startPos = event.position;
    } else if (kind == kPointerUp) {
        _endPos = event.position;
        // The comparison is exact, without tolerance, and looks at the two ends only: the path
        // between them is not watched.
        if (_endPos == _startPos) PlayScreenAnswers::Wrong(Vec2(0));
    }
}

WIMBLY_COMPONENT(ColliderController);
WIMBLY_COMPONENT(DragEvent);
WIMBLY_COMPONENT(DragObject);
WIMBLY_COMPONENT(CheckDrag);

}  // namespace wimbly
