/*
 * Routes finger presses, drags, releases, wheel turns and typed input to components. Down opens an
 * event under the finger's number, Move only records the new position, EndInput or Up turns that
 * into drag calls, and Up delivers the release and drops the entry. Interface hits come from
 * Raycast, which collects the targets from the world anew on each call; HandlerFor then climbs
 * from the hit to an object that takes the wanted kind of event. Handlers run inside these calls
 * and may change the fingers, so the events are held by shared pointers meanwhile.
 */
#include "engine/ui/Pointer.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Render.h"

namespace wimbly {

// The lock fails when no shared pointer owns the event. The copy is then a snapshot: later changes
// to the original do not reach it.
std::shared_ptr<PointerEvent> PointerEvent::Keep() {
    if (auto shared = weak_from_this().lock()) return shared;
    return std::make_shared<PointerEvent>(*this);
}

Object* PointerSystem::Raycast(Vec2 screen) {
    const DrawList list = Collect(world_, false, true);
    // Targets are listed bottom first, so walking from the end meets the topmost one first, and
    // the first match wins.
    for (auto it = list.targets.rbegin(); it != list.targets.rend(); ++it) {
        Graphic* graphic = it->graphic.Get();
        if (!graphic || !it->clip.Contains(screen)) continue;
        if (it->toScreen.IsCollapsed()) continue;
        // The clip is tested in screen pixels, but the rectangle in the object's own units, so a
        // rotated graphic is hit by its true shape and not by its bounds.
        const Vec2 local = it->toScreen.Inverse() * screen;
        if (graphic->GetObject().LocalRect().Contains(local)) return &graphic->GetObject();
    }
    return nullptr;
}

Object* PointerSystem::HandlerFor(Object* hit, unsigned kinds) {
    for (Object* object = hit; object; object = object->Parent()) {
        // A dying object ends the climb instead of passing the event to its parent.
        if (object->IsDestroying()) return nullptr;
        for (const auto& component : object->Components()) {
            // `kinds` is a bit mask, and one shared bit is enough: an object that takes only
            // kEndDrag still matches the three drag kinds asked for in Down.
            if ((component->PointerEvents() & kinds) && component->IsActiveAndEnabled())
                return object;
        }
    }
    return nullptr;
}

const PointerEvent* PointerSystem::Find(int finger) const {
    auto it = pointers_.find(finger);
    return it == pointers_.end() ? nullptr : it->second.get();
}

const PointerEvent* PointerSystem::FindPressing(const Object& mouseTarget) const {
    for (const auto& [finger, event] : pointers_) {
        if (event->mouseTarget == &mouseTarget) return event.get();
    }
    return nullptr;
}

void PointerSystem::Send(Object* target, PointerKind kind, PointerEvent& event) {
    if (!target || !target->ActiveInHierarchy() || target->IsDestroying()) return;
    // The handlers are gathered as Refs first, since a call may add or destroy components while
    // the list is being walked. Each is checked again just before its turn.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->Components()) {
        if (component->PointerEvents() & kind) handlers.emplace_back(component.get());
    }
    for (auto& handler : handlers) {
        if (handler && handler->IsActiveAndEnabled()) handler->OnPointer(kind, event);
    }
}

void PointerSystem::Down(int finger, Vec2 position) {
    // A second press without a release ends the first as cancelled: its handlers get the release,
    // but no click or drop.
    if (pointers_.count(finger)) Up(finger, position, true);
    // A new press is a new event: one kept from the finger's last press stays as it ended.
    auto shared = std::make_shared<PointerEvent>();
    pointers_[finger] = shared;
    PointerEvent& event = *shared;
    event.pointerId = finger;
    event.position = event.pressPosition = event.lastDragPosition = position;
    Object* hit = Raycast(position);
    event.hovered = hit;
    event.pressHit = hit;
    if (Component* owner = focusOwner_.Get()) {
        Object& focused = owner->GetObject();
        // A press on the focused object or on one of its descendants keeps the focus. This runs
        // before the press is sent, so a handler of the same press can take the focus anew.
        if (!hit || (hit != &focused && !hit->IsDescendantOf(focused))) SetFocus(nullptr, nullptr);
    }
    if (!hit) {
        // Colliders take presses only where no interface lies over them.
        if (auto* physics = world_.Physics()) {
            if (Object* body = physics->HitTest(world_.MainCamera().ScreenToWorld(position))) {
                event.mouseTarget = body;
                for (const auto& component : body->ComponentHandles()) {
                    if (component && component->IsActiveAndEnabled()) component->OnMouseDown();
                }
            }
        }
        // A collider press leaves `pressed`, `dragged` and `eligibleForClick` at their defaults,
        // so no interface drag or click comes of it later.
        return;
    }
    Object* downHandler = HandlerFor(hit, kPointerDown);
    // An object that takes only clicks is remembered here too, so that Up can click it. It gets no
    // press call, because only `downHandler` is sent one.
    event.pressed = downHandler ? downHandler : HandlerFor(hit, kPointerClick);
    event.dragged = HandlerFor(hit, kBeginDrag | kDrag | kEndDrag);
    event.eligibleForClick = true;
    Send(downHandler, kPointerDown, event);
}

