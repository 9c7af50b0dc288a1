/*
 * Waits for a phone shake that is given the six's picture, then has the hand drag the hidden die
 * into view. ResetValue puts the five and the start positions back after each pass. It also hides
 * the arrow, which the loop shows again 0.3 s later, so every pass begins as the first did: arrow
 * on, then half a second's wait.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"
#include "panels/PhoneShake.h"

namespace wimbly {

// The phone shakes and its left die turns from five to six; then a finger slides the third six
// out from under the left die, down and to the right.
class SolutionPanel121 : public PanelFamily {
public:
    SolutionPanel121() : PanelFamily("121") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_phoneGroup);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_leftDiceImage);
    WIMBLY_FIELD(Ref<Image>, m_hideDiceImage);
    // The five is what ResetValue puts back; the six goes to PhoneShake.
    WIMBLY_FIELD(std::string, m_dice5PointSprite);
    WIMBLY_FIELD(std::string, m_dice6PointSprite);

    void SetSolutionTextPosition() override {}

    void ResetValue() {
        m_phoneGroup->SetLocalPosition(Vec2(0, 0));
        m_arrowImage->GetObject().SetActive(false);
        m_handImage->GetObject().SetActive(false);
        m_handImage->GetObject().SetLocalPosition(Vec2(-368, -160));
        m_hideDiceImage->GetObject().SetLocalPosition(Vec2(-60, 0));
        m_leftDiceImage->SetPicture(m_dice5PointSprite);
    }

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& hidden = m_hideDiceImage->GetObject();
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        m_arrowImage->GetObject().SetActive(true);
        co_await Seconds(0.5f);
        for (;;) {
            // Awaited, unlike the slides below, so the hand does not appear until the shake
            // routine has ended.
            co_await panels::PhoneShake(m_phoneGroup, m_leftDiceImage, m_dice6PointSprite);
            m_arrowImage->GetObject().SetActive(false);
            hand.SetActive(true);
            kit::MoveLocal(hand, Vec2(-35, -113), 0.5f, Ease::InOutSine);
            co_await Seconds(0.8f);
            // Die and hand must travel by the same offset, time and easing, or the finger would
            // slip off the die. The die goes from (-60, 0) to (0, -111) and the hand from (-35,
            // -113) to (25, -224): both 60 right and 111 down.
            kit::MoveLocal(hidden, Vec2(0, -111), 0.5f, Ease::InOutSine);
            kit::MoveLocal(hand, Vec2(25, -224), 0.5f, Ease::InOutSine);
            co_await Seconds(2.5f);
            ResetValue();
            co_await Seconds(0.3f);
            m_arrowImage->GetObject().SetActive(true);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel121);

}  // namespace wimbly
