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
class Stage121 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_hideDiceImage);
    WIMBLY_FIELD(Ref<Image>, m_rightDiceImage);
    WIMBLY_FIELD(Ref<Image>, m_leftDiceImage);
    WIMBLY_FIELD(std::string, m_dice5PointSprite);
    WIMBLY_FIELD(std::string, m_dice6PointSprite);
    bool m_isPass = false;
    bool m_isDrag = false;
    bool m_isTwoDicesIsSix = false;
    bool m_isAnimation = false;
    float m_maxMagnitude = 2.5f;
    float m_maxMoveDistance = 100;
    int m_shakeCount = 0;

    void PrepareView() override {
        m_isPass = m_isDrag = m_isTwoDicesIsSix = m_isAnimation = false;
        m_maxMagnitude = 2.5f;
        m_maxMoveDistance = 100;
        m_shakeCount = 0;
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
        if (m_isDrag && m_isTwoDicesIsSix) {
            m_isPass = true;
            AnswerRight();
        } else {
            AnswerWrong();
        }
    }

private:
    Routine DetectShake() {
        return Poll(
            [this] {
                if (m_isAnimation || glm::length(Acceleration()) <= m_maxMagnitude) return;
                m_isAnimation = true;
                ++m_shakeCount;
                m_isTwoDicesIsSix =
                    dice::DealRoll(m_shakeCount, *m_leftDiceImage, *m_rightDiceImage,
                                   m_dice5PointSprite, m_dice6PointSprite);
                StartRoutine(&Stage121::DiceAnimation);
            },
            PollGuard::Unguarded);
    }

    Routine DiceAnimation() {
        co_await dice::Wobble(m_leftDiceImage->GetObject(), m_rightDiceImage->GetObject());
        m_isAnimation = false;
    }
};
WIMBLY_COMPONENT(Stage121);

}  // namespace wimbly
