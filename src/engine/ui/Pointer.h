#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "platform/Device.h"

namespace wimbly {

class Object;
class World;

// The live state of one finger (the mouse is finger 0), handed to every handler it reaches. One
// press makes one event: its down, drags and up reach the handlers as the same object, which goes
// on showing the finger while it is down. The pointer system routes by finger, never by
// `pointerId`, which is the finger's number at the press and free for a handler to overwrite.
struct PointerEvent : std::enable_shared_from_this<PointerEvent> {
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

    // Shares the event, so that a handler may hold on to it across waits and past its release,
    // reading where the finger is now and telling fingers apart by identity. An event made for
    // a single call (a button's click) has no owner, and is copied.
    std::shared_ptr<PointerEvent> Keep();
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
    // Shared, so that an event a stage keeps outlives its release.
    std::map<int, std::shared_ptr<PointerEvent>> pointers_;
    TextTarget* focus_ = nullptr;
    Ref<Component> focusOwner_;
};

}  // namespace wimbly
