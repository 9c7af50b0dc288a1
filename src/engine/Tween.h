#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Color.h"
#include "base/Math.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};
float Evaluate(Ease ease, float t);
// Reads "inOutSine", "outBack", "linear" and so on; empty when unknown.
std::optional<Ease> ParseEase(std::string_view name);

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenState;

// A tween under way. Tweens of one target do not cancel each other: each writes its value every
// frame, in the order they were made, so the later one wins while both run. Each reads its start
// value at its first update, when its delay is over, not when it is made.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Loops -1 is for ever. A loop count counts whole plays.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // On real time, which runs on while the game clock is held.
    Tween& SetRealTime(bool realTime = true);
    Tween& OnComplete(std::function<void()> action);
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::shared_ptr<TweenState> state_;
};

struct TweenState {
    Ref<Object> target;
    float duration = 0, delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false, started = false, killed = false;
    // A delayed call: it belongs to its owner, and dies with it, but changes nothing of it.
    bool call = false;
    double startTime = 0;
    int loopsDone = 0;
    // `begin` takes the start value when the tween starts; `apply` writes the value at an eased
    // fraction of the way (which may leave 0..1 for overshooting eases).
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
};

// Moves every tween of a world along.
class TweenSystem {
public:
    Tween Add(Object& target, float duration, std::function<void()> begin,
              std::function<void(float)> apply);
    // A delayed call owned by `owner`: `action` runs after `seconds` as the tween's completion.
    Tween AddCall(Object& owner, float seconds, std::function<void()> action);
    void Update(double gameTime, double realTime);
    // Stops the tweens that change the target, first setting their end values (and calling their
    // completions) when `complete`. The delayed calls it owns run on: they are timers kept on an
    // object only so that they die with it, and a stage that stops a bounce still wants its
    // delayed pass.
    int Kill(const Object& target, bool complete = false);
    // Drops every tween and delayed call of an object that is being destroyed, calling nothing.
    void Forget(const Object& target);
    size_t Count() const { return tweens_.size(); }
    // Whether a tween changes the target (its delayed calls aside).
    bool IsTweening(const Object& target) const;
    // The clocks as the world last gave them, so that a new tween knows when it began.
    double gameTime = 0, realTime = 0;
    // Whether any tween wrote a value in the last update to an object that is shown. Waiting
    // tweens and delayed calls change nothing on the screen, so a frame need not be described
    // afresh for them.
    bool Busy() const { return wrote_; }

private:
    void Finish(TweenState& tween);
    void Apply(TweenState& tween, float t);
    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool wrote_ = false;
};

// The tweens that stage code uses, on the target object's rectangle, transform and graphic.
// Each starts from the value that the target has when the tween starts.
Tween MoveAnchored(Object& target, Vec2 to, float seconds);
Tween MoveAnchoredX(Object& target, float x, float seconds);
Tween MoveAnchoredY(Object& target, float y, float seconds);
Tween MoveLocal(Object& target, Vec3 to, float seconds);
Tween MoveWorld(Object& target, Vec3 to, float seconds);
Tween ScaleTo(Object& target, Vec3 to, float seconds);
Tween ScaleTo(Object& target, float to, float seconds);
Tween ScaleXTo(Object& target, float to, float seconds);
// Turns go the way of the numbers, so a turn to 360 from 0 is a whole turn.
Tween RotateTo(Object& target, float degrees, float seconds);
// A turn by `degrees` (positive counter-clockwise, any number of whole turns) from the rotation
// the target has when the tween starts.
Tween RotateBy(Object& target, float degrees, float seconds);
// The rotation about the x axis, drawn as foreshortening (Object::SetRotationX).
Tween RotateXTo(Object& target, float degrees, float seconds);
Tween SizeTo(Object& target, Vec2 to, float seconds);
// The alpha or colour of the target's graphic (image or text).
Tween FadeTo(Object& target, float alpha, float seconds);
// The alpha of the target's text and of every text under it, hidden ones included, each from its
// own alpha at the start.
Tween FadeTexts(Object& target, float alpha, float seconds);
Tween ColorTo(Object& target, Color to, float seconds);
// The fill amount of the target's image.
Tween FillTo(Object& target, float amount, float seconds);
Tween TweenValue(Object& owner, float from, float to, float seconds,
                 std::function<void(float)> set);
// Calls `action` after `seconds`, unless `owner` is destroyed first. KillTweens leaves it be.
Tween DelayedCall(Object& owner, float seconds, std::function<void()> action);
// Cancels the tweens that change `target` (TweenSystem::Kill), not its delayed calls.
int KillTweens(Object& target, bool complete = false);

}  // namespace wimbly
