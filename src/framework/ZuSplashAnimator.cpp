/*
 * Plays a fixed 2.7-second timeline whose poses are computed afresh from the current time.
 * SetInteger starts it; each Update advances time_, poses the objects, then hands Raise the
 * stretch of time just covered, so that the events inside it reach onEvent in table order. Empty
 * object references are skipped.
 */
#include "framework/ZuSplashAnimator.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

namespace {

struct Event {
    float time;
    const char* name;
    int argument;
};

// The scene passed to LoadScene is the game scene, second in the build order.
constexpr Event kEvents[] = {
    {0.05f, "PlayClickSFX", 0},
    {0.3f, "LoadScene", 1},
    {0.45f, "PlayExplosionSFX", 0},
    {1.2f, "StopClickSFX", 0},
    {1.7f, "ActivateScene", 0},
    {2.2f, "StopExplosionSFX", 0},
    {ZuSplashAnimator::kLength, "SetDisable", 0},
};

// How far along [start, start + length] the time is, eased.
float Phase(float time, float start, float length, Ease ease) {
    // Clamping holds the start value before the window and the end value after it: with start 0.45
    // and length 0.4, time 0.65 gives 0.5 before easing.
    return Evaluate(ease, std::clamp((time - start) / length, 0.f, 1.f));
}

void SetAlpha(Object* object, float alpha) {
    if (!object) return;
    if (auto* graphic = object->Get<Graphic>()) graphic->SetAlpha(alpha);
}

}  // namespace

void ZuSplashAnimator::Bind(Binder& b) {
    b.Field("bulb", bulb);
    b.Field("glow", glow);
    b.Field("title", title);
    b.Field("tagline", tagline);
    b.Field("rays", rays);
    b.Field("curtain", curtain);
}

void ZuSplashAnimator::Awake() {
    // The rest position must be read before Pose(0) shifts the title 70 units off it.
    if (title) titleRest_ = title->AnchoredPosition();
    Pose(0);
}

void ZuSplashAnimator::SetInteger(std::string_view name, int value) {
    parameters_.insert_or_assign(std::string(name), value);
    // Requiring time_ to be 0 makes the start a single one: a finished run stays at kLength, so
    // setting the parameter again does not replay it.
    if (name == "animation" && value == 1 && !playing_ && time_ == 0) playing_ = true;
}

int ZuSplashAnimator::GetInteger(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0 : it->second;
}

void ZuSplashAnimator::Update() {
    if (!playing_ || speed <= 0) return;
    const float from = time_;
    // Stopping exactly at kLength lets the last event, timed at kLength, pass the test in Raise.
    time_ = std::min(kLength, time_ + GetWorld().DeltaTime() * speed);
    Pose(time_);
    if (time_ >= kLength) playing_ = false;
    Raise(from, time_);
}

void ZuSplashAnimator::Raise(float from, float to) {
    for (const Event& event : kEvents) {
        // The interval leaves out its start and includes its end, so an event on a frame boundary
        // is raised once, in the step that ends there.
        if (event.time <= from || event.time > to) continue;
        if (onEvent) onEvent(event.name, event.argument);
        // An event may end the splash, and this component with it.
        if (IsDestroying()) return;
    }
}

void ZuSplashAnimator::Pose(float t) {
    if (Object* object = bulb.Get()) {
        object->SetScale(0.2f + 0.8f * Phase(t, 0, 0.5f, Ease::OutBack));
        SetAlpha(object, Phase(t, 0, 0.2f, Ease::OutQuad));
    }
    const float light = Phase(t, 0.45f, 0.4f, Ease::OutQuad);
    if (Object* object = glow.Get()) {
        object->SetScale(0.6f + 0.4f * light);
        SetAlpha(object, light);
    }
    for (size_t i = 0; i < rays.size(); ++i) {
        Object* ray = rays[i].Get();
        if (!ray) continue;
        // Rays start 0.04 s apart: ray 3 grows from 0.62 to 0.97. OutBack overshoots 1, which the
        // scale follows but the alpha is capped against.
        const float pop = Phase(t, 0.5f + 0.04f * float(i), 0.35f, Ease::OutBack);
        ray->SetScale(Vec3(1, std::max(0.f, pop), 1));
        SetAlpha(ray, std::min(1.f, pop));
    }
    if (Object* object = title.Get()) {
        const float rise = Phase(t, 0.6f, 0.5f, Ease::OutCubic);
        object->SetAnchoredPosition(titleRest_ + Vec2(0, -70 * (1 - rise)));
        SetAlpha(object, rise);
    }
    SetAlpha(tagline.Get(), Phase(t, 1.0f, 0.45f, Ease::OutQuad));
    if (CanvasGroup* group = curtain.Get())
        group->SetAlpha(1 - Phase(t, 2.25f, 0.45f, Ease::InOutSine));
}

WIMBLY_COMPONENT(ZuSplashAnimator);

}  // namespace wimbly
