#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;
class nStage3;
struct PointerEvent;

// Switches the colliders of some objects off while any DragEvent object is held, so that a
// dragged piece does not trip the sensors it passes over.
class ColliderController : public Component {
public:
    void Bind(Binder& b) override;
    // Each listed object's box collider, or its circle collider when it has no box.
    void DisableAll();
    void EnableAll();

    std::vector<Ref<Object>> listToDisableCollider;

private:
    void SetAll(bool enabled);
};

// Lets the player move a stage object with a finger, in world units: the object keeps the offset
// from the finger that it had at the press. While it is held its own collider (as `colliderType`
// says) and those of the scene's ColliderController are off, so a sensor under the dropped
// object meets it only after the release.
class DragEvent : public Component {
public:
    enum class ColliderType { None = 0, Box = 1, Circle = 2 };

    DragEvent();
    void Bind(Binder& b) override;
    void Start() override;
    void OnPointer(PointerKind kind, PointerEvent& event) override;

    void Down(Vec2 pointer);
    void Drag(Vec2 pointer);
    void Up();

    Vec3 _screenPoint{0};
    Vec3 _offset{0};
    // The finger has let go. False until the first press ends, so that a sensor waiting for a
    // release ignores a piece nobody has touched.
    bool isUP = false;
    bool BlockDrag = false;
    ColliderType colliderType = ColliderType::None;
    bool _isColliderControllerFound = false;
    Ref<ColliderController> _cc;

private:
    void SetOwnCollider(bool enabled);
    // "None", "Box", "Circle" or their numbers, from the template.
    std::string colliderTypeName_;
};

// The same drag for an object pressed on its collider (the mouse events of physics), switching
// no colliders. Its pictures must let presses through (raycast="false"), since a picture that
// takes the press hides the collider below.
class DragObject : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    Vec3 _screenPoint{0};
    Vec3 _offset{0};
    bool isUP = false;
    bool BlockDrag = false;
    Ref<nStage3> _nStage3;

private:
    // Where the finger pressing this object is, in screen pixels; false when none is.
    bool Pointer(Vec2& screen) const;
};

// A wrong answer for a press released where it began: for a piece that must be dragged, not
// tapped. A move of a single pixel is a drag.
class CheckDrag : public Component {
public:
    CheckDrag();
    void OnPointer(PointerKind kind, PointerEvent& event) override;

    Vec2 _startPos{0};
    Vec2 _endPos{0};
};

}  // namespace wimbly
