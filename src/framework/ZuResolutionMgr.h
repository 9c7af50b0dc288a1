#pragma once

#include "base/Math.h"
#include "engine/World.h"
#include "framework/Singleton.h"

namespace wimbly {

// The screen's edges, centre and size in world units, through a camera: the main camera unless
// told otherwise. Every camera draws the whole 1080 x 1920 pixel screen.
class ZuResolutionMgr : public Singleton<ZuResolutionMgr> {
public:
    static constexpr std::string_view kTypeName = "ZuResolutionMgr";

    void Awake() override { Init(); }
    void Init() { m_mainCamera = &GetWorld().MainCamera(); }
    void SetResolutionCamera(Camera& camera) { m_mainCamera = &camera; }

    int GetScreenWidth() const { return GetScreenWidth(CameraInUse()); }
    int GetScreenHeight() const { return GetScreenHeight(CameraInUse()); }
    float GetLeft() const { return GetLeft(CameraInUse()); }
    float GetRight() const { return GetRight(CameraInUse()); }
    float GetBottom() const { return GetBottom(CameraInUse()); }
    float GetTop() const { return GetTop(CameraInUse()); }
    Vec2 GetCenter() const { return GetCenter(CameraInUse()); }
    // The world point of the screen's top right corner.
    Vec2 GetSize() const { return GetSize(CameraInUse()); }

    static int GetScreenWidth(const Camera&) { return int(kScreenSize.x); }
    static int GetScreenHeight(const Camera&) { return int(kScreenSize.y); }
    static float GetLeft(const Camera& camera) { return camera.ScreenToWorld({0, 0}).x; }
    static float GetRight(const Camera& camera) {
        return camera.ScreenToWorld({float(GetScreenWidth(camera)), 0}).x;
    }
    static float GetBottom(const Camera& camera) { return camera.ScreenToWorld({0, 0}).y; }
    static float GetTop(const Camera& camera) {
        return camera.ScreenToWorld({0, float(GetScreenHeight(camera))}).y;
    }
    // Both halves in whole pixels.
    static Vec2 GetCenter(const Camera& camera) {
        return camera.ScreenToWorld(
            {float(GetScreenWidth(camera) / 2), float(GetScreenHeight(camera) / 2)});
    }
    static Vec2 GetSize(const Camera& camera) {
        return camera.ScreenToWorld(
            {float(GetScreenWidth(camera)), float(GetScreenHeight(camera))});
    }

    // Half size, centre and size of the object's rectangle in the world.
    static Vec2 GetSpriteExtents(const Object& object) { return GetSpriteSize(object) / 2.f; }
    static Vec2 GetSpriteCenter(const Object& object) { return object.WorldBounds().Centre(); }
    static Vec2 GetSpriteSize(const Object& object) { return object.WorldBounds().Size(); }

    Camera* m_mainCamera = nullptr;

private:
    const Camera& CameraInUse() const {
        return m_mainCamera ? *m_mainCamera : GetWorld().MainCamera();
    }
};

}  // namespace wimbly
