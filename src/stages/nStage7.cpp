/*
 * Swaps the owl's picture on the first pass and reports the answer itself, so it also keeps the
 * once-only flag.
 */
#include "stages/nStage7.h"

#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void nStage7::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("OwlObject", OwlObject);
    b.Field("OwlOff", OwlOff);
    b.Field("m_explainText", m_explainText);
    b.Handler<SecondSetStage>("WrongAnswer", &SecondSetStage::WrongAnswer);
}

void nStage7::RightAnswer() {
    if (rCallOnce) return;
    // Set here because the base RightAnswer is not called; a second sensor reporting the same drop
    // then stops at the check above.
    rCallOnce = true;
    ChangeSprite();
    PlayScreenAnswers::Correct();
}

void nStage7::ShowExplain() {
    if (Text* text = m_explainText.Get()) {
        FadeTo(text->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }
}

void nStage7::ChangeSprite() {
    if (Image* owl = OwlObject.Get()) owl->SetPicture(OwlOff);
}

WIMBLY_COMPONENT(nStage7);

}  // namespace wimbly
