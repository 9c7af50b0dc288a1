/*
 * Joins the template's buttons to the answers: the decoys get their click callbacks in Start, and
 * the right button passes or fails by AllowClick at the moment of the tap.
 */
#include "stages/nStage22.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Controls.h"

namespace wimbly {

void nStage22::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("wrongClicks", wrongClicks);
    b.Handler("CorrectClick", &nStage22::CorrectClick);
    b.Handler("WrongClick", &nStage22::WrongClick);
}

void nStage22::Start() {
    Ref<nStage22> self(this);
    for (const Ref<Object>& decoy : wrongClicks) {
        Button* button = decoy ? decoy->Get<Button>() : nullptr;
        if (!button) continue;
        // Holds a Ref, not a bare this, and tests it at the click, since the button may outlive
        // the stage.
        button->AddClick([self] {
            if (self) self->WrongAnswer();
        });
    }
}

void nStage22::CorrectClick() {
    if (AllowClick)
        RightAnswer();
    else
        WrongAnswer();
}

WIMBLY_COMPONENT(nStage22);

}  // namespace wimbly
