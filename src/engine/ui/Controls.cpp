/*
 * Turns pointer events into handler calls and plays the tweens that a template describes. Handlers
 * run from a copy of their list, so one that adds or clears entries doesn't disturb the loop. A
 * button pairs each sinking with one raising through a flag, and a tween player keeps its tweens
 * so that a new play or a disable can end them.
 */
#include "engine/ui/Controls.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace wimbly {

void EventTrigger::Add(PointerKind kind, Call call) {
    TakePointerEvents(kind);
    entries_.emplace_back(kind, std::move(call));
}

void EventTrigger::OnPointer(PointerKind kind, PointerEvent& event) {
    // A handler may switch this trigger off or destroy it (or its object); that takes effect
    // after this event, so every entry of the event still runs, as they would had the handlers
    // come in another order. The copy keeps the calls alive.
    const auto entries = entries_;
    for (const auto& [entryKind, call] : entries) {
        if (entryKind == kind) call(event);
    }
}

void Button::Bind(Binder& b) {
    b.Field("interactable", interactable_);
    b.Field("sink", sink);
}

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    // A handler may change the list or destroy the button: the copy keeps the loop valid, and the
    // reference stops the remaining calls once the button is gone. Merely disabling the button
    // doesn't stop them.
    const auto clicks = clicks_;
    Ref<Component> self(this);
    for (const auto& click : clicks) {
        if (self) click();
    }
}

void Button::OnPointer(PointerKind kind, PointerEvent&) {
    switch (kind) {
        case kPointerDown:
            // A second press before the release must not sink the children again, since Raise
            // lifts them once.
            if (!interactable_ || sunk_) return;
            sunk_ = true;
            for (size_t i = 0; i < GetObject().ChildCount(); ++i) {
                Object* child = GetObject().Child(i);
                child->SetAnchoredPosition(child->AnchoredPosition() - Vec2(0, sink));
            }
            break;
        case kPointerUp: Raise(); break;
        case kPointerClick: Click(); break;
        default: break;
    }
}

void Button::Raise() {
    // Disabling raises the button too, so a pointer-up that comes after it finds nothing to undo.
    if (!sunk_) return;
    sunk_ = false;
    for (size_t i = 0; i < GetObject().ChildCount(); ++i) {
        Object* child = GetObject().Child(i);
        child->SetAnchoredPosition(child->AnchoredPosition() + Vec2(0, sink));
    }
}

void TweenPlayer::Bind(Binder& b) {
    b.Field("move", move);
    b.Field("size", size);
    b.Field("scale", scale);
    b.Field("rotate", rotate);
    b.Field("fade", fade);
    b.Field("time", time);
    b.Field("delay", delay);
    b.Field("loops", loops);
    b.Field("ease", ease);
    b.Field("loopType", loopType);
    b.Field("playOnStart", playOnStart);
    // onComplete names a handler; the template loader binds it.
    b.Field("onComplete", onCompleteHandler_);
}

void TweenPlayer::Start() {
    if (playOnStart) Play();
}

void TweenPlayer::Play() {
    Stop();
    Object& object = GetObject();
    // An ease name that doesn't parse falls back to OutQuad, and any other loop type to Restart.
    const Ease curve = ParseEase(ease).value_or(Ease::OutQuad);
    const LoopType type = loopType == "yoyo"          ? LoopType::Yoyo
                          : loopType == "incremental" ? LoopType::Incremental
                                                      : LoopType::Restart;
    auto add = [&](Tween tween) {
        tween.SetEase(curve).SetDelay(delay).SetLoops(loops, type);
        running_.push_back(tween);
    };
    if (move) add(MoveAnchored(object, *move, time));
    if (size) add(SizeTo(object, *size, time));
    if (scale) add(ScaleTo(object, *scale, time));
    if (rotate) add(RotateTo(object, *rotate, time));
    if (fade) add(FadeTo(object, *fade, time));
    // With no property to animate, an empty call of the same length stands in, so running_.back()
    // exists and onComplete still has an end to wait for.
    if (running_.empty()) add(DelayedCall(object, time, nullptr));
    Ref<Component> self(this);
    // The tweens share time, delay and loops, so the last one can report for the whole play.
    running_.back().OnComplete([self, this] {
        if (self && onComplete) onComplete();
    });
}

void TweenPlayer::Stop(bool complete) {
    // Moved out first, so that a handler calling Play during a kill fills a fresh list, not the
    // one being walked.
    auto running = std::move(running_);
    running_.clear();
    for (auto& tween : running) tween.Kill(complete);
}

bool TweenPlayer::IsPlaying() const {
    // Finished tweens stay in the list until the next Stop, so a list with entries doesn't by
    // itself mean playing.
    for (const auto& tween : running_) {
        if (tween.IsActive()) return true;
    }
    return false;
}

}  // namespace wimbly
