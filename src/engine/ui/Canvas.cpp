/*
 * Fits a root canvas to its fixed size when it wakes, and marks the world changed when its order
 * or camera changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace wimbly {

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    GetWorld().MarkChanged();
}

void Canvas::SetCamera(Camera* camera) {
    camera_ = camera;
    GetWorld().MarkChanged();
}

bool Canvas::IsRoot() const {
    const Object* parent = GetObject().Parent();
    return !parent || !parent->GetInParent<Canvas>();
}

void Canvas::Awake() {
    if (!IsRoot()) return;
    Object& object = GetObject();
    object.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    object.SetPivot(Vec2(0.5f));
    object.SetSizeDelta(kSize);
    object.SetAnchoredPosition(Vec2(0));
    object.SetRotation(0);
    // The scale is 1 / 100, so the 2272 units of height span 22.72 world units.
    object.SetScale(Vec3(1 / kUnitsPerWorldUnit));
}

}  // namespace wimbly
