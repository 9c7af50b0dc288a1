#include "engine/widgets/ScrollList.h"

#include <cmath>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace wimbly {

namespace {

// Setting anchors marks the frame changed even when they stay, and the list lays out every frame.
void KeepAnchors(Object& object, Vec2 min, Vec2 max) {
    if (object.AnchorMin() != min || object.AnchorMax() != max) object.SetAnchors(min, max);
}

}  // namespace

void ScrollList::Bind(Binder& b) {
    b.Optional("content", content_);
    b.Field("vertical", vertical);
    b.Field("stack", stack);
    b.Field("spacing", spacing);
    b.Field("padding", padding);
    b.Field("deceleration", deceleration);
    b.Field("bounceTime", bounceTime);
    b.Field("wheelStep", wheelStep);
}

void ScrollList::Awake() {
    Object& view = GetObject();
    if (!view.Get<Mask>()) view.Add<Mask>();
    if (!content_) content_ = view.Child(0);
    Rebuild();
}

float ScrollList::ViewLength() const {
    const Vec2 size = GetObject().Size();
    return vertical ? size.y : size.x;
}

float ScrollList::MaxOffset() const {
    return std::max(0.f, contentLength_ - ViewLength());
}

void ScrollList::Orient() {
    Object* content = content_.Get();
    if (!content || oriented_ == vertical) return;
    oriented_ = vertical;
    // The content hangs from the top (or left) edge and spans the other way. Done here rather
    // than on waking, so that code may set `vertical` after adding the list.
    if (vertical) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, content->SizeDelta().y});
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({content->SizeDelta().x, 0});
    }
    content->SetAnchoredPosition(Vec2(0));
}

void ScrollList::Rebuild() {
    Orient();
    Object* content = content_.Get();
    if (!content) return;
    float length = padding;
    if (stack) {
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            Object* row = content->Child(i);
            if (!row->ActiveSelf() || row->IsDestroying()) continue;
            const Vec2 size = row->Size();
            // Each row's own top (or left) edge goes at the running length.
            if (vertical) {
                KeepAnchors(*row, {row->AnchorMin().x, 1}, {row->AnchorMax().x, 1});
                row->SetAnchoredPosition(
                    {row->AnchoredPosition().x, -length - (1 - row->Pivot().y) * size.y});
            } else {
                KeepAnchors(*row, {0, row->AnchorMin().y}, {0, row->AnchorMax().y});
                row->SetAnchoredPosition(
                    {length + row->Pivot().x * size.x, row->AnchoredPosition().y});
            }
            length += (vertical ? size.y : size.x) + spacing;
        }
        if (length > padding) length -= spacing;
    } else {
        // The far edge of the farthest child, measured from the content's own edge.
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            Object* row = content->Child(i);
            if (!row->ActiveSelf() || row->IsDestroying()) continue;
            const Rect bounds = row->LocalToParent().Bounds(row->LocalRect());
            length = std::max(length, vertical ? -bounds.min.y : bounds.max.x);
        }
    }
    length += padding;
    contentLength_ = length;
    const Vec2 size = content->SizeDelta();
    content->SetSizeDelta(vertical ? Vec2(size.x, length) : Vec2(length, size.y));
}

float ScrollList::AlongList(Vec2 screenDelta) const {
    // The viewport's units on the screen: its transform to the world, then its camera's.
    const Object& view = GetObject();
    const Canvas* canvas = view.GetInParent<Canvas>();
    const Camera* camera =
        canvas && canvas->GetCamera() ? canvas->GetCamera() : &GetWorld().MainCamera();
    const Affine world = view.LocalToWorld();
    const float k = camera->PixelsPerUnit();
    const Affine toScreen{world.x * k, world.y * k, Vec2(0)};
    const Vec2 local = toScreen.Inverse().Direction(screenDelta);
    return vertical ? local.y : -local.x;
}

void ScrollList::SetOffset(float offset) {
    offset_ = offset;
    velocity_ = 0;
    Apply();
}

void ScrollList::Apply() {
    if (Object* content = content_.Get()) {
        content->SetAnchoredPosition(vertical ? Vec2(content->AnchoredPosition().x, offset_)
                                              : Vec2(-offset_, content->AnchoredPosition().y));
    }
}

void ScrollList::OnPointer(PointerKind kind, PointerEvent& event) {
    switch (kind) {
        case kPointerDown:
            // A finger on a running list stops it.
            velocity_ = 0;
            break;
        case kBeginDrag:
            dragging_ = true;
            velocity_ = 0;
            break;
        case kDrag: {
            float step = AlongList(event.delta);
            // Past an end the content follows the finger less and less.
            const float over = offset_ < 0 ? -offset_ : std::max(0.f, offset_ - MaxOffset());
            if (over > 0 && ((offset_ < 0 && step < 0) || (offset_ > MaxOffset() && step > 0)))
                step *= 1 / (1 + over / (0.2f * ViewLength() + 1));
            offset_ += step;
            const float dt = float(World::kFrameSeconds);
            // Smoothed, so that one uneven frame does not throw the list.
            velocity_ = 0.5f * velocity_ + 0.5f * (step / dt);
            Apply();
            break;
        }
        case kEndDrag: dragging_ = false; break;
        case kScroll:
            velocity_ = 0;
            offset_ = std::clamp(offset_ - event.scroll * wheelStep, 0.f, MaxOffset());
            Apply();
            break;
        default: break;
    }
}

void ScrollList::LateUpdate() {
    Rebuild();
    const float dt = GetWorld().DeltaTime();
    if (dragging_ || dt <= 0) return;
    const float before = offset_;
    const float end = std::clamp(offset_, 0.f, MaxOffset());
    if (offset_ != end) {
        // Spring back to the end, critically damped, without the run-on.
        velocity_ = 0;
        const float omega = 2 / std::max(bounceTime, 0.01f);
        const float x = offset_ - end;
        const float e = std::exp(-omega * dt);
        const float next = (x + (bounceSpeed_ + omega * x) * dt) * e;
        bounceSpeed_ = (bounceSpeed_ - omega * (bounceSpeed_ + omega * x) * dt) * e;
        offset_ = std::abs(next) < 0.5f ? end : end + next;
        if (offset_ == end) bounceSpeed_ = 0;
    } else if (velocity_ != 0) {
        bounceSpeed_ = 0;
        velocity_ *= std::pow(deceleration, dt);
        if (std::abs(velocity_) < 1) velocity_ = 0;
        offset_ += velocity_ * dt;
        // Running past an end turns into the bounce.
        if (offset_ < 0 || offset_ > MaxOffset()) {
            bounceSpeed_ = velocity_ * 0.5f;
            velocity_ = 0;
        }
    }
    if (offset_ != before) Apply();
}

}  // namespace wimbly