void PointerSystem::Move(int finger, Vec2 position) {
    auto it = pointers_.find(finger);
    // An unchanged position leaves `moved` alone, so a resting finger causes no drag calls.
    // Several moves before EndInput leave just the last position, and one drag covers them all.
    if (it == pointers_.end() || it->second->position == position) return;
    it->second->position = position;
    it->second->moved = true;
}

void PointerSystem::EndInput() {
    // A handler may press, lift or cancel fingers; the events held here stay whole meanwhile.
    std::vector<std::shared_ptr<PointerEvent>> events;
    for (const auto& [finger, event] : pointers_) events.push_back(event);
    for (const auto& event : events) {
        if (event->mouseTarget) {
            Object* body = event->mouseTarget.Get();
            for (const auto& component : body->ComponentHandles()) {
                if (component && component->IsActiveAndEnabled()) component->OnMouseDrag();
            }
        }
        if (event->moved) DeliverDrag(*event);
    }
}

// Nothing is sent until the finger is 8 pixels from the press. Pressed at (100, 100), a move to
// (105, 100) sends nothing; at (110, 100) the begin and the first drag both carry a delta of (10,
// 0); at (113, 100) the delta is (3, 0).
void PointerSystem::DeliverDrag(PointerEvent& event) {
    event.moved = false;
    event.hovered = Raycast(event.position);
    Object* dragged = event.dragged.Get();
    if (!dragged) return;
    if (!event.dragging) {
        if (glm::length(event.position - event.pressPosition) < kDragThreshold) return;
        event.dragging = true;
        // A press that became a drag is no click.
        event.eligibleForClick = false;
        event.delta = event.position - event.pressPosition;
        event.lastDragPosition = event.position;
        Send(dragged, kBeginDrag, event);
        if (event.pressed.Get() != dragged) {
            // The press gives way to the drag: it ends now, and no click follows.
            Object* pressed = event.pressed.Get();
            // Cleared before the call, so that Up finds no pressed object and does not release it
            // a second time.
            event.pressed = nullptr;
            event.eligibleForClick = false;
            Send(pressed, kPointerUp, event);
        }
    } else {
        event.delta = event.position - event.lastDragPosition;
        event.lastDragPosition = event.position;
    }
    Send(event.dragged.Get(), kDrag, event);
}

void PointerSystem::Up(int finger, Vec2 position, bool cancelled) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    // Held while the handlers run, whatever they do to the fingers.
    const std::shared_ptr<PointerEvent> shared = it->second;
    PointerEvent& event = *shared;
    if (event.position != position) {
        event.position = position;
        event.moved = true;
    }
    // Motion still waiting is delivered before the release. A finger that jumps 20 pixels between
    // press and release therefore still begins a drag, and so makes no click.
    if (event.moved) DeliverDrag(event);
    Object* hit = Raycast(position);
    event.hovered = hit;
    Object* pressed = event.pressed.Get();
    Send(pressed, kPointerUp, event);
    // The click handler under the finger is compared, not the raw hit, so pressing a button's
    // label and releasing on its icon still clicks the button.
    if (!cancelled && event.eligibleForClick && pressed &&
        HandlerFor(hit, kPointerClick) == pressed)
        Send(pressed, kPointerClick, event);
    if (event.dragging) {
        // The drop goes out before the end of the drag. A cancelled drag skips the drop but still
        // gets its end.
        if (!cancelled) Send(HandlerFor(hit, kDrop), kDrop, event);
        Send(event.dragged.Get(), kEndDrag, event);
    }
    if (Object* body = event.mouseTarget.Get()) {
        for (const auto& component : body->ComponentHandles()) {
            if (component && component->IsActiveAndEnabled()) component->OnMouseUp();
        }
    }
    // A handler may have pressed the finger anew meanwhile; that press stays.
    if (auto now = pointers_.find(finger); now != pointers_.end() && now->second == shared)
        pointers_.erase(now);
}

void PointerSystem::Key(KeyInput key) {
    if (TextTarget* target = Focus()) target->OnKeyTyped(key);
}

void PointerSystem::Text(const std::string& text) {
    // Focus gives null once the owner is gone, so the plain pointer in `focus_` is not used after
    // that.
    if (TextTarget* target = Focus()) target->OnTextTyped(text);
}

void PointerSystem::Wheel(Vec2 position, float turns) {
    Object* hit = Raycast(position);
    Object* target = HandlerFor(hit, kScroll);
    if (!target) return;
    // Belongs to no finger and is never put in the map. It is made shared so that Keep shares it
    // instead of copying.
    auto event = std::make_shared<PointerEvent>();
    event->position = event->pressPosition = position;
    event->hovered = event->pressHit = hit;
    event->scroll = turns;
    Send(target, kScroll, *event);
}

void PointerSystem::SetFocus(TextTarget* target, Ref<Component> owner) {
    focus_ = target;
    focusOwner_ = owner;
}

}  // namespace wimbly
