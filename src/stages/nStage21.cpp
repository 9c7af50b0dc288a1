/*
 * Binds the explanation text and fades it to full opacity over half a second; no answer is counted
 * or decided here.
 */
#include "stages/nStage21.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void nStage21::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("m_explainText", m_explainText);
}

void nStage21::ShowExplain() {
    FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
}

WIMBLY_COMPONENT(nStage21);

}  // namespace wimbly
