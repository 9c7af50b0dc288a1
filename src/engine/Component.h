#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace wimbly {

class Binder;
class Collider;
class Object;
class World;
struct PointerEvent;

// Which pointer events a component takes. An event goes to the nearest object, from the one under
// the pointer up through its parents, that has a component taking it.
enum PointerKind : unsigned {
    kPointerDown = 1 << 0,
    kPointerUp = 1 << 1,
    kPointerClick = 1 << 2,
    kBeginDrag = 1 << 3,
    kDrag = 1 << 4,
    kEndDrag = 1 << 5,
    kDrop = 1 << 6,
    kPointerEnter = 1 << 7,
    kPointerExit = 1 << 8,
    kScroll = 1 << 9,  // a mouse wheel over it; PointerEvent::scroll says how far
};

// Behaviour attached to an object. The world calls the virtual steps: Awake when the component
// first becomes active, OnEnable and OnDisable as it becomes active and inactive, Start before
// its first Update, then Update every frame, FixedUpdate every physics step, and OnDestroy at the
// end of the frame in which it or its object was destroyed.
class Component : public Lifetime {
public:
    virtual ~Component() = default;

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Declares the fields and handlers that a template may set and call.
    virtual void Bind(Binder&) {}
    // Bind, then the fields and handlers declared where they stand (WIMBLY_FIELD and
    // WIMBLY_HANDLER in engine/Binder.h), in the order of their declaration.
    void BindAll(Binder& b);
    // For those declarations: `declaration` binds one field or handler.
    void AddDeclaration(std::function<void(Binder&)> declaration) {
        declarations_.push_back(std::move(declaration));
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The frame's calls. These empty ones note that the component has none of its own, and the
    // world then stops calling it, so an override never calls them.
    virtual void Update() { noFrameCalls_ |= kNoUpdate; }
    virtual void LateUpdate() { noFrameCalls_ |= kNoLateUpdate; }
    virtual void FixedUpdate() { noFrameCalls_ |= kNoFixedUpdate; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    unsigned PointerEvents() const { return pointerEvents_; }
    virtual void OnPointer(PointerKind, PointerEvent&) {}

    // Physics contacts of a trigger collider on this object (or of one it touches).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A press, drag and release of the mouse or a finger on a collider of this object.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Timed routines, known by their member function, with arguments copied into the routine.
    // Several copies may run side by side; a stop ends them all.
    template <class C, class... Params, class... Args>
    requires RoutineParameters<Params...>
    void StartRoutine(Routine (C::*function)(Params...), Args&&... args) {
        auto* self = static_cast<C*>(this);
        StartRoutineTask(RoutineKey::Of(this, function),
                         (self->*function)(std::forward<Args>(args)...));
    }
    template <class C, class... Params>
    void StopRoutine(Routine (C::*function)(Params...)) {
        StopRoutineTask(RoutineKey::Of(this, function));
    }
    // Stops any running copy first, so that one at most runs.
    template <class C, class... Params, class... Args>
    requires RoutineParameters<Params...>
    void RestartRoutine(Routine (C::*function)(Params...), Args&&... args) {
        StopRoutine(function);
        StartRoutine(function, std::forward<Args>(args)...);
    }
    template <class C, class... Params>
    bool IsRoutineRunning(Routine (C::*function)(Params...)) const {
        return IsRoutineTaskRunning(RoutineKey::Of(this, function));
    }
    void StopAllRoutines();

    // Calls `action` after `seconds` of game time, unless this component is gone by then.
    void Delay(float seconds, std::function<void()> action);

protected:
    Component() = default;
    bool IsAttached() const { return object_ != nullptr; }
    void TakePointerEvents(unsigned kinds) { pointerEvents_ |= kinds; }

private:
    friend class Object;
    friend class World;
    void StartRoutineTask(RoutineKey key, Routine routine);
    void StopRoutineTask(RoutineKey key);
    bool IsRoutineTaskRunning(RoutineKey key) const;

    Object* object_ = nullptr;
    bool enabled_ = true, awoken_ = false, started_ = false, destroying_ = false;
    bool enabledCalled_ = false;
    unsigned pointerEvents_ = 0;
    static constexpr unsigned kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    unsigned noFrameCalls_ = 0;  // which of the frame's calls are the empty ones above
    std::vector<std::function<void(Binder&)>> declarations_;
};

}  // namespace wimbly
