#include "stages/components/Knife.h"

#include <algorithm>
#include <cmath>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Render.h"

namespace wimbly {

namespace {

// Screen pixels between the points of a stroke tried for an item, so that a quick swipe, which
// moves far in a frame, cuts what it passes over too.
constexpr float kStrokeStep = 16;
// The knife's tilt while it cuts, and how long it takes to go back once the stroke is over.
constexpr float kCuttingTurn = -20;
constexpr float kBackSeconds = 0.3f, kRestAfterChop = 0.35f;

}  // namespace

Knife::Knife() {
    TakePointerEvents(kPointerDown | kBeginDrag | kDrag | kEndDrag);
}

void Knife::Bind(Binder& b) {
    b.Field("knife", knife);
    b.Field("items", items);
    b.Field("grip", grip);
    b.HandlerField("onCut", onCut);
    b.Handler("Chop", &Knife::Chop);
}

void Knife::Start() {
    if (Object* picture = knife.Get()) {
        restPosition_ = picture->AnchoredPosition();
        restRotation_ = picture->Rotation();
    }
}

void Knife::OnPointer(PointerKind kind, PointerEvent& event) {
    switch (kind) {
        case kPointerDown:
            // A stroke starting on the board, between the items.
            cut_.clear();
            last_ = event.position;
            Follow(event.position);
            break;
        case kBeginDrag:
        case kDrag: {
            StopRoutine(&Knife::GoBack);
            const Vec2 from = kind == kBeginDrag ? event.pressPosition : last_;
            const float length = glm::length(event.position - from);
            const int steps = std::max(1, int(std::ceil(length / kStrokeStep)));
            for (int i = 1; i <= steps; ++i)
                CutAt(from + (event.position - from) * (float(i) / float(steps)), event);
            last_ = event.position;
            Follow(event.position);
            break;
        }
        case kEndDrag: RestartRoutine(&Knife::GoBack); break;
        default: break;
    }
}

void Knife::Chop(PointerEvent& event) {
    cut_.clear();
    last_ = event.position;
    Follow(event.position);
    CutAt(event.position, event);
    // A tap ends with no drag to say so: the knife goes back by itself unless a drag follows.
    RestartRoutine(&Knife::GoBack);
}

void Knife::CutAt(Vec2 screen, const PointerEvent& event) {
    Object* hit = GetWorld().Pointers().Raycast(screen);
    if (!hit) return;
    for (const Ref<Object>& item : items) {
        const Object* whole = item.Get();
        if (!whole || (hit != whole && !hit->IsDescendantOf(*whole))) continue;
        if (!cut_.insert(whole).second) return;
        PointerEvent at = event;
        at.position = screen;
        at.pressed = hit;
        at.hovered = hit;
        if (auto call = onCut) call(at);
        return;
    }
}

void Knife::Follow(Vec2 screen) {
    Object* picture = knife.Get();
    Object* parent = picture ? picture->Parent() : nullptr;
    if (!picture || !parent) return;
    KillTweens(*picture);
    const Vec2 local = ScreenTransformOf(*parent).Inverse() * screen;
    picture->SetLocalPosition(Vec3(local + grip, picture->LocalPosition().z));
    picture->SetRotation(restRotation_ + kCuttingTurn);
}

Routine Knife::GoBack() {
    co_await Seconds(kRestAfterChop);
    if (Object* picture = knife.Get()) {
        MoveAnchored(*picture, restPosition_, kBackSeconds).SetEase(Ease::InOutSine);
        RotateTo(*picture, restRotation_, kBackSeconds).SetEase(Ease::InOutSine);
    }
}

WIMBLY_COMPONENT(Knife);

}  // namespace wimbly
