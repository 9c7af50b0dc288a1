#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "platform/Platform.h"

namespace wimbly {

class Canvas;
class PointerSystem;
struct Frame;

// An orthographic view of the world. It shows `halfHeight` world units above and below its
// position on the 1080 x 1920 screen.
struct Camera {
    std::string name;
    Vec2 position{0};
    float halfHeight = 11.36f;
    int depth = 0;
    // A blur over everything drawn up to and including this camera, in screen pixels.
    float blur = 0;

    float PixelsPerUnit() const { return kScreenSize.y / (2 * halfHeight); }
    Vec2 WorldToScreen(Vec2 world) const {
        return (world - position) * PixelsPerUnit() + kScreenSize / 2.f;
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return (screen - kScreenSize / 2.f) / PixelsPerUnit() + position;
    }
};

// The physics of a world, kept apart so that the engine's core needs no physics library.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void Step(float seconds) = 0;
    // The object whose collider lies under a world point, topmost first; null for none.
    virtual Object* HitTest(Vec2 worldPoint) = 0;
    // Called as an object or component begins its destruction, so contacts end without events.
    virtual void Forget(const Component& component) = 0;
};

// The scene and its clocks. One frame is 1/60 s of game time whatever the display does; physics
// steps every 0.02 s. Game time stands still while the application is in the background.
class World {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr double kPhysicsSeconds = 0.02;

    explicit World(Platform& platform, uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running, for code that has no object at hand.
    static World& Current();
    static World* CurrentOrNull();

    Platform& GetPlatform() const { return platform_; }
    // Different for every world made in a run, so that state kept per world can tell them apart.
    uint64_t Id() const { return id_; }
    Input& GetInput() { return input_; }
    Object& Root() { return *root_; }
    Camera& MainCamera() { return *cameras_[0]; }
    Camera& TopCamera() { return *cameras_[1]; }
    const std::vector<std::unique_ptr<Camera>>& Cameras() const { return cameras_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenSystem& Tweens() { return tweens_; }
    PointerSystem& Pointers() { return *pointers_; }
    // The game's one random source, seeded by the platform (the scripted player's --seed), so
    // that a run repeats.
    std::mt19937& Random() { return random_; }
    // An integer in [min, max), or min when the range is empty.
    int RandomRange(int min, int max);
    // A float in [min, max], both ends included; min when the range is empty.
    float RandomRange(float min, float max);

    void SetPhysics(std::unique_ptr<PhysicsSystem> physics);
    PhysicsSystem* Physics() const { return physics_.get(); }

    // Objects.
    Object& Create(std::string name, Object* parent = nullptr);
    // Destroyed at the end of the frame; searches skip it from now on.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // The first object of this name or id among the live ones, depth first from the root.
    Object* Find(std::string_view nameOrId) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return root_->GetInChildren<T>(includeInactive);
    }

    // Time.
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    float DeltaTime() const { return paused_ ? 0.f : float(kFrameSeconds); }
    int64_t FrameCount() const { return frame_; }
    bool IsPaused() const { return paused_; }
    // Holds game time, as the background does, without telling the components.
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float TimeScale() const { return timeScale_; }

    // One frame: input, start, physics, update, tweens, routines, late update, the end of the
    // frame, destruction. Returns false once the application has been asked to quit.
    bool Step();
    bool QuitRequested() const { return quit_; }
    // The game's own way out (an exit button): pause is delivered first, as for any quit, and
    // the platform's loop ends after this frame.
    void Quit();
    // Runs at the end of this frame, after every routine.
    void AtEndOfFrame(std::function<void()> action);
    // Sees every key first, as the device reports it: a key it answers true to is taken, and
    // reaches neither the input (the back key) nor the focused text. The overlays use it, so that
    // the back key closes a card over the game instead of acting under it. Empty for none.
    void SetKeyHandler(std::function<bool(KeyInput)> handler) { keyHandler_ = std::move(handler); }

    // Drawing. The frame is described afresh only when something changed.
    void MarkChanged() { ++changes_; }
    uint64_t Changes() const { return changes_; }
    Frame Draw();
    // Draws the frame if anything changed since the last; true if it did.
    bool Present();
    // Frees pictures that nobody shows once this frame ends.
    void ReleaseUnusedAtEndOfFrame() { releaseUnused_ = true; }

    // Lifecycle for the platform's messages and for tests.
    void SetPaused(bool paused);

private:
    friend class Object;
    friend class Component;
    void HandleInput();
    void StartPending();
    void ForEachComponent(const std::function<void(Component&)>& call, bool includeInactive);
    const std::shared_ptr<const std::vector<Ref<Component>>>& ActiveComponents();
    // One of the frame's passes (fixed update, update, late update): the active components that
    // may have that call of their own, kept while nothing changes. One whose call turns out to be
    // the empty one leaves the list, so that a still scene's passes reach only the few that work.
    struct FramePass {
        unsigned without;
        std::vector<Ref<Component>> components;
        uint64_t changes = 0;
    };
    template <class Call>
    void RunPass(FramePass& pass, Call call);
    void DestroyPending();
    void Register(Component& component);

    Platform& platform_;
    uint64_t id_;
    std::unique_ptr<Object> root_;
    std::vector<std::unique_ptr<Camera>> cameras_;
    std::unique_ptr<PointerSystem> pointers_;
    std::unique_ptr<PhysicsSystem> physics_;
    RoutineScheduler routines_;
    TweenSystem tweens_;
    Input input_;
    std::mt19937 random_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::function<void()>> endOfFrame_;
    std::function<bool(KeyInput)> keyHandler_;

    double gameTime_ = 0, realTime_ = 0, physicsDebt_ = 0;
    float timeScale_ = 1;
    int64_t frame_ = 0;
    bool paused_ = false, quit_ = false, releaseUnused_ = false;
    uint64_t changes_ = 1, drawnChanges_ = 0;
    bool tweensBusy_ = false;
    // The active components as the last walk found them, while nothing has changed since: every
    // change to the hierarchy or to what is active marks a change.
    std::shared_ptr<const std::vector<Ref<Component>>> active_;
    uint64_t activeChanges_ = 0;
    FramePass fixedPass_{Component::kNoFixedUpdate, {}}, updatePass_{Component::kNoUpdate, {}},
        latePass_{Component::kNoLateUpdate, {}};
};

}  // namespace wimbly
