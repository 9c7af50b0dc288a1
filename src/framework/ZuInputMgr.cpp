#include "framework/ZuInputMgr.h"

#include <cmath>

#include "engine/Input.h"

namespace wimbly {

namespace {

enum class Held { Portrait, UpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// The axis along which gravity pulls most.
Held HeldOf(Vec3 gravity) {
    const Vec3 size = glm::abs(gravity);
    if (size.z >= size.x && size.z >= size.y) return gravity.z <= 0 ? Held::FaceUp : Held::FaceDown;
    if (size.y >= size.x) return gravity.y <= 0 ? Held::Portrait : Held::UpsideDown;
    return gravity.x <= 0 ? Held::LandscapeLeft : Held::LandscapeRight;
}

}  // namespace

int ZuInputMgr::GetTouchCount() const {
    return GetWorld().GetInput().TouchCount();
}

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
    if (index < 0 || index >= input.TouchCount()) return Vec2(0);
    return input.GetTouch(index).position;
}

Vec2 ZuInputMgr::GetTouchDownScreenPos(int index) const {
    return IsTouchDown(index) ? GetWorld().GetInput().GetTouch(index).position : Vec2(0);
}

Vec2 ZuInputMgr::GetTouchUpScreenPos(int index) const {
    return isTouchUp(index) ? GetWorld().GetInput().GetTouch(index).position : Vec2(0);
}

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

bool ZuInputMgr::IsSpriteTouch(const Object& sprite, int idx) const {
    return sprite.ActiveInHierarchy() && IsSpriteHitAtPos(GetTouchPos(idx), sprite);
}

bool ZuInputMgr::IsSpriteHitAtPos(Vec3 pos, const Object& sprite) const {
    if (HitColliderOf) {
        if (std::optional<bool> hit = HitColliderOf(sprite, Vec2(pos))) return *hit;
    }
    return sprite.WorldBounds().Contains(Vec2(pos));
}

bool ZuInputMgr::IsShaked() const {
    const Vec3 a = GetWorld().GetInput().Acceleration();
    return glm::dot(a, a) > 5.f;
}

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
