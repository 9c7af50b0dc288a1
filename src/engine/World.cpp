/*
 * Runs a world of objects one frame at a time and decides when it must be drawn. Step advances the
 * clocks and then takes input, pending starts, fixed steps, updates, tweens, routines, late
 * updates and end-of-frame actions in a fixed order. Destroy only marks and queues; DestroyPending
 * frees at the end of the frame, so pointers held by code running in between stay good. Lists of
 * components are cached with the value of `changes_` they were built at and gathered again when it
 * differs, and Present compares the same counter to skip a still screen.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Pointer.h"
#include "engine/ui/Render.h"
#include "platform/Display.h"

namespace wimbly {

namespace {
// The world that is being stepped or torn down, or the one left in place between steps. Not owned.
World* current = nullptr;
}

// Needs a world to exist; where there may be none, use CurrentOrNull.
World& World::Current() {
    return *current;
}
World* World::CurrentOrNull() {
    return current;
}

// Builds the root that owns all objects, two cameras and the pointer system. The first world made
// becomes the current one; a later one takes its place while it steps.
World::World(Platform& platform, uint32_t seed) : platform_(platform), random_(seed) {
    static uint64_t worlds = 0;
    id_ = ++worlds;
    root_ = std::make_unique<Object>(*this, "");
    // Other objects take their activity from their parent in Create. The root has none, so it is
    // switched on by hand, or nothing below it would be active.
    root_->activeInHierarchy_ = true;
    auto main = std::make_unique<Camera>();
    main->name = "Main Camera";
    auto top = std::make_unique<Camera>();
    top->name = "Top Camera";
    top->depth = 1;
    cameras_.push_back(std::move(main));
    cameras_.push_back(std::move(top));
    pointers_ = std::make_unique<PointerSystem>(*this);
    if (!current) current = this;
}

World::~World() {
    // Components are told of their end while the world still stands.
    World* outer = current;
    current = this;
    // Gathered before everything is marked, since searches skip what is being destroyed.
    std::vector<Component*> all;
    root_->GetAllInChildren(all, true);
    // Handles rather than pointers, because one component's OnDestroy may end another; the loop
    // then skips the empty handle.
    std::vector<Ref<Component>> handles(all.begin(), all.end());
    root_->MarkDestroying();
    for (auto& handle : handles) {
        Component* component = handle.Get();
        if (!component) continue;
        component->destroying_ = true;
        if (component->awoken_) component->OnDestroy();
    }
    // Routines, pointers and physics go before the root, so that the objects they may refer to
    // still exist while they are taken down.
    routines_.StopAll(nullptr);
    pointers_.reset();
    physics_.reset();
    root_.reset();
    current = outer == this ? nullptr : outer;
}

// Leaves out `max`, unlike the float version: 0 to 3 gives 0, 1 or 2. An empty or reversed range
// gives `min` and draws nothing, so the random sequence does not move on.
int World::RandomRange(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

float World::RandomRange(float min, float max) {
    if (max <= min) return min;
    // Both ends may come up: the distribution's open end is moved just past `max`.
    const float value = std::uniform_real_distribution<float>(
        min, std::nextafter(max, std::numeric_limits<float>::infinity()))(random_);
    return std::min(value, max);
}

void World::SetPhysics(std::unique_ptr<PhysicsSystem> physics) {
    physics_ = std::move(physics);
}

// Makes an object under `parent`, or under the root when null. The parent owns it, and the
// reference stays good until DestroyPending frees it, as the object itself does not move when its
// pointer does.
Object& World::Create(std::string name, Object* parent) {
    if (!parent) parent = root_.get();
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object& created = *object;
    created.parent_ = parent;
    parent->children_.push_back(std::move(object));
    created.UpdateActivity(parent->activeInHierarchy_);
    MarkChanged();
    return created;
}

void World::Destroy(Object& object) {
    // A second call stops here, so an object is queued once. The root goes only with the world.
    if (object.destroying_ || &object == root_.get()) return;
    // Components hear of it now, so that nothing reaches them during the rest of the frame.
    object.SetActive(false);
    object.MarkDestroying();
    pendingDestroy_.push_back(&object);
    MarkChanged();
}

// Ends a single component and leaves its object. It hears OnDisable now, if it counts as enabled,
// and OnDestroy at the end of the frame.
void World::Destroy(Component& component) {
    if (component.destroying_) return;
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
    component.destroying_ = true;
    pendingComponentDestroy_.push_back(&component);
    MarkChanged();
}

Object* World::Find(std::string_view nameOrId) const {
    return root_->FindDeep(nameOrId);
}

void World::Register(Component& component) {
    // Being queued twice does no harm, since StartPending skips what has started.
    if (!component.started_) pendingStart_.emplace_back(&component);
}

// Runs `action` once, late in Step and before anything is freed. An action added by another action
// runs in the same frame.
void World::AtEndOfFrame(std::function<void()> action) {
    endOfFrame_.push_back(std::move(action));
}

// Holds game time and fixed steps. Updates, tweens and routines still run, with real time going
// on. Active components are told, and only when the state really changes.
void World::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    ForEachComponent([&](Component& component) { component.OnApplicationPause(paused); }, false);
}

// Pauses first, so that components hear of it before the end. The current frame still runs to its
// close, and then Step returns false.
void World::Quit() {
    SetPaused(true);
    quit_ = true;
}

// The list is shared and constant: a caller that copies the pointer can go on walking it while a
// change makes this build a new one.
const std::shared_ptr<const std::vector<Ref<Component>>>& World::ActiveComponents() {
    // A still scene is walked several times a frame; finding its components once saves most of
    // what an untouched screen costs.
    if (!active_ || activeChanges_ != changes_) {
        std::vector<Component*> all;
        root_->GetAllInChildren(all, false);
        active_ = std::make_shared<const std::vector<Ref<Component>>>(all.begin(), all.end());
        activeChanges_ = changes_;
    }
    return active_;
}

void World::ForEachComponent(const std::function<void(Component&)>& call, bool includeInactive) {
    std::shared_ptr<const std::vector<Ref<Component>>> handles;
    if (includeInactive) {
        std::vector<Component*> all;
        root_->GetAllInChildren(all, true);
        handles = std::make_shared<const std::vector<Ref<Component>>>(all.begin(), all.end());
    } else {
        handles = ActiveComponents();
    }
    for (auto& handle : *handles) {
        Component* component = handle.Get();
        if (!component) continue;
        // Checked again just before the call, because an earlier call may have disabled this
        // component since the list was made.
        if (!includeInactive && !component->IsActiveAndEnabled()) continue;
        call(*component);
    }
}

// Calls one kind of frame method on the active components, leaving out those whose `noFrameCalls_`
// has the pass's bit. The list is kept between frames, so a still scene does not pay for searches
// or for calls that do nothing.
template <class Call>
void World::RunPass(FramePass& pass, Call call) {
    if (pass.changes != changes_) {
        const auto active = ActiveComponents();
        pass.components.clear();
        for (auto& handle : *active) {
            Component* component = handle.Get();
            if (component && (component->noFrameCalls_ & pass.without) == 0)
                pass.components.push_back(handle);
        }
        pass.changes = changes_;
    }
    // Nothing a call does can change this list: a change of the world only makes the next pass
    // gather it afresh.
    bool idle = false;
    for (auto& handle : pass.components) {
        Component* component = handle.Get();
        if (!component) continue;
        if (component->IsActiveAndEnabled()) call(*component);
        // Read after the call, as the bit may go up during it.
        idle = idle || (component->noFrameCalls_ & pass.without) != 0;
    }
    // Drops the components found idle. If the world has changed since, the next pass gathers the
    // list again and filters them there, so the work is spared.
    if (idle && pass.changes == changes_) {
        std::erase_if(pass.components, [&](const Ref<Component>& handle) {
            const Component* component = handle.Get();
            return component && (component->noFrameCalls_ & pass.without) != 0;
        });
    }
}

void World::HandleInput() {
    input_.BeginFrame();
    input_.SetAcceleration(platform_.device.Acceleration());
    // Touches that ended without an event of their own in this batch are lifted first, as
    // cancelled, so that a cancelled press does not count as a click.
    for (const auto& [finger, position] : input_.TakeEnded()) pointers_->Up(finger, position, true);
    for (auto& event : platform_.device.PollInput()) {
        if (auto* touch = std::get_if<TouchInput>(&event)) {
            if (!input_.Admit(*touch)) continue;
            // A finger is never off the screen, whatever a mouse beside the window does.
            touch->position = glm::clamp(touch->position, kScreenRect.min, kScreenRect.max);
            switch (touch->kind) {
                case TouchInput::Kind::Down:
                    // The input state is set before the pointers are told, here and for moves and
                    // lifts, so that code they call finds the finger up to date.
                    input_.FingerDown(touch->finger, touch->position);
                    pointers_->Down(touch->finger, touch->position);
                    break;
                case TouchInput::Kind::Move:
                    input_.FingerMoved(touch->finger, touch->position);
                    pointers_->Move(touch->finger, touch->position);
                    break;
                case TouchInput::Kind::Up:
                case TouchInput::Kind::Cancel: {
                    const bool cancelled = touch->kind == TouchInput::Kind::Cancel;
                    input_.FingerUp(touch->finger, touch->position, cancelled);
                    pointers_->Up(touch->finger, touch->position, cancelled);
                    break;
                }
            }
        } else if (auto* key = std::get_if<KeyInput>(&event)) {
            // The handler is copied before the call, since it may replace `keyHandler_` while it
            // runs. Returning true uses up the key, and neither the input state nor the pointers
            // see it.
            if (auto handler = keyHandler_; handler && handler(*key)) continue;
            if (*key == KeyInput::Back) input_.PressBack();
            if (*key == KeyInput::Help) input_.PressHelp();
            pointers_->Key(*key);
        } else if (auto* text = std::get_if<TextInput>(&event)) {
            pointers_->Text(text->text);
        } else if (auto* wheel = std::get_if<WheelInput>(&event)) {
            pointers_->Wheel(wheel->position, wheel->turns);
        } else if (auto* lifecycle = std::get_if<LifecycleInput>(&event)) {
            switch (*lifecycle) {
                case LifecycleInput::Pause: SetPaused(true); break;
                case LifecycleInput::Resume: SetPaused(false); break;
                case LifecycleInput::Quit: quit_ = true; break;
            }
        }
    }
    pointers_->EndInput();
}

// Gives each active component its one Start. Those not yet active stay queued for a later frame.
// The loop goes by index because a Start may lengthen the list and move its storage.
void World::StartPending() {
    // Components enabled by a Start are started in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i].Get();
        if (!component || component->started_ || !component->IsActiveAndEnabled()) continue;
        component->started_ = true;
        component->Start();
    }
    std::erase_if(pendingStart_,
                  [](const Ref<Component>& handle) { return !handle || handle->started_; });
}

// Runs one frame and returns false once the world should stop. The world is current throughout,
// and afterwards the one that was current before is put back, so steps can nest.
bool World::Step() {
    World* outer = current;
    current = this;
    ++frame_;
    realTime_ += kFrameSeconds;
    // At a time scale of 0.5, game time gains half a frame while real time gains a whole one.
    if (!paused_) gameTime_ += kFrameSeconds * timeScale_;
    routines_.gameTime = gameTime_;
    routines_.realTime = realTime_;
    // A tween or delayed call made during this frame counts from this frame's time, as a wait
    // does; otherwise one made before the tween pass (in Start or Update) would count from the
    // last frame and land a frame early.
    tweens_.gameTime = gameTime_;
    tweens_.realTime = realTime_;

    HandleInput();
    StartPending();

    if (!paused_) {
        // Time owed to physics is carried over, as frames and fixed steps need not match. With
        // frames of 0.016 and steps of 0.02, the first frame runs none; the second owes 0.032,
        // runs one and carries 0.012.
        physicsDebt_ += kFrameSeconds * timeScale_;
        while (physicsDebt_ >= kPhysicsSeconds - 1e-9) {
            physicsDebt_ -= kPhysicsSeconds;
            RunPass(fixedPass_, [](Component& component) { component.FixedUpdate(); });
            if (physics_) physics_->Step(float(kPhysicsSeconds));
            routines_.Resume(Wait::Kind::FixedStep);
        }
    }

    RunPass(updatePass_, [](Component& component) {
        // A component made after StartPending has had no Start, so its updates wait until it has.
        if (component.started_) component.Update();
    });
    // Tweens come before the routines so that a tween lands on its target before a wait of the
    // same length resumes.
    tweensBusy_ = tweens_.Busy();
    tweens_.Update(gameTime_, realTime_);
    routines_.Resume(Wait::Kind::NextFrame);
    RunPass(latePass_, [](Component& component) {
        if (component.started_) component.LateUpdate();
    });
    pointers_->EndFrame();
    routines_.Resume(Wait::Kind::EndOfFrame);
    for (size_t i = 0; i < endOfFrame_.size(); ++i) {
        // Moved out before the call, because an action that adds another may move the list's
        // storage from under the one that is running.
        auto action = std::move(endOfFrame_[i]);
        action();
    }
    endOfFrame_.clear();
    DestroyPending();
    if (releaseUnused_) {
        releaseUnused_ = false;
        platform_.display.ReleaseUnused();
    }
    current = outer ? outer : this;
    return !quit_;
}

// Frees what was queued, components first. A component queued along with its object is thus gone
// before the object is searched, and hears OnDestroy once.
void World::DestroyPending() {
    // Destruction may destroy more; run until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The queue is emptied before anyone is called, so that what OnDestroy destroys lands in a
        // fresh list for the next round.
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* component : components) {
            // Physics and routines let go before OnDestroy, and the memory is freed last, so
            // neither is left holding a dead component.
            if (physics_) physics_->Forget(*component);
            routines_.StopAll(component);
            if (component->awoken_) component->OnDestroy();
            component->EndLifetime();
            auto& list = component->object_->components_;
            std::erase_if(list, [&](const auto& owned) { return owned.get() == component; });
        }
        auto listed = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // An object destroyed with its parent goes with the parent.
        std::vector<Object*> objects;
        for (Object* object : listed) {
            const bool underAnother = std::any_of(listed.begin(), listed.end(), [&](Object* other) {
                return other != object && object->IsDescendantOf(*other);
            });
            // Listing both would free the child with its parent and then use its pointer again.
            if (!underAnother) objects.push_back(object);
        }
        for (Object* object : objects) {
            std::vector<Component*> all;
            // Walks the tree by hand, since the usual searches skip objects marked as being
            // destroyed.
            std::function<void(Object&)> gather = [&](Object& o) {
                for (auto& component : o.components_) all.push_back(component.get());
                for (auto& child : o.children_) gather(*child);
            };
            gather(*object);
            for (Component* component : all) {
                if (physics_) physics_->Forget(*component);
                routines_.StopAll(component);
                tweens_.Forget(component->GetObject());
                component->destroying_ = true;
                if (component->awoken_) component->OnDestroy();
                component->EndLifetime();
            }
            Object* parent = object->parent_;
            if (!parent) continue;
            auto& siblings = parent->children_;
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [&](const auto& child) { return child.get() == object; });
            if (it != siblings.end()) {
                // Taken out of the list before it is freed, so that the object's destructor runs
                // when the parent's children are in order again.
                auto owned = std::move(*it);
                siblings.erase(it);
            }
        }
    }
}

Frame World::Draw() {
    return Collect(*this, true, false).frame;
}

// Draws if something changed, a tween wrote to a shown object in the last two updates, or the
// display asks for a frame. Returns whether it drew.
bool World::Present() {
    const bool unchanged = changes_ == drawnChanges_ && !tweensBusy_ && !tweens_.Busy();
    if (unchanged && !platform_.display.WantsFrame()) return false;
    // Noted before drawing, so that a change made while the frame is collected leads to another
    // one.
    drawnChanges_ = changes_;
    platform_.display.Present(Draw());
    return true;
}

}  // namespace wimbly
