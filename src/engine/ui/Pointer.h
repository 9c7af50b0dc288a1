#pragma once

#include <map>
#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "platform/Device.h"

namespace wimbly {

class Object;
class World;

// The live state of one finger (the mouse is finger 0), handed to every handler it reaches.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0}, pressPosition{0};
    Vec2 delta{0};         // movement since the last drag event, screen pixels
    Ref<Object> pressed;   // took the press, and will get the release
    Ref<Object> hovered;   // lies under the finger now
    Ref<Object> dragged;   // takes the drags, known from the press on
    Ref<Object> pressHit;  // what the finger first landed on
    bool dragging = false, eligibleForClick = false, moved = false;
    Ref<Object> mouseTarget;  // a collider pressed where no interface lay
    Vec2 lastDragPosition{0};
    float scroll = 0;  // wheel turns, positive away from the user
};

// Something that takes typed text while it has the focus.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void OnTextTyped(const std::string& text) = 0;
    virtual void OnKeyTyped(KeyInput key) = 0;
};

// Turns touches into pointer events. A press goes to the nearest object, from the one hit up
// through its parents, that takes presses; its release goes to the same object even when
// something else has come between. Drags reach the object once a frame at most.
class PointerSystem {
public:
    static constexpr float kDragThreshold = 8;  // screen pixels before a press becomes a drag

    explicit PointerSystem(World& world) : world_(world) {}

    void Down(int finger, Vec2 position);
    void Move(int finger, Vec2 position);
    void Up(int finger, Vec2 position, bool cancelled);
    void Key(KeyInput key);
    void Text(const std::string& text);
    // Turns of a mouse wheel go to the nearest object under the point that takes kScroll.
    void Wheel(Vec2 position, float turns);
    // After the frame's input: deliver the drags.
    void EndInput();
    void EndFrame() {}

    // The object a finger would land on at a screen point, and the first handler of `kinds`
    // above it.
    Object* Raycast(Vec2 screen);
    static Object* HandlerFor(Object* hit, unsigned kinds);
    const PointerEvent* Find(int finger) const;
    // The finger holding a press on this collider's object, for its mouse handlers.
    const PointerEvent* FindPressing(const Object& mouseTarget) const;
    bool AnyPressed() const { return !pointers_.empty(); }

    // The focus goes when a press lands outside the owner's object.
    void SetFocus(TextTarget* target, Ref<Component> owner);
    TextTarget* Focus() const { return focusOwner_ ? focus_ : nullptr; }

private:
    void DeliverDrag(PointerEvent& event);
    void Send(Object* target, PointerKind kind, PointerEvent& event);

    World& world_;
    std::map<int, PointerEvent> pointers_;
    TextTarget* focus_ = nullptr;
    Ref<Component> focusOwner_;
};

}  // namespace wimbly
