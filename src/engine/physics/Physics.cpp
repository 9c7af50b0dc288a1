/*
 * Mirrors an object tree into a Box2D world and brings the results back. An object with an active
 * Body or collider has one BodyEntry, which owns the b2Body and lists its colliders' entries. Step
 * delivers exits left over from removals, copies object transforms in, simulates, writes moved
 * bodies back and then finds and delivers trigger events. Queries go through Sync first, which
 * copies transforms in only when the world's change counter has moved. Box2D's user data and the
 * lists hold raw pointers to entries, so an entry must leave them all before it is freed.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "engine/physics/PhysicsImpl.h"

namespace wimbly {

namespace {

constexpr float kPi = 3.14159265358979f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: break;
    }
    return b2_staticBody;
}

// The angle of the object's x axis in the world, which the body's frame takes.
float AngleOf(const Affine& w) {
    // A zero x scale leaves no x axis to measure, so the angle comes from the y axis turned back a
    // quarter: y axis (0, 1) gives 0.
    if (w.x.x == 0 && w.x.y == 0) return std::atan2(-w.y.x, w.y.y);
    return std::atan2(w.x.y, w.x.x);
}

float AngleBetween(float a, float b) {
    // Wraps the difference into -pi to pi, so that angles on both sides of the seam count as
    // close: 3.1 and -3.1 give about -0.083, not 6.2.
    return std::remainder(a - b, 2 * kPi);
}

bool Near(Vec2 a, Vec2 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// The depth-first position of an object, for comparing which of two comes later.
std::vector<int> HierarchyPath(const Object& object) {
    std::vector<int> path;
    // The walk goes from the object up, hence the reverse afterwards. The root adds no index, and
    // a child's path extends its parent's, so it compares greater.
    for (const Object* o = &object; o->Parent(); o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Counts a collider as gone as soon as its destruction, or its object's, has begun, even while the
// pointer still resolves.
bool Alive(const Collider* collider) {
    return collider && !collider->IsDestroying() && !collider->GetObject().IsDestroying();
}

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::vector<Physics::Impl::ColliderEntry*>* found;
    bool ReportFixture(b2Fixture* fixture) override {
        // The query reports fixtures whose bounding box meets the area, and those boxes are looser
        // than the shapes, so the point is tested exactly here.
        if (fixture->TestPoint(point)) found->push_back(Physics::Impl::EntryOf(fixture));
        return true;
    }
};

struct Gather : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

}  // namespace

Object* RaycastHit::GetObject() const {
    return collider ? &collider->GetObject() : nullptr;
}

// The inner state.

bool Physics::Impl::ShapeKey::Matches(const ShapeKey& o) const {
    // The axes are recomputed from a turning body every step and wobble in the last bits.
    const float tolerance = 1e-5f * std::max({glm::length(axisX), glm::length(axisY), 1e-12f});
    // Only the axes get a tolerance, relative to their length: axes 100 long may differ by 0.001.
    // An exact test would rebuild the fixtures of a turning body again and again.
    return trigger == o.trigger && layer == o.layer && rect == o.rect && size == o.size &&
           offset == o.offset && Near(axisX, o.axisX, tolerance) && Near(axisY, o.axisY, tolerance);
}

Physics::Impl::Impl(World& world) : world(world), b2(ToB2(kDefaultGravity)) {
    // All bits set: every pair of layers collides until SetLayersCollide clears a bit.
    std::fill(std::begin(masks), std::end(masks), ~0u);
    b2.SetContactFilter(this);
}

Physics::Impl::~Impl() = default;

bool Physics::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers are found by overlap tests of our own, so that they work between any two kinds
    // of body; the library need not track them.
    if (a->IsSensor() || b->IsSensor()) return false;
    return LayersCollide(EntryOf(a)->layer, EntryOf(b)->layer);
}

int Physics::Impl::ClampLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount) return layer;
    log::Warning("physics layer {} is out of range; layer 0 is used", layer);
    return 0;
}

Physics::Impl::BodyEntry* Physics::Impl::Find(const Object& object) const {
    auto it = bodyOf.find(&object);
    return it == bodyOf.end() ? nullptr : it->second;
}

Physics::Impl::BodyEntry& Physics::Impl::Ensure(Object& object) {
    if (BodyEntry* found = Find(object)) return *found;
    auto entry = std::make_unique<BodyEntry>();
    entry->object = &object;
    entry->ref = &object;
    const Affine w = object.LocalToWorld();
    b2BodyDef def;
    // An entry starts static, which is right for colliders without a Body; ApplyBody changes the
    // type when a Body registers.
    def.type = b2_staticBody;
    def.position = ToB2(w.origin);
    def.angle = AngleOf(w);
    def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
    entry->body = b2.CreateBody(&def);
    // Recording the transform the body was made with keeps the next SyncBody from taking it for a
    // move.
    entry->syncedOrigin = w.origin;
    entry->syncedRotation = object.Rotation();
    entry->syncedAngle = def.angle;
    BodyEntry& added = *entry;
    // The raw pointer stays good when the vector grows, because only the owning pointer moves, not
    // the entry.
    bodyOf[&object] = entry.get();
    bodies.push_back(std::move(entry));
    return added;
}

// Frees the entry once neither a Body nor a collider uses it. The reference may be dead
// afterwards, so callers do this last.
void Physics::Impl::DropIfUnused(BodyEntry& entry) {
    if (entry.rigid || !entry.colliders.empty()) return;
    b2.DestroyBody(entry.body);
    bodyOf.erase(entry.object);
    std::erase_if(bodies, [&](const auto& owned) { return owned.get() == &entry; });
}

void Physics::Impl::ApplyBody(BodyEntry& entry) {
    b2Body& body = *entry.body;
    const Body* rigid = entry.rigid;
    const b2BodyType type = rigid ? ToB2(rigid->type_) : b2_staticBody;
    if (body.GetType() != type) body.SetType(type);
    body.SetGravityScale(rigid ? rigid->gravityScale_ : 1.f);
    const bool fixed = rigid && rigid->fixedRotation_;
    if (body.IsFixedRotation() != fixed) body.SetFixedRotation(fixed);
    // Mass comes last because changing the type or the fixed rotation makes the library recompute
    // it from the shapes, which would undo a mass that was set.
    ApplyMass(entry);
}

void Physics::Impl::ApplyMass(BodyEntry& entry) {
    b2Body& body = *entry.body;
    if (body.GetType() != b2_dynamicBody) return;
    // Gives the mass of the shapes at their density of 1. A set mass of 0 stops there.
    body.ResetMassData();
    const float mass = entry.rigid ? entry.rigid->mass_ : 0.f;
    if (mass <= 0) return;
    // The inertia is taken about the body's origin both when read and when set, so plain scaling
    // holds: mass 6 with inertia 10, set to mass 12, gets inertia 20.
    b2MassData data;
    body.GetMassData(&data);
    // The same shapes at another density: the inertia scales with the mass.
    data.I = data.mass > 0 ? data.I * mass / data.mass : 0.f;
    data.mass = mass;
    body.SetMassData(&data);
}

void Physics::Impl::SyncBody(BodyEntry& entry) {
    Object& object = *entry.object;
    b2Body& body = *entry.body;
    const Affine w = object.LocalToWorld();
    const float angle = AngleOf(w);
    // Compared with what the last sync or write-back recorded, not with the body itself, so that
    // rounding in the chain of transforms is not taken for a move. The world angle catches a turn
    // of the parent, the object's own rotation a turn too small for the tolerance.
    const bool moved = w.origin != entry.syncedOrigin ||
                       object.Rotation() != entry.syncedRotation ||
                       std::abs(AngleBetween(angle, entry.syncedAngle)) > 1e-4f;
    if (moved) {
        body.SetTransform(ToB2(w.origin), angle);
        entry.syncedOrigin = w.origin;
        entry.syncedRotation = object.Rotation();
        entry.syncedAngle = angle;
        // Whatever rests against a moved body has to notice it.
        body.SetAwake(body.GetType() != b2_staticBody);
        for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
            edge->other->SetAwake(true);
    }
    // The object's axes in the body's frame: its scale, mirroring and any shear.
    const float c = std::cos(body.GetAngle()), s = std::sin(body.GetAngle());
    // Turns a world vector back by the body's angle. For a body at 90 degrees the axis (0, 2)
    // becomes (2, 0), so the key holds just the scale of 2 and does not change as the body turns.
    const auto unturn = [&](Vec2 v) { return Vec2(c * v.x + s * v.y, -s * v.x + c * v.y); };
    ShapeKey key;
    key.axisX = unturn(w.x);
    key.axisY = unturn(w.y);
    key.rect = object.LocalRect();
    for (ColliderEntry* collider : entry.colliders) {
        key.size = collider->collider->ShapeSize();
        key.offset = collider->collider->Offset();
        key.trigger = collider->collider->IsTrigger();
        key.layer = object.Layer();
        if (!collider->built || !collider->key.Matches(key)) Rebuild(entry, *collider, key, w);
    }
}

void Physics::Impl::Rebuild(BodyEntry& entry, ColliderEntry& collider, const ShapeKey& key,
                            const Affine& w) {
    b2Body& body = *entry.body;
    if (collider.fixture) {
        body.DestroyFixture(collider.fixture);
        collider.fixture = nullptr;
    }
    // Set even when the shape proves too small for a fixture below, so that it is not tried again
    // until its key changes.
    collider.built = true;
    collider.key = key;
    // The key keeps the layer as given and only the entry takes the clamped one. A bad layer
    // therefore still matches its key and warns once per rebuild, not at every sync.
    collider.layer = ClampLayer(key.layer);
    collider.trigger = key.trigger;

    // Takes a point from the object's units to the body's frame. No shift is needed, since the
    // body sits at the object's origin.
    const auto toBody = [&](Vec2 local) { return key.axisX * local.x + key.axisY * local.y; };
    const Vec2 centre = key.rect.Centre() + key.offset;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape* shape = nullptr;
    if (collider.collider->IsCircle()) {
        const float scale = std::max(glm::length(w.x), glm::length(w.y));
        // The size of a circle is its diameter: size 4 under axis scales of 2 and 3 gives radius
        // 6.
        const float radius = key.size.x / 2 * scale;
        // Written as a negation so that a NaN radius is refused too.
        if (!(radius > 1e-6f)) return;
        circle.m_p = ToB2(toBody(centre));
        circle.m_radius = radius;
        shape = &circle;
    } else {
        const Vec2 half = key.size / 2.f;
        // Vectors from the centre to the middle of two sides, in the body's frame.
        const Vec2 ex = key.axisX * half.x, ey = key.axisY * half.y;
        // The library merges corners closer than this, and a box needs four apart.
        const float least = b2_linearSlop;
        if (!(glm::length(ex) * 2 >= least && glm::length(ey) * 2 >= least)) return;
        const Vec2 at = toBody(centre);
        const float skew = std::abs(key.axisX.y) + std::abs(key.axisY.x);
        if (skew <= 1e-6f * (std::abs(key.axisX.x) + std::abs(key.axisY.y))) {
            // Mirroring can make these parts negative; a box is symmetric, so their absolute
            // values describe the same shape.
            polygon.SetAsBox(std::abs(ex.x), std::abs(ey.y), ToB2(at), 0);
        } else {
            const Vec2 area = ex * 2.f, other = ey * 2.f;
            // The cross product is the parallelogram's area. Sides that shear has made nearly
            // parallel, such as (2, 0) and (1, 0), give about 0 and cannot form a polygon.
            if (std::abs(area.x * other.y - area.y * other.x) < least * least) return;
            // Mirroring may reverse the winding of these corners; Set builds the convex hull
            // itself, so their order does not matter.
            const b2Vec2 corners[4] = {ToB2(at - ex - ey), ToB2(at + ex - ey), ToB2(at + ex + ey),
                                       ToB2(at - ex + ey)};
            polygon.Set(corners, 4);
        }
        // Triggers report exact overlaps; solid shapes keep the library's thin skin.
        if (key.trigger) polygon.m_radius = 0;
        shape = &polygon;
    }
    b2FixtureDef def;
    def.shape = shape;
    def.density = 1;
    def.friction = 0.3f;
    def.isSensor = key.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.fixture = body.CreateFixture(&def);
    // Adding a fixture makes the library recompute the mass from the shapes, so a set mass has to
    // be put back.
    ApplyMass(entry);
}

void Physics::Impl::SyncAll() {
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    syncedChanges = world.Changes();
}

void Physics::Impl::WriteBack(BodyEntry& entry) {
    b2Body& body = *entry.body;
    if (body.GetType() == b2_staticBody || !body.IsAwake()) return;
    const Vec2 position = FromB2(body.GetPosition());
    const float angle = body.GetAngle();
    if (position == entry.syncedOrigin && angle == entry.syncedAngle) return;
    Object& object = *entry.object;
    object.SetWorldPosition(position);
    // Only the difference is added, so the object's local rotation keeps its relation to its
    // parent. A turn of 10 degrees becomes -10 under a mirrored parent.
    if (angle != entry.syncedAngle) {
        // A mirrored parent turns its children the other way.
        const Object* parent = object.Parent();
        const float sense = parent && parent->LocalToWorld().Determinant() < 0 ? -1.f : 1.f;
        const float turn = AngleBetween(angle, entry.syncedAngle) * 180 / kPi;
        object.SetRotation(object.Rotation() + sense * turn);
    }
    const Affine w = object.LocalToWorld();
    // Read back from the object rather than taken from the body, so that the next SyncBody
    // compares like with like and does not see this write as a move.
    entry.syncedOrigin = w.origin;
    entry.syncedRotation = object.Rotation();
    entry.syncedAngle = angle;
}

// Compares the pairs that overlap now with those in `touching`, replaces `touching` with the new
// set and returns the differences as events. Only triggers search, so two solid colliders never
// form a pair.
std::vector<Physics::Impl::Event> Physics::Impl::FindTriggerEvents() {
    struct Found {
        Key key;
        ColliderEntry *first, *second;
        bool operator<(const Found& o) const { return key < o.key; }
    };
    std::vector<Found> now;
    Gather gather;
    for (const auto& body : bodies) {
        for (ColliderEntry* self : body->colliders) {
            if (!self->fixture || !self->trigger) continue;
            gather.found.clear();
            b2.QueryAABB(&gather, self->fixture->GetAABB(0));
            for (b2Fixture* fixture : gather.found) {
                ColliderEntry* other = EntryOf(fixture);
                // Colliders on the same object share an owner and do not trigger each other.
                if (other->owner == self->owner || !LayersCollide(self->layer, other->layer))
                    continue;
                if (!b2TestOverlap(self->fixture->GetShape(), 0, fixture->GetShape(), 0,
                                   self->fixture->GetBody()->GetTransform(),
                                   fixture->GetBody()->GetTransform()))
                    continue;
                // The lower id goes first, so a pair has one key whichever side finds it: ids 7
                // and 3 give {3, 7}.
                if (self->id < other->id)
                    now.push_back({{self->id, other->id}, self, other});
                else
                    now.push_back({{other->id, self->id}, other, self});
            }
        }
    }
    // Two triggers find each other and enter the pair twice; sorting brings the copies together
    // for removal and gives the order the walk below needs.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(),
                          [](const Found& a, const Found& b) { return a.key == b.key; }),
              now.end());

    // Walk the old and new pairs together, both sorted by key.
    std::vector<Event> exits, enters, stays;
    std::map<Key, Contact> next;
    auto previous = touching.begin();
    const auto ended = [&] {
        // A pair whose Enter never reached its colliders ends without an Exit.
        if (previous->second.entered)
            exits.push_back(
                {EventKind::Exit, previous->first, previous->second.a, previous->second.b});
        ++previous;
    };
    // With {1,2} and {1,4} touching before and {1,4} and {2,3} now, {1,2} exits, {1,4} stays and
    // {2,3} enters.
    for (const Found& found : now) {
        while (previous != touching.end() && previous->first < found.key) ended();
        if (previous != touching.end() && previous->first == found.key) {
            next.emplace(found.key, previous->second);
            if (previous->second.entered)
                stays.push_back(
                    {EventKind::Stay, found.key, previous->second.a, previous->second.b});
            ++previous;
        } else {
            // Not yet entered: Deliver sets the flag when it really tells the colliders.
            Contact contact{found.first->ref, found.second->ref, false};
            next.emplace(found.key, contact);
            enters.push_back({EventKind::Enter, found.key, contact.a, contact.b});
        }
    }
    while (previous != touching.end()) ended();
    touching = std::move(next);
    // Exits come before enters and enters before stays, each group in key order.
    exits.insert(exits.end(), enters.begin(), enters.end());
    exits.insert(exits.end(), stays.begin(), stays.end());
    return exits;
}

void Physics::Impl::Deliver(const std::vector<Event>& events) {
    // Handlers may disable, enable or destroy anything: every event is checked as it comes.
    for (const Event& event : events) {
        if (!Alive(event.a.Get()) || !Alive(event.b.Get())) continue;
        if (event.kind != EventKind::Exit) {
            // An earlier handler may have disabled a collider, which removes its pairs from
            // `touching`; their events are then stale. Exits are not looked up, as their pairs
            // have already left it.
            auto it = touching.find(event.key);
            if (it == touching.end()) continue;
            // Set before the call, so that a handler which disables one of the two still causes an
            // Exit.
            if (event.kind == EventKind::Enter) it->second.entered = true;
        }
        Tell(event.kind, *event.a, *event.b);
        if (Alive(event.a.Get()) && Alive(event.b.Get())) Tell(event.kind, *event.b, *event.a);
    }
}

void Physics::Impl::Tell(EventKind kind, Collider& to, Collider& other) {
    Ref<Collider> about = &other;
    for (const Ref<Component>& handle : to.GetObject().ComponentHandles()) {
        Component* component = handle.Get();
        // Any handler may destroy the next component or the other collider, so both are checked
        // again before each call.
        if (!component || component->IsDestroying() || !Alive(about.Get())) continue;
        switch (kind) {
            case EventKind::Enter: component->OnTriggerEnter(other); break;
            case EventKind::Stay: component->OnTriggerStay(other); break;
            case EventKind::Exit: component->OnTriggerExit(other); break;
        }
    }
}

std::vector<Physics::Impl::ColliderEntry*> Physics::Impl::At(Vec2 point, int layerMask) {
    std::vector<ColliderEntry*> found;
    PointQuery query;
    query.point = ToB2(point);
    query.found = &found;
    b2AABB box;
    // The query takes a box, so the point gets a tiny one; PointQuery then tests the point itself.
    box.lowerBound = ToB2(point - Vec2(1e-4f));
    box.upperBound = ToB2(point + Vec2(1e-4f));
    b2.QueryAABB(&query, box);
    // Bit n of the mask admits layer n: mask 5 keeps layers 0 and 2, and -1 keeps all.
    std::erase_if(
        found, [&](ColliderEntry* entry) { return !((uint32_t(layerMask) >> entry->layer) & 1u); });
    return found;
}

Physics::Impl::ColliderEntry* Physics::Impl::Topmost(
    const std::vector<ColliderEntry*>& entries) const {
    ColliderEntry* best = nullptr;
    std::vector<int> bestPath;
    for (ColliderEntry* entry : entries) {
        std::vector<int> path = HierarchyPath(entry->collider->GetObject());
        // Later siblings and children draw over earlier ones; a tie goes to the later collider.
        if (!best || path >= bestPath) {
            best = entry;
            bestPath = std::move(path);
        }
    }
    return best;
}

// The system.

Physics* Physics::Of(World& world) {
    // Null when the world has no physics or runs another kind.
    return dynamic_cast<Physics*>(world.Physics());
}

Physics* Physics::Ensure(World& world) {
    // Creates a system only where there is none, so one of another kind stays in place and the
    // result is then null.
    if (!world.Physics()) world.SetPhysics(MakePhysics(world));
    return Of(world);
}

std::unique_ptr<PhysicsSystem> MakePhysics(World& world) {
    return std::make_unique<Physics>(world);
}

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {
    // Picks up components that were enabled before this system existed. The one whose OnEnable
    // caused the creation may be among them and is then added again, which is why both Add methods
    // ignore what is already registered.
    std::vector<Body*> rigid;
    world.Root().GetAllInChildren(rigid);
    for (Body* body : rigid) {
        if (body->IsActiveAndEnabled()) Add(*body);
    }
    std::vector<Collider*> shapes;
    world.Root().GetAllInChildren(shapes);
    for (Collider* collider : shapes) {
        if (collider->IsActiveAndEnabled()) Add(*collider);
    }
}

Physics::~Physics() = default;

void Physics::Add(Collider& collider) {
    Impl& impl = *impl_;
    if (impl.colliders.count(&collider)) return;
    // Box2D cannot create bodies or fixtures during its own step. Trigger handlers run outside
    // that step, so they may enable colliders.
    if (impl.b2.IsLocked()) {
        log::Error("a collider was enabled while physics was stepping");
        return;
    }
    Impl::BodyEntry& body = impl.Ensure(collider.GetObject());
    auto entry = std::make_unique<Impl::ColliderEntry>();
    entry->collider = &collider;
    entry->ref = &collider;
    entry->id = impl.nextId++;
    entry->owner = &body;
    body.colliders.push_back(entry.get());
    impl.colliders[&collider] = std::move(entry);
    // Builds the fixture at once, so that queries find the collider before the next step.
    impl.SyncBody(body);
}

// Takes the collider out of its pairs, its body and the maps. Unless `quietly` is set, each pair
// already entered queues an Exit for the start of the next Step.
void Physics::Remove(const Collider& collider, bool quietly) {
    Impl& impl = *impl_;
    if (quietly) {
        std::erase_if(impl.pendingExits, [&](const Impl::Event& event) {
            return event.a.Get() == &collider || event.b.Get() == &collider;
        });
    }
    auto it = impl.colliders.find(&collider);
    if (it == impl.colliders.end()) return;
    Impl::ColliderEntry& entry = *it->second;
    const uint64_t id = entry.id;
    for (auto pair = impl.touching.begin(); pair != impl.touching.end();) {
        if (pair->first.first != id && pair->first.second != id) {
            ++pair;
            continue;
        }
        if (!quietly && pair->second.entered)
            impl.pendingExits.push_back(
                {Impl::EventKind::Exit, pair->first, pair->second.a, pair->second.b});
        pair = impl.touching.erase(pair);
    }
    Impl::BodyEntry& body = *entry.owner;
    if (entry.fixture) {
        body.body->DestroyFixture(entry.fixture);
        // Destroying a fixture also resets the mass to that of the remaining shapes.
        impl.ApplyMass(body);
    }
    // The order matters: the pointer leaves the body's list while the entry still lives, erasing
    // the map's element frees it, and only then can the body prove unused.
    std::erase(body.colliders, &entry);
    impl.colliders.erase(it);
    impl.DropIfUnused(body);
}

void Physics::Add(Body& rigid) {
    Impl::BodyEntry& body = impl_->Ensure(rigid.GetObject());
    if (body.rigid == &rigid) return;
    body.rigid = &rigid;
    impl_->ApplyBody(body);
    // Velocities follow ApplyBody because the library ignores them on a static body, which a new
    // entry still is before it.
    body.body->SetLinearVelocity(ToB2(rigid.velocity_));
    body.body->SetAngularVelocity(rigid.angularVelocity_ * kPi / 180);
    body.body->SetAwake(true);
}

void Physics::Remove(const Body& rigid) {
    Impl::BodyEntry* body = impl_->Find(rigid.GetObject());
    if (!body || body->rigid != &rigid) return;
    // Without a Body the entry turns static; it stays for any colliders left on the object.
    body->rigid = nullptr;
    impl_->ApplyBody(*body);
    impl_->DropIfUnused(*body);
}

void Physics::Step(float seconds) {
    Impl& impl = *impl_;
    // Moved out first, since handlers may disable more colliders; those exits then collect for the
    // next step.
    auto exits = std::move(impl.pendingExits);
    impl.pendingExits.clear();
    impl.Deliver(exits);

    impl.SyncAll();
    // 8 velocity iterations and 3 position iterations.
    impl.b2.Step(seconds, 8, 3);
    for (size_t i = 0; i < impl.bodies.size(); ++i) impl.WriteBack(*impl.bodies[i]);
    // Taken after the write-back, so that the system's own moves do not make the next query sync
    // again.
    impl.syncedChanges = impl.world.Changes();
    impl.Deliver(impl.FindTriggerEvents());
}

void Physics::Sync() {
    if (impl_->syncedChanges != impl_->world.Changes()) impl_->SyncAll();
}

Object* Physics::HitTest(Vec2 worldPoint) {
    Collider* collider = OverlapPoint(worldPoint);
    return collider ? &collider->GetObject() : nullptr;
}

Collider* Physics::OverlapPoint(Vec2 point, int layerMask) {
    Sync();
    Impl::ColliderEntry* entry = impl_->Topmost(impl_->At(point, layerMask));
    return entry ? entry->collider : nullptr;
}

void Physics::Forget(const Component& component) {
    if (auto* collider = dynamic_cast<const Collider*>(&component)) Remove(*collider, true);
    if (auto* rigid = dynamic_cast<const Body*>(&component)) Remove(*rigid);
}

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit hit;
    const float length = glm::length(direction);
    // The negated tests also turn away NaN; the result is a hit without a collider.
    if (!(length > 1e-9f) || !(distance > 0)) return hit;
    const Vec2 along = direction / length;
    Sync();
    // Box2D's ray cast does not report a shape that contains the start, so that case is answered
    // here, with a normal facing back along the ray.
    if (Impl::ColliderEntry* inside = impl_->Topmost(impl_->At(origin, layerMask))) {
        hit.collider = inside->collider;
        hit.point = origin;
        hit.normal = -along;
        return hit;
    }
    // An infinite distance would give an end point that is not a number.
    distance = std::min(distance, 1e6f);
    struct Nearest : b2RayCastCallback {
        int mask = -1;
        Impl::ColliderEntry* entry = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n,
                            float f) override {
            Impl::ColliderEntry* found = Impl::EntryOf(fixture);
            // -1 makes the cast go on as if this fixture were not there.
            if (!((uint32_t(mask) >> found->layer) & 1u)) return -1;
            entry = found;
            point = p;
            normal = n;
            fraction = f;
            // Returning the fraction cuts the ray off at this hit. Later reports can only be
            // nearer, so the last one stored is the nearest.
            return f;
        }
    } nearest;
    nearest.mask = layerMask;
    impl_->b2.RayCast(&nearest, ToB2(origin), ToB2(origin + along * distance));
    if (!nearest.entry) return hit;
    hit.collider = nearest.entry->collider;
    hit.point = FromB2(nearest.point);
    hit.normal = FromB2(nearest.normal);
    // The fraction is of the capped distance: 0.25 of 8 gives 2.
    hit.distance = nearest.fraction * distance;
    return hit;
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::Warning("no physics layers {} and {}", a, b);
        return;
    }
    // Both layers' masks change together, so LayersCollide gives the same answer in either order.
    uint32_t* masks = impl_->masks;
    if (collide) {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    } else {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    }
    // The library keeps its verdict on existing contacts until asked to filter them again. Trigger
    // pairs need no such call, as each search reads the masks anew.
    for (const auto& [collider, entry] : impl_->colliders) {
        if (entry->fixture) entry->fixture->Refilter();
    }
}

bool Physics::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return impl_->LayersCollide(a, b);
}

Vec2 Physics::Gravity() const {
    return FromB2(impl_->b2.GetGravity());
}
void Physics::SetGravity(Vec2 gravity) {
    impl_->b2.SetGravity(ToB2(gravity));
    // Resting bodies would otherwise sleep through a tilt.
    for (b2Body* body = impl_->b2.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    }
}

}  // namespace wimbly
