#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/ui/Pointer.h"

namespace wimbly {

// Calls the template's handlers for the pointer events of its object. Switched off or destroyed
// by one of its own handlers, it still finishes the event under way and takes no more after it.
class EventTrigger : public Component {
public:
    using Call = std::function<void(PointerEvent&)>;
    void Add(PointerKind kind, Call call);
    void OnPointer(PointerKind kind, PointerEvent& event) override;

private:
    std::vector<std::pair<PointerKind, Call>> entries_;
};

// A pressable control. While pressed, the object's children sink by `sink` units, as a rounded
// button sinks into its darker lip; a release over it is a click.
class Button : public Component {
public:
    Button() { TakePointerEvents(kPointerDown | kPointerUp | kPointerClick); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    void AddClick(std::function<void()> action) { clicks_.push_back(std::move(action)); }
    void ClearClicks() { clicks_.clear(); }
    // Presses the button as a click would, for keys and scripts.
    void Click();
    float sink = 10;

    void Bind(Binder& b) override;
    void OnPointer(PointerKind kind, PointerEvent& event) override;
    void OnDisable() override { Raise(); }

private:
    void Raise();
    bool interactable_ = true, sunk_ = false;
    std::vector<std::function<void()>> clicks_;
};

// A tween set up in a template and played on demand (or at start), with loops and a handler
// for its end.
class TweenPlayer : public Component {
public:
    std::optional<Vec2> move, size;
    std::optional<Vec3> scale;
    std::optional<float> rotate, fade;
    float time = 0.3f, delay = 0;
    int loops = 1;
    std::string ease = "outQuad", loopType = "restart";
    bool playOnStart = false;
    // Called at the end of each play.
    std::function<void()> onComplete;

    void Play();
    void Stop(bool complete = false);
    bool IsPlaying() const;

    void Bind(Binder& b) override;
    void Start() override;
    void OnDisable() override { Stop(); }

private:
    std::vector<Tween> running_;
    std::string onCompleteHandler_;
};

}  // namespace wimbly
