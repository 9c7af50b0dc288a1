/*
 * Checks pressed boxes against a fixed order of names, hiding each right one and starting over on
 * a wrong one. OnBoxPointerDown hands the pressed picture's parent to PressBox, where m_ansIndex
 * is the place in m_boxOrder reached so far.
 */
#include "stages/Stage096.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void Stage096::Bind(Binder& b) {
    BaseStage::Bind(b);
    b.Field("m_explainText", m_explainText);
    b.Field("m_box01Group", m_box01Group);
    b.Field("m_box02Group", m_box02Group);
    b.Field("m_box03Group", m_box03Group);
    b.Field("m_box04Group", m_box04Group);
    b.Field("m_box05Group", m_box05Group);
    b.Handler("OnBoxPointerDown", &Stage096::OnBoxPointerDown);
}

void Stage096::ShowExplain() {
    FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
}

void Stage096::OnBoxPointerDown(PointerEvent& event) {
    Object* picture = event.pressed.Get();
    if (picture && picture->Parent()) PressBox(*picture->Parent());
}

void Stage096::PressBox(Object& box) {
    // Once all five are found there is no next name to expect.
    if (m_ansIndex < 0 || m_ansIndex >= int(m_boxOrder.size())) return;
    const std::string& expected = m_boxOrder[size_t(m_ansIndex)];
    log::Info("{} / {}", expected, box.Name());
    if (box.Name().find(expected) != std::string::npos) {
        box.SetActive(false);
        // The fifth right box takes the index from 4 to 5, which passes the stage and makes the
        // guard above ignore later presses.
        if (++m_ansIndex > 4) AnswerRight();
        return;
    }
    // Pressing the gift after boxes 1 and 2 looks for "Box 03 Group", fails, and brings both back.
    m_ansIndex = 0;
    for (Object* each : {m_box01Group.Get(), m_box02Group.Get(), m_box03Group.Get(),
                         m_box04Group.Get(), m_box05Group.Get()})
        if (each) each->SetActive(true);
    Do_vibration();
    AnswerWrong();
}

WIMBLY_COMPONENT(Stage096);

}  // namespace wimbly
