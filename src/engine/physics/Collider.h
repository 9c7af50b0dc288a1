#pragma once

#include "base/Math.h"
#include "engine/Component.h"

namespace wimbly {

class Body;

// A shape that takes part in physics while its component is enabled and its object active. The
// shape is given in the object's own units (canvas units under a canvas) and placed in the world
// by the object's world transform, scale included; it is centred on the centre of the object's
// rectangle, moved by `offset`.
class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // The body of this object, or null when the collider is static.
    Body* AttachedBody() const;

    void Bind(Binder& b) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape's size in the object's units, its zero parts taken from the object's rectangle.
    virtual Vec2 ShapeSize() const = 0;
    virtual bool IsCircle() const = 0;

protected:
    Collider() = default;

private:
    bool isTrigger_ = false;
    Vec2 offset_{0};
};

// A rectangle; a size of zero on an axis takes the object's rectangle on that axis.
class BoxCollider : public Collider {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    void Bind(Binder& b) override;
    Vec2 ShapeSize() const override;
    bool IsCircle() const override { return false; }

private:
    Vec2 size_{0};
};

// A disc; a radius of zero takes half the object's rectangle width. Under an unequal scale the
// larger one sets the radius.
class CircleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    // The radius in the object's units.
    float ShapeRadius() const;

    void Bind(Binder& b) override;
    Vec2 ShapeSize() const override { return Vec2(2 * ShapeRadius()); }
    bool IsCircle() const override { return true; }

private:
    float radius_ = 0;
};

}  // namespace wimbly
