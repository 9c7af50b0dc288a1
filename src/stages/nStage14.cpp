/*
 * Binds the explanation text by name and fades it in over half a second; the stage keeps no answer
 * state of its own.
 */
#include "stages/nStage14.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void nStage14::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("m_explainText", m_explainText);
}

void nStage14::ShowExplain() {
    FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
}

WIMBLY_COMPONENT(nStage14);

}  // namespace wimbly
