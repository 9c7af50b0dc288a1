#pragma once

#include <memory>

#include "base/Math.h"
#include "engine/World.h"

namespace wimbly {

class Body;
class Collider;
class Object;

// What a ray met first.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{0};
    Vec2 normal{0};
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
    Object* GetObject() const;
};

// Two-dimensional physics in world units: rigid bodies under gravity (0, -9.81), trigger contacts,
// layers, ray casts and point queries.
//
// Colliders attach to the body of their own object: a `Body` component there makes it dynamic or
// kinematic; without one the colliders are static. Whatever its kind, a body follows its object
// when the game moves the object; a dynamic body (or a kinematic one given a velocity) writes its
// simulated place back to the object after each step.
//
// Trigger events go to every component of both objects, disabled components included (so that a
// handler can enable its component in response): enter on the first step on which two colliders
// overlap, stay on every later step, exit when they part or when either collider is disabled
// (with its component or its object; delivered at the start of the next step, before any enter).
// Destruction ends contacts without an exit.
class Physics : public PhysicsSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    // The physics of `world`, or null when it has none or a different kind.
    static Physics* Of(World& world);
    // The physics of `world`, installed first when it has none; null only when it has a
    // different kind.
    static Physics* Ensure(World& world);

    // Picks up the colliders and bodies already enabled in the world.
    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Step(float seconds) override;
    // The object of the enabled collider that contains the point, triggers included. When
    // several do, the one latest in depth-first hierarchy order wins: for objects under one
    // canvas that is the one drawn last.
    Object* HitTest(Vec2 worldPoint) override;
    void Forget(const Component& component) override;

    // The nearest collider along the ray within `distance`, triggers included, from colliders
    // whose object's layer is in `layerMask` (bit n for layer n). A ray that starts inside a
    // collider hits it at distance 0, with the normal facing back along the ray.
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = -1);
    // A collider containing the point, chosen as HitTest chooses; null for none.
    Collider* OverlapPoint(Vec2 point, int layerMask = -1);

    // Whether colliders on these layers touch: solid ones collide and triggers report. All pairs
    // do unless told otherwise. Layers run from 0 to kLayerCount - 1.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // Brings the bodies up to date with their objects without stepping, as queries do.
    void Sync();

    // The inner state, for the sources of the physics folder; opaque elsewhere.
    struct Impl;
    Impl& Internals() { return *impl_; }

private:
    friend class Body;
    friend class Collider;
    void Add(Collider& collider);
    void Remove(const Collider& collider, bool quietly);
    void Add(Body& body);
    void Remove(const Body& body);

    std::unique_ptr<Impl> impl_;
};

std::unique_ptr<PhysicsSystem> MakePhysics(World& world);

}  // namespace wimbly
