#pragma once

// The physics system's inner state, shared by the sources of this folder only: it names the
// physics library, which game code never sees.

#include <box2d/box2d.h>

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace wimbly {

struct Physics::Impl : b2ContactFilter {
    struct BodyEntry;

    // What a fixture was built from; a change rebuilds it.
    struct ShapeKey {
        Vec2 axisX{0}, axisY{0};  // the object's axes in the body's frame
        Rect rect;
        Vec2 size{0}, offset{0};
        bool trigger = false;
        int layer = 0;

        bool Matches(const ShapeKey& o) const;
    };

    struct ColliderEntry {
        Collider* collider;
        Ref<Collider> ref;
        uint64_t id;
        BodyEntry* owner;
        b2Fixture* fixture = nullptr;
        ShapeKey key;
        bool built = false;
        int layer = 0;
        bool trigger = false;
    };

    struct BodyEntry {
        Object* object;
        Ref<Object> ref;
        b2Body* body = nullptr;
        Body* rigid = nullptr;
        std::vector<ColliderEntry*> colliders;
        // The object's placement when the body last matched it, to tell the game's moves apart.
        Vec2 syncedOrigin{0};
        float syncedRotation = 0, syncedAngle = 0;
    };

    using Key = std::pair<uint64_t, uint64_t>;
    struct Contact {
        Ref<Collider> a, b;
        bool entered = false;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Key key;
        Ref<Collider> a, b;
    };

    explicit Impl(World& world);
    ~Impl() override;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    BodyEntry* Find(const Object& object) const;
    BodyEntry& Ensure(Object& object);
    void DropIfUnused(BodyEntry& entry);
    void ApplyBody(BodyEntry& entry);
    void ApplyMass(BodyEntry& entry);
    void SyncBody(BodyEntry& entry);
    void Rebuild(BodyEntry& body, ColliderEntry& collider, const ShapeKey& key, const Affine& w);
    void SyncAll();
    void WriteBack(BodyEntry& entry);
    std::vector<Event> FindTriggerEvents();
    void Deliver(const std::vector<Event>& events);
    void Tell(EventKind kind, Collider& to, Collider& other);
    // Enabled colliders containing the point, in no particular order.
    std::vector<ColliderEntry*> At(Vec2 point, int layerMask);
    ColliderEntry* Topmost(const std::vector<ColliderEntry*>& entries) const;
    static ColliderEntry* EntryOf(b2Fixture* fixture) {
        return reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer);
    }
    static int ClampLayer(int layer);
    bool LayersCollide(int a, int b) const { return (masks[a] >> b) & 1u; }

    World& world;
    b2World b2;
    uint32_t masks[kLayerCount];
    uint64_t nextId = 1;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Object*, BodyEntry*> bodyOf;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders;
    // Overlapping pairs that involve a trigger, by the colliders' ids, lower first.
    std::map<Key, Contact> touching;
    // Exits owed for contacts ended by disabling, delivered at the start of the next step.
    std::vector<Event> pendingExits;
    uint64_t syncedChanges = 0;
};

}  // namespace wimbly
