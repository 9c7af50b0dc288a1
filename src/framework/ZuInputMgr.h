#pragma once

#include <functional>
#include <optional>

#include "base/Math.h"
#include "framework/Singleton.h"

namespace wimbly {

// Touches of the current frame, hits on objects, shakes and the way the device is held. A touch
// index at or past the count reads as no touch, at (0, 0).
class ZuInputMgr : public Singleton<ZuInputMgr> {
public:
    static constexpr std::string_view kTypeName = "ZuInputMgr";

    // Whether a collider of the object lies under a world point, or nothing when the object has
    // no collider. The physics sets it; without physics objects are hit by their rectangles.
    static inline std::function<std::optional<bool>(const Object&, Vec2)> HitColliderOf;

    int GetTouchCount() const;
    bool IsTouch(int index) const;
    bool IsTouchDown(int index) const;
    bool isTouchUp(int index) const;
    // Screen pixels; (0, 0) when there is no such touch.
    Vec2 GetTouchScreenPos(int index) const;
    Vec2 GetTouchDownScreenPos(int index) const;
    Vec2 GetTouchUpScreenPos(int index) const;
    // The same as world points of the main camera.
    Vec3 GetTouchPos(int index) const;
    Vec3 GetTouchDownPos(int index) const;
    Vec3 GetTouchUpPos(int index) const;

    bool IsSpriteTouch(const Object& sprite, int idx) const;
    bool IsSpriteHitAtPos(Vec3 pos, const Object& sprite) const;

    // More than about 2.2 g.
    bool IsShaked() const;
    bool IsPortrait() const;
    bool IsPortraitUpsideDown() const;
    bool IsLandscapeLeft() const;
    bool IsLandscapeRight() const;
    bool IsFaceUp() const;
    bool IsFaceDown() const;

private:
    Vec3 ToWorld(Vec2 screen) const;
};

}  // namespace wimbly
