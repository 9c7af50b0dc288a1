/*
 * Answers questions about touches, hits and the device's position by reading the world's input
 * afresh on each call, with no state of its own. A touch goes from its index to a screen position,
 * then through the main camera to a world point, which is tested against an object's colliders or,
 * if it has none, its bounds. Shakes and the way the device is held both come from the same
 * acceleration reading.
 */
#include "framework/ZuInputMgr.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"

namespace wimbly {

namespace {

enum class Held { Portrait, UpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// The axis along which gravity pulls most.
Held HeldOf(Vec3 gravity) {
    const Vec3 size = glm::abs(gravity);
    // Ties go to z first and then to y, so a device tilted halfway, at (0, -0.7, -0.7), reads as
    // face up, and so does a reading of all zeros.
    if (size.z >= size.x && size.z >= size.y) return gravity.z <= 0 ? Held::FaceUp : Held::FaceDown;
    if (size.y >= size.x) return gravity.y <= 0 ? Held::Portrait : Held::UpsideDown;
    return gravity.x <= 0 ? Held::LandscapeLeft : Held::LandscapeRight;
}

// Whether one of the object's enabled colliders holds the point; nothing when it has no
// collider. The shapes are those the physics builds: centred on the object's rectangle, moved by
// the offset, placed by the world transform, a disc sized by the larger scale.
std::optional<bool> HitOwnColliders(const Object& object, Vec2 point) {
    bool hasCollider = false;
    const Affine toWorld = object.LocalToWorld();
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider) continue;
        // Set before the enabled check, so an object whose colliders are all disabled cannot be
        // hit, rather than falling back to its rectangle.
        hasCollider = true;
        if (!collider->IsActiveAndEnabled()) continue;
        const Vec2 centre = object.LocalRect().Centre() + collider->Offset();
        const Vec2 size = collider->ShapeSize();
        if (collider->IsCircle()) {
            // The shape's width is the disc's diameter: width 4 under scales 2 and 3 gives a world
            // radius of 4 / 2 * 3 = 6. The edge counts as a hit.
            const float scale = std::max(glm::length(toWorld.x), glm::length(toWorld.y));
            if (glm::length(point - toWorld * centre) <= size.x / 2 * scale) return true;
        } else if (!toWorld.IsCollapsed()) {
            // The point is brought into the object's own space, so a rotated or stretched box
            // needs only two half-size comparisons. A collapsed transform has no inverse and is
            // skipped above.
            const Vec2 local = toWorld.Inverse() * point - centre;
            if (std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2) return true;
        }
    }
    if (hasCollider) return false;
    return std::nullopt;
}

}  // namespace

int ZuInputMgr::GetTouchCount() const {
    return GetWorld().GetInput().TouchCount();
}

// A touch that has just ended still counts here; a cancelled one does not.
bool ZuInputMgr::IsTouch(int index) const {
    const Input& input = GetWorld().GetInput();
    return index >= 0 && index < input.TouchCount() &&
           input.GetTouch(index).phase != Touch::Phase::Canceled;
}

bool ZuInputMgr::IsTouchDown(int index) const {
    const Input& input = GetWorld().GetInput();
    return index >= 0 && index < input.TouchCount() &&
           input.GetTouch(index).phase == Touch::Phase::Began;
}

bool ZuInputMgr::isTouchUp(int index) const {
    const Input& input = GetWorld().GetInput();
    return index >= 0 && index < input.TouchCount() &&
           input.GetTouch(index).phase == Touch::Phase::Ended;
}

Vec2 ZuInputMgr::GetTouchScreenPos(int index) const {
    const Input& input = GetWorld().GetInput();
    // The phase is not looked at, so a cancelled touch still gives its position.
    if (index < 0 || index >= input.TouchCount()) return Vec2(0);
    return input.GetTouch(index).position;
}

Vec2 ZuInputMgr::GetTouchDownScreenPos(int index) const {
    return IsTouchDown(index) ? GetWorld().GetInput().GetTouch(index).position : Vec2(0);
}

Vec2 ZuInputMgr::GetTouchUpScreenPos(int index) const {
    return isTouchUp(index) ? GetWorld().GetInput().GetTouch(index).position : Vec2(0);
}

// A missing touch arrives as screen (0, 0) and leaves as the world point at that pixel, which need
// not be the world's origin. Depth is always 0.
Vec3 ZuInputMgr::ToWorld(Vec2 screen) const {
    return Vec3(GetWorld().MainCamera().ScreenToWorld(screen), 0);
}

Vec3 ZuInputMgr::GetTouchPos(int index) const {
    return ToWorld(GetTouchScreenPos(index));
}
Vec3 ZuInputMgr::GetTouchDownPos(int index) const {
    return ToWorld(GetTouchDownScreenPos(index));
}
Vec3 ZuInputMgr::GetTouchUpPos(int index) const {
    return ToWorld(GetTouchUpScreenPos(index));
}

// Inactive objects are ruled out here only; IsSpriteHitAtPos tests the shape without asking
// whether the object itself is active.
bool ZuInputMgr::IsSpriteTouch(const Object& sprite, int idx) const {
    return sprite.ActiveInHierarchy() && IsSpriteHitAtPos(GetTouchPos(idx), sprite);
}

bool ZuInputMgr::IsSpriteHitAtPos(Vec3 pos, const Object& sprite) const {
    // This tests whether there is an answer, not what it is: a miss on the colliders is returned
    // as false and the bounds are not tried.
    if (std::optional<bool> hit = HitOwnColliders(sprite, Vec2(pos))) return *hit;
    return sprite.WorldBounds().Contains(Vec2(pos));
}

bool ZuInputMgr::IsShaked() const {
    const Vec3 a = GetWorld().GetInput().Acceleration();
    // The squared length is compared, so (1.5, 1.5, 1) gives 5.5 and counts as a shake, while (0,
    // -2, 0) gives 4 and does not.
    return glm::dot(a, a) > 5.f;
}

// For a given reading exactly one of the six position checks is true. They use the raw
// acceleration, so a sharp movement can change the answer for a moment.
bool ZuInputMgr::IsPortrait() const {
    return HeldOf(GetWorld().GetInput().Acceleration()) == Held::Portrait;
}
bool ZuInputMgr::IsPortraitUpsideDown() const {
    return HeldOf(GetWorld().GetInput().Acceleration()) == Held::UpsideDown;
}
bool ZuInputMgr::IsLandscapeLeft() const {
    return HeldOf(GetWorld().GetInput().Acceleration()) == Held::LandscapeLeft;
}
bool ZuInputMgr::IsLandscapeRight() const {
    return HeldOf(GetWorld().GetInput().Acceleration()) == Held::LandscapeRight;
}
bool ZuInputMgr::IsFaceUp() const {
    return HeldOf(GetWorld().GetInput().Acceleration()) == Held::FaceUp;
}
bool ZuInputMgr::IsFaceDown() const {
    return HeldOf(GetWorld().GetInput().Acceleration()) == Held::FaceDown;
}

}  // namespace wimbly
