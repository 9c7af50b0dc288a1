/*
 * Gives templates named handlers and fields for swapping children, growing an object and fading
 * objects in. The components share no state and mostly act on their own object; FadeInOnEnter
 * instead acts on a list of targets, when a trigger contact brings in the named piece.
 */
#include "stages/components/TemplateToys.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"

namespace wimbly {

void OwlSpriteSwitcher::Bind(Binder& b) {
    b.Handler("SwicthSprite", &OwlSpriteSwitcher::SwicthSprite);
}

void OwlSpriteSwitcher::SwicthSprite() {
    // Children are picked by position, so their order in the template matters. Calling this again
    // changes nothing.
    if (Object* first = GetObject().Child(0)) first->SetActive(false);
    if (Object* second = GetObject().Child(1)) second->SetActive(true);
}

void Scaler::Bind(Binder& b) {
    b.Handler("Inc_Scale", &Scaler::Inc_Scale);
}

void Scaler::Inc_Scale() {
    // Adds a fixed 0.1 instead of multiplying: from 1, three calls give 1.3, not 1.331.
    GetObject().SetScale(GetObject().Scale() + Vec3(0.1f));
}

Tictactoe::Tictactoe() {
    TakePointerEvents(kPointerClick);
}

void Tictactoe::Bind(Binder& b) {
    b.Handler("Click", &Tictactoe::Click);
}

void Tictactoe::OnPointer(PointerKind kind, PointerEvent&) {
    if (kind == kPointerClick) Click();
}

void PingStagePanel::Bind(Binder& b) {
    b.Optional("StagePanel", StagePanel);
}

void FadeInOnEnter::Bind(Binder& b) {
    b.Field("piece", piece);
    b.Field("targets", targets);
    b.Field("seconds", seconds);
}

void FadeInOnEnter::OnTriggerEnter(Collider& other) {
    if (done_ || other.GetObject().Name() != piece) return;
    // Set before the fades start and never cleared, so a piece that leaves and returns does not
    // restart them.
    done_ = true;
    for (const Ref<Object>& target : targets) {
        if (Object* object = target.Get()) FadeTo(*object, 1, seconds).SetEase(Ease::InOutSine);
    }
}

WIMBLY_COMPONENT(OwlSpriteSwitcher);
WIMBLY_COMPONENT(FadeInOnEnter);
WIMBLY_COMPONENT(Scaler);
WIMBLY_COMPONENT(Tictactoe);
WIMBLY_COMPONENT(PingStagePanel);

}  // namespace wimbly
