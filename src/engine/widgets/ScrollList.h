#pragma once

#include <optional>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

// A scroll view. Its object is the viewport, clipped by a Mask; the content child moves under
// drags, runs on with a decaying speed when let go, stretches past its ends with resistance and
// springs back, and steps with the mouse wheel. The content's extent comes from its children; with
// `stack`, the children are laid one after another (top to bottom, or left to right) `spacing`
// apart. A press on a Button inside that becomes a drag scrolls and clicks nothing.
//
//   <Image id="list" size="1000 1400" color="#00000000">
//     <ScrollList stack="true" spacing="20"/>
//     <Object name="Content"> ...rows... </Object>
//   </Image>
class ScrollList : public Component {
public:
    ScrollList() { TakePointerEvents(kPointerDown | kBeginDrag | kDrag | kEndDrag | kScroll); }

    bool vertical = true;
    bool stack = false;
    float spacing = 0, padding = 0;
    // The speed left after one second of running on.
    float deceleration = 0.135f;
    // Seconds to spring back from past an end.
    float bounceTime = 0.15f;
    // Canvas units a wheel turn moves.
    float wheelStep = 160;

    // How far the content has moved from its start, in the viewport's units; 0 is the top (or
    // left) end, MaxOffset() the other.
    float Offset() const { return offset_; }
    void SetOffset(float offset);
    float MaxOffset() const;
    float ContentLength() const { return contentLength_; }
    float Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }
    Object* Content() const { return content_.Get(); }
    // Lays the content out again now, after rows were added or removed.
    void Rebuild();

    void Bind(Binder& b) override;
    void Awake() override;
    void LateUpdate() override;
    void OnPointer(PointerKind kind, PointerEvent& event) override;

private:
    void Orient();
    float ViewLength() const;
    // A movement on the screen as a movement along the list, in the viewport's units.
    float AlongList(Vec2 screenDelta) const;
    void Apply();

    Ref<Object> content_;
    float offset_ = 0, velocity_ = 0, contentLength_ = 0, bounceSpeed_ = 0;
    bool dragging_ = false;
    std::optional<bool> oriented_;
};

}  // namespace wimbly
