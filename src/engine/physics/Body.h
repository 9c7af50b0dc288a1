#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Component.h"

namespace wimbly {

enum class BodyType { Dynamic, Kinematic, Static };

// Makes the colliders of its object one rigid body. A dynamic body falls and collides and moves
// its object; a kinematic one moves only by its velocity or its object's transform and pushes
// dynamic bodies aside; a static one stays where its object is. Velocities are in world units
// (and degrees) per second.
//
// Template attributes: type ("dynamic", "kinematic" or "static"), gravityScale, mass (0 takes it
// from the shapes' areas), fixedRotation.
class Body : public Component {
public:
    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Zero means the shapes' areas at unit density.
    float Mass() const;
    void SetMass(float mass);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // A change of velocity of `impulse` / mass, at the centre of mass.
    void AddImpulse(Vec2 impulse);

    void Bind(Binder& b) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    void Changed();

    BodyType type_ = BodyType::Dynamic;
    std::string typeName_;
    float gravityScale_ = 1, mass_ = 0;
    bool fixedRotation_ = false;
    // Kept for when no simulated body exists yet.
    Vec2 velocity_{0};
    float angularVelocity_ = 0;
};

}  // namespace wimbly
