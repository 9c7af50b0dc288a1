/*
 * Answers a tap on the right icon by building a ring over the panda and then passing, and fades in
 * the explanation on request.
 */
#include "stages/nStage23.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void nStage23::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("Circle", Circle);
    b.Field("Panda", Panda);
    b.Field("m_explainText", m_explainText);
    b.Handler("CorrectClick", &nStage23::CorrectClick);
}

void nStage23::ShowExplain() {
    FadeTo(*m_explainText, 1, 0.5f).SetEase(Ease::InOutSine);
}

void nStage23::CorrectClick() {
    // The mark is decoration: with either reference empty it is left out and the pass still
    // follows.
    if (Circle && Panda) {
        // A copy of the ring, centred on the panda and taking no touches.
        Object& mark = GetWorld().Create("Circle", Panda.Get());
        mark.SetSizeDelta(Circle->SizeDelta());
        auto& ring = mark.Add<Image>();
        if (auto* source = Circle->Get<Image>()) {
            ring.SetPicture(source->GetPicture());
            ring.SetColor(source->GetColor());
        }
        // The mark lies over the panda, and as a raycast target it could take the taps meant for
        // what is beneath.
        ring.SetRaycastTarget(false);
    }
    RightAnswer();
}

WIMBLY_COMPONENT(nStage23);

}  // namespace wimbly
