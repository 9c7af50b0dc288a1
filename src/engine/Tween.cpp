/*
 * Eases values of objects over time and runs delayed calls by the same means. Factories such as
 * MoveAnchored give TweenSystem::Add two closures, one noting the start value and one writing the
 * value at a fraction. The Tween handed back shares its TweenState with the system, so setters
 * chained on it still reach the queued tween. Update turns elapsed time into an eased fraction for
 * the writing closure, and Finish chooses between another play and completion. Killing only marks
 * the state; Update erases it after its walk, so callbacks may add or kill tweens meanwhile.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

// Maps the elapsed fraction `t` to the fraction of the way covered. The curves run from 0 to 1,
// but the Back and Elastic ones leave that range in between: OutBack at 0.5 gives about 1.088, so
// a move from 0 to 100 stands near 109 halfway through.
float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack:
            return 1 + (back + 1) * std::pow(t - 1, 3.f) + back * std::pow(t - 1, 2.f);
        case Ease::InOutBack: {
            constexpr float c = back * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::OutBounce: {
            constexpr float n = 7.5625f, d = 2.75f;
            // One parabola of the bounce, lowest at `centre / d` with value `top`. At t = 0.5 the
            // arc around 1.5 / 2.75 gives 7.5625 * 0.0455² + 0.75, about 0.766. Neighbouring arcs
            // meet at 1, which is the moment of impact.
            auto arc = [&](float centre, float top) {
                const float u = t - centre / d;
                return n * u * u + top;
            };
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) return arc(1.5f, 0.75f);
            if (t < 2.5f / d) return arc(2.25f, 0.9375f);
            return arc(2.625f, 0.984375f);
        }
        case Ease::OutElastic: {
            // The formula misses the end slightly: at t = 1 it gives about 1.0005, so the ends are
            // returned as they are.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        }
    }
    return t;
}

// Matches the whole name, case included: "InSine" finds nothing where "inSine" does.
std::optional<Ease> ParseEase(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},         {"inSine", Ease::InSine},
        {"outSine", Ease::OutSine},       {"inOutSine", Ease::InOutSine},
        {"inQuad", Ease::InQuad},         {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad},   {"inCubic", Ease::InCubic},
        {"outCubic", Ease::OutCubic},     {"inOutCubic", Ease::InOutCubic},
        {"inBack", Ease::InBack},         {"outBack", Ease::OutBack},
        {"inOutBack", Ease::InOutBack},   {"outBounce", Ease::OutBounce},
        {"outElastic", Ease::OutElastic},
    };
    for (const auto& [text, ease] : kNames) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

// Like the other setters, this does nothing on an empty Tween and returns the handle for chaining.
// The ease may change in mid-play, since Update reads it afresh for every value.
Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Once started, the start value has been read and the delay is spent, so a later change is
    // ignored.
    if (state_ && !state_->started) state_->delay = seconds;
    return *this;
}
// The count is checked as a play ends, so it may be changed while the tween runs. A count of 0
// plays once, just as 1 does, because Finish counts the play before comparing.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        state_->loops = loops;
        state_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (state_ && !state_->started) {
        // The start time was taken on the old clock and means nothing on the other. With game time
        // at 40 and real time at 55, keeping 40 would make the tween 15 seconds old at once.
        if (realTime != state_->realTime && state_->target) {
            const auto& tweens = state_->target->GetWorld().Tweens();
            state_->startTime = realTime ? tweens.realTime : tweens.gameTime;
        }
        state_->realTime = realTime;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
    if (state_) state_->onComplete = std::move(action);
    return *this;
}
// Stops this tween, and with `complete` first puts it at its end and calls its completion. On a
// delayed call that runs the action at once. If the target is gone, neither happens.
void Tween::Kill(bool complete) {
    if (!state_ || state_->killed) return;
    if (complete && state_->target) {
        // A tween still in its delay has not noted its start. RotateBy of 90 on an object at 30
        // needs that 30 to land on 120, and FadeTexts needs its list of texts.
        if (!state_->started && state_->begin) state_->begin();
        if (state_->apply) state_->apply(1);
        // Marked before the callback, so that a Kill from inside it returns early and does not
        // complete the tween twice.
        state_->killed = true;
        if (state_->onComplete) state_->onComplete();
    }
    state_->killed = true;
}
// True during the delay too, and false as soon as the target is gone, even before Update drops the
// tween.
bool Tween::IsActive() const {
    return state_ && !state_->killed && state_->target;
}

// Queues a tween on the game clock; SetRealTime moves it to the other one. A negative duration
// becomes 0, which Update finishes on the first update after the delay. Either closure may be
// null.
Tween TweenSystem::Add(Object& target, float duration, std::function<void()> begin,
                       std::function<void(float)> apply) {
    auto state = std::make_shared<TweenState>();
    state->target = &target;
    state->duration = std::max(duration, 0.f);
    state->startTime = gameTime;
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    tweens_.push_back(state);
    target.GetWorld().MarkChanged();
    return Tween(std::move(state));
}

Tween TweenSystem::AddCall(Object& owner, float seconds, std::function<void()> action) {
    Tween call = Add(owner, seconds, nullptr, nullptr);
    // Relies on Add having put the new state last. The mark keeps Kill and IsTweening from
    // counting the call as a change to its owner.
    tweens_.back()->call = true;
    return call.OnComplete(std::move(action));
}

void TweenSystem::Update(double game, double real) {
    gameTime = game;
    realTime = real;
    wrote_ = false;
    // Tweens made by completion callbacks start on the next update.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, not a reference: a callback may add a tween and move the list's
        // storage, and the state must outlive its own callbacks.
        auto tween = tweens_[i];
        if (tween->killed || !tween->target) {
            tween->killed = true;
            continue;
        }
        const double now = tween->realTime ? realTime : gameTime;
        const double elapsed = now - tween->startTime - tween->delay;
        // Clocks summed from frame times can fall a hair short of the exact moment. The tolerance
        // keeps a tween from starting, or landing below, a frame late.
        if (elapsed < -kTimeTolerance) continue;
        if (!tween->started) {
            tween->started = true;
            if (tween->begin) tween->begin();
        }
        if (tween->duration <= 0 || elapsed >= tween->duration - kTimeTolerance) {
            Finish(*tween);
            continue;
        }
        float t = float(elapsed / tween->duration);
        // The fraction is turned round before easing, so the way back retraces the same curve. A
        // quarter into the second play, t is 0.75.
        if (tween->loopType == LoopType::Yoyo && tween->loopsDone % 2 == 1) t = 1 - t;
        Apply(*tween, Evaluate(tween->ease, t));
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->killed; });
}

// Writes one value and notes for Busy whether the object written to is shown. A delayed call has
// no `apply` and so leaves the flag alone.
void TweenSystem::Apply(TweenState& tween, float t) {
    if (!tween.apply) return;
    tween.apply(t);
    if (const Object* target = tween.target.Get(); target && target->ActiveInHierarchy())
        wrote_ = true;
}

// Ends one play. It writes exactly 1, or 0 for a yoyo on its way back, whatever fraction the last
// frame reached.
void TweenSystem::Finish(TweenState& tween) {
    const bool backwards = tween.loopType == LoopType::Yoyo && tween.loopsDone % 2 == 1;
    Apply(tween, backwards ? 0.f : 1.f);
    ++tween.loopsDone;
    // With loops at 3, the plays that bring loopsDone to 1 and 2 go on and the third ends it; a
    // negative count goes on until killed.
    if (tween.loops < 0 || tween.loopsDone < tween.loops) {
        // The next play begins where this one was due to end, so loops keep time.
        tween.startTime += tween.duration + tween.delay;
        // The delay is served once. A tween begun at 10 with delay 1 and duration 2 ends at 13,
        // and its next play counts from 13.
        tween.delay = 0;
        if (tween.loopType == LoopType::Restart && tween.begin) Apply(tween, 0);
        // Reading the start again makes relative tweens add up: RotateBy of 90 goes 0, 90, 180.
        // One with a fixed end stands still after its first play, since start and end are then
        // equal.
        if (tween.loopType == LoopType::Incremental && tween.begin) tween.begin();
        return;
    }
    tween.killed = true;
    if (tween.onComplete && tween.target) {
        // Moved out, so that what the action captured is let go when it returns, even if a Tween
        // handle still holds the state.
        auto action = std::move(tween.onComplete);
        action();
    }
}

int TweenSystem::Kill(const Object& target, bool complete) {
    int killed = 0;
    // Walks a copy because completions may add tweens. The killed flag is read at each turn, so a
    // tween that an earlier completion killed is neither completed nor counted.
    for (auto& tween : std::vector(tweens_)) {
        if (tween->killed || tween->call || tween->target.Get() != &target) continue;
        Tween(tween).Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::Forget(const Object& target) {
    for (auto& tween : tweens_) {
        // Only marks, as this may be called from a callback while Update walks the list.
        if (tween->target.Get() == &target) tween->killed = true;
    }
}

bool TweenSystem::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& tween) {
        return !tween->killed && !tween->call && tween->target.Get() == &target;
    });
}

namespace {

// A tween of one value of the target, read when the tween starts.
template <class Value, class Get, class Set>
Tween Animate(Object& target, Value to, float seconds, Get get, Set set) {
    // Shared because the two closures are separate objects: the first stores the start value, the
    // second reads it.
    auto from = std::make_shared<Value>();
    Ref<Object> handle(target);
    return target.GetWorld().Tweens().Add(
        target, seconds,
        [=] {
            if (auto* object = handle.Get()) *from = get(*object);
        },
        [=](float t) {
            // The end is reached by proportion, so fractions past 1 overshoot: from 10 to 30 at
            // 1.1 gives 32.
            if (auto* object = handle.Get()) set(*object, *from + (to - *from) * t);
        });
}

Graphic* GraphicOf(Object& object) {
    return object.Get<Graphic>();
}

}  // namespace

Tween MoveAnchored(Object& target, Vec2 to, float seconds) {
    return Animate(
        target, to, seconds, [](Object& o) { return o.AnchoredPosition(); },
        [](Object& o, Vec2 v) { o.SetAnchoredPosition(v); });
}
Tween MoveAnchoredX(Object& target, float x, float seconds) {
    return Animate(
        target, x, seconds, [](Object& o) { return o.AnchoredPosition().x; },
        [](Object& o, float v) {
            // The other coordinate is read at each write, so this can run beside MoveAnchoredY
            // without either undoing the other. ScaleXTo does likewise.
            o.SetAnchoredPosition({v, o.AnchoredPosition().y});
        });
}
Tween MoveAnchoredY(Object& target, float y, float seconds) {
    return Animate(
        target, y, seconds, [](Object& o) { return o.AnchoredPosition().y; },
        [](Object& o, float v) {
            o.SetAnchoredPosition({o.AnchoredPosition().x, v});
        });
}
Tween MoveLocal(Object& target, Vec3 to, float seconds) {
    return Animate(
        target, to, seconds, [](Object& o) { return o.LocalPosition(); },
        [](Object& o, Vec3 v) { o.SetLocalPosition(v); });
}
Tween MoveWorld(Object& target, Vec3 to, float seconds) {
    return Animate(
        target, to, seconds, [](Object& o) { return o.WorldPosition(); },
        [](Object& o, Vec3 v) { o.SetWorldPosition(v); });
}
Tween ScaleTo(Object& target, Vec3 to, float seconds) {
    return Animate(
        target, to, seconds, [](Object& o) { return o.Scale(); },
        [](Object& o, Vec3 v) { o.SetScale(v); });
}
Tween ScaleTo(Object& target, float to, float seconds) {
    return ScaleTo(target, Vec3(to), seconds);
}
Tween ScaleXTo(Object& target, float to, float seconds) {
    return Animate(
        target, to, seconds, [](Object& o) { return o.Scale().x; },
        [](Object& o, float v) {
            o.SetScale({v, o.Scale().y, o.Scale().z});
        });
}
Tween RotateTo(Object& target, float degrees, float seconds) {
    return Animate(
        target, degrees, seconds, [](Object& o) { return o.Rotation(); },
        [](Object& o, float v) { o.SetRotation(v); });
}
// Does not go through Animate, which needs the end value up front; here the end depends on the
// rotation found at the start. From 30 by 90, halfway is 75.
Tween RotateBy(Object& target, float degrees, float seconds) {
    auto from = std::make_shared<float>();
    Ref<Object> handle(target);
    return target.GetWorld().Tweens().Add(
        target, seconds,
        [=] {
            if (auto* object = handle.Get()) *from = object->Rotation();
        },
        [=](float t) {
            if (auto* object = handle.Get()) object->SetRotation(*from + degrees * t);
        });
}
Tween RotateXTo(Object& target, float degrees, float seconds) {
    return Animate(
        target, degrees, seconds, [](Object& o) { return o.RotationX(); },
        [](Object& o, float v) { o.SetRotationX(v); });
}
Tween SizeTo(Object& target, Vec2 to, float seconds) {
    return Animate(
        target, to, seconds, [](Object& o) { return o.Size(); },
        [](Object& o, Vec2 v) { o.SetSize(v); });
}
Tween FadeTo(Object& target, float alpha, float seconds) {
    return Animate(
        target, alpha, seconds,
        [](Object& o) {
            auto* graphic = GraphicOf(o);
            // Without a graphic the tween writes nothing, yet it still runs its time and
            // completes. ColorTo and FillTo do the same.
            return graphic ? graphic->GetColor().a : 1.f;
        },
        [](Object& o, float v) {
            if (auto* graphic = GraphicOf(o)) graphic->SetColor(graphic->GetColor().WithAlpha(v));
        });
}
Tween FadeTexts(Object& target, float alpha, float seconds) {
    // The texts are listed when the tween starts, so that texts made during a delay take part.
    struct Faded {
        Ref<Text> text;
        float from;
    };
    auto faded = std::make_shared<std::vector<Faded>>();
    Ref<Object> handle(target);
    return target.GetWorld().Tweens().Add(
        target, seconds,
        [=] {
            // An Incremental loop runs this again for each play, and without clearing, the texts
            // would be listed twice.
            faded->clear();
            Object* object = handle.Get();
            if (!object) return;
            std::vector<Text*> texts;
            object->GetAllInChildren(texts, true);
            for (Text* text : texts) faded->push_back({text, text->Alpha()});
        },
        [=](float t) {
            for (const Faded& each : *faded) {
                // A text may be destroyed during the fade; its handle is then empty and the others
                // go on.
                if (Text* text = each.text.Get())
                    text->SetAlpha(each.from + (alpha - each.from) * t);
            }
        });
}
Tween ColorTo(Object& target, Color to, float seconds) {
    return Animate(
        target, to, seconds,
        [](Object& o) {
            auto* graphic = GraphicOf(o);
            return graphic ? graphic->GetColor() : palette::white;
        },
        [](Object& o, Color v) {
            if (auto* graphic = GraphicOf(o)) graphic->SetColor(v);
        });
}
Tween FillTo(Object& target, float amount, float seconds) {
    return Animate(
        target, amount, seconds,
        [](Object& o) {
            auto* image = o.Get<Image>();
            return image ? image->FillAmount() : 1.f;
        },
        [](Object& o, float v) {
            if (auto* image = o.Get<Image>()) image->SetFillAmount(v);
        });
}
// Has no start to read, so `from` holds for every play. `owner` only bounds its life: Update drops
// the tween once the owner is gone, and `set` is no longer called.
Tween TweenValue(Object& owner, float from, float to, float seconds,
                 std::function<void(float)> set) {
    return owner.GetWorld().Tweens().Add(owner, seconds, nullptr,
                                         [=](float t) { set(from + (to - from) * t); });
}
Tween DelayedCall(Object& owner, float seconds, std::function<void()> action) {
    return owner.GetWorld().Tweens().AddCall(owner, seconds, std::move(action));
}
int KillTweens(Object& target, bool complete) {
    return target.GetWorld().Tweens().Kill(target, complete);
}

}  // namespace wimbly
