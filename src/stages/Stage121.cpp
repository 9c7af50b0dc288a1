#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/DiceRoll.h"

namespace wimbly {

// "Roll a total of 18!" Two dice can make 12 at most, however often the phone is shaken (every
// third shake brings a double six). The left die stands on a third one, a six, and casts the
// longer shadow for it: dragged off the stack (once the finger is more than 100 units from the
// middle of the screen) it shows the six below. Done passes with the third die in view and the
// last roll a double six.
class Stage121 : public DiceStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_hideDiceImage);
    bool m_isPass = false;
    bool m_isDrag = false;
    float m_maxMoveDistance = 100;

    Stage121() : DiceStage(2.5f) {}

    void PrepareView() override {
        m_isPass = m_isDrag = false;
        PrepareDice();
        m_maxMoveDistance = 100;
        m_hideDiceImage->GetObject().SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage121::DetectShake);
    }

    // The left die, lifted off the stack. Both guards must hold to stop it, as they must for Done.
    WIMBLY_HANDLER(OnObjectDrag)(PointerEvent& eventData) {
        if (m_isPass && m_isAnimation) return;
        const Vec2 point = kit::CanvasPoint(eventData.position);
        if (glm::length(point) > m_maxMoveDistance)
            m_isDrag = true;
        else if (!m_isDrag)
            return;
        StopRoutine(&Stage121::DiceAnimation);
        m_isAnimation = false;
        m_hideDiceImage->GetObject().SetActive(true);
        for (Image* die : {m_leftDiceImage.Get(), m_rightDiceImage.Get()}) {
            KillTweens(die->GetObject());
            die->GetObject().SetRotation(0);
        }
        if (Object* dragged = eventData.dragged.Get()) kit::FollowPointer(*dragged, eventData);
    }

    WIMBLY_HANDLER(OnDoneButtonPointerDown)() {
        if (m_isPass && m_isAnimation) return;
        if (m_isDrag && m_isTwoDicesAreSix) {
            m_isPass = true;
            AnswerRight();
        } else {
            AnswerWrong();
        }
    }
};
WIMBLY_COMPONENT(Stage121);

}  // namespace wimbly
