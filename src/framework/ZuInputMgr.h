#pragma once

#include "base/Math.h"
#include "framework/Singleton.h"

namespace wimbly {

// Touches of the current frame, hits on objects, shakes and the way the device is held. A touch
// index at or past the count reads as no touch, at (0, 0).
class ZuInputMgr : public Singleton<ZuInputMgr> {
public:
    static constexpr std::string_view kTypeName = "ZuInputMgr";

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
    // An object with colliders is hit where one of its enabled colliders lies, whatever lies
    // over it; one without is hit within its rectangle.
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
