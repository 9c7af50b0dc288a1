/*
 * Turns taps on the five choices into answers by comparing each with rightAnsObject. The animals
 * go straight through Choose, while a correct sun plays its tween and passes half a second later
 * through wait.
 */
#include "stages/nStage2.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "stages/components/Lookup.h"

namespace wimbly {

void nStage2::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("sun", sun);
    b.Field("giraffe", giraffe);
    b.Field("dog", dog);
    b.Field("bear", bear);
    b.Field("elephant", elephant);
    b.Field("rightAnsObject", rightAnsObject);
    b.Field("m_explainTObj", m_explainTObj);
    b.Handler("SunClick", &nStage2::SunClick);
    b.Handler("GiraffeClick", &nStage2::GiraffeClick);
    b.Handler("DogClick", &nStage2::DogClick);
    b.Handler("BearClick", &nStage2::BearClick);
    b.Handler("ElephantClick", &nStage2::ElephantClick);
}

void nStage2::ShowExplain() {
    if (Object* explain = m_explainTObj.Get()) explain->SetActive(true);
}

void nStage2::SunClick() {
    // A sun that is not the answer takes the animals' path, where the same comparison fails and
    // the tap is reported as wrong.
    if (rightAnsObject != sun) return Choose(sun);
    PlayTween(sun.Get());
    StartRoutine(&nStage2::wait);
}

void nStage2::GiraffeClick() {
    Choose(giraffe);
}
void nStage2::DogClick() {
    Choose(dog);
}
void nStage2::BearClick() {
    Choose(bear);
}
void nStage2::ElephantClick() {
    Choose(elephant);
}

void nStage2::Choose(const Ref<Object>& choice) {
    if (rightAnsObject == choice) return RightAnswer();
    // The wrong answer is tied to the tapped object, so an empty reference that does not match
    // reports nothing.
    if (Object* tapped = choice.Get()) WrongAnswer(*tapped);
}

Routine nStage2::wait() {
    co_await Seconds(0.5f);
    RightAnswer();
}

WIMBLY_COMPONENT(nStage2);

}  // namespace wimbly
