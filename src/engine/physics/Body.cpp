/*
 * Holds the settings and the last known motion of one rigid body, and passes them to the simulated
 * body while there is one. Binding fills the fields, Awake turns the type's name into the enum,
 * and OnEnable registers with the world's physics, which applies what is stored. Setters store
 * first and then push the value on, so a change made without a simulated body waits for the next
 * registration. The getters for mass and velocity prefer the simulated value and fall back to the
 * fields.
 */
#include "engine/physics/Body.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/PhysicsImpl.h"

namespace wimbly {

WIMBLY_COMPONENT(Body);

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

// The simulated body, when this component takes part in physics.
b2Body* Simulated(const Body& body) {
    if (!body.IsActiveAndEnabled()) return nullptr;
    Physics* physics = Physics::Of(body.GetWorld());
    if (!physics) return nullptr;
    Physics::Impl::BodyEntry* entry = physics->Internals().Find(body.GetObject());
    // An object has a single entry, which its colliders alone may have created. The b2Body counts
    // as ours only while the entry names this very component.
    return entry && entry->rigid == &body ? entry->body : nullptr;
}

}  // namespace

void Body::Bind(Binder& b) {
    b.Optional("type", typeName_);
    b.Field("gravityScale", gravityScale_);
    b.Field("mass", mass_);
    b.Field("fixedRotation", fixedRotation_);
}

void Body::Awake() {
    // No name keeps the type held so far: Dynamic, or whatever SetType chose before.
    if (typeName_.empty()) return;
    if (typeName_ == "dynamic") {
        type_ = BodyType::Dynamic;
    } else if (typeName_ == "kinematic") {
        type_ = BodyType::Kinematic;
    } else if (typeName_ == "static") {
        type_ = BodyType::Static;
    } else {
        log::Warning("{}: unknown body type {}", GetObject().Path(), typeName_);
    }
}

void Body::OnEnable() {
    if (Physics* physics = Physics::Ensure(GetWorld())) physics->Add(*this);
}

void Body::OnDisable() {
    // Keep the motion for when the body comes back.
    if (b2Body* body = Simulated(*this)) {
        velocity_ = Vec2(body->GetLinearVelocity().x, body->GetLinearVelocity().y);
        angularVelocity_ = body->GetAngularVelocity() * kDegreesPerRadian;
    }
    // The velocities have to be read before this: Remove turns the body static, which zeroes them,
    // or destroys it.
    if (Physics* physics = Physics::Of(GetWorld())) physics->Remove(*this);
}

void Body::OnDestroy() {
    if (Physics* physics = Physics::Of(GetWorld())) physics->Remove(*this);
}

void Body::Changed() {
    if (!IsActiveAndEnabled()) return;
    Physics* physics = Physics::Of(GetWorld());
    if (!physics) return;
    if (Physics::Impl::BodyEntry* entry = physics->Internals().Find(GetObject());
        entry && entry->rigid == this)
        physics->Internals().ApplyBody(*entry);
}

void Body::SetType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    Changed();
}

void Body::SetGravityScale(float scale) {
    gravityScale_ = scale;
    Changed();
}

float Body::Mass() const {
    if (b2Body* body = Simulated(*this)) return body->GetMass();
    return mass_;
}

void Body::SetMass(float mass) {
    // A negative mass becomes 0, which leaves the mass to the shapes.
    mass_ = std::max(mass, 0.f);
    Changed();
}

void Body::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    Changed();
}

Vec2 Body::Velocity() const {
    if (b2Body* body = Simulated(*this))
        return Vec2(body->GetLinearVelocity().x, body->GetLinearVelocity().y);
    return velocity_;
}

void Body::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (b2Body* body = Simulated(*this)) {
        body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        body->SetAwake(true);
    }
}

float Body::AngularVelocity() const {
    if (b2Body* body = Simulated(*this)) return body->GetAngularVelocity() * kDegreesPerRadian;
    return angularVelocity_;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = Simulated(*this)) {
        body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
        body->SetAwake(true);
    }
}

void Body::AddImpulse(Vec2 impulse) {
    if (b2Body* body = Simulated(*this)) {
        body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    } else if (mass_ > 0) {
        // With no simulated body the change goes into the stored velocity: an impulse of (6, 0) at
        // mass 2 adds (3, 0). At mass 0 there are no shapes to ask, so nothing is added.
        velocity_ += impulse / mass_;
    }
}

}  // namespace wimbly
