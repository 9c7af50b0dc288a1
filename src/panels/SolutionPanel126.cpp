/*
 * Joins two scenes in one loop: the phone shake, then a copy and paste on the table. The phone
 * group and the dice group take turns, one hidden as the other is shown. A single option group
 * serves as both menus, moved and with its Copy button switched off for the second. ResetValue
 * returns to the phone scene, and the loop then shows the arrow again before the next shake.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"
#include "panels/PhoneShake.h"

namespace wimbly {

// The phone shakes up a double six; then, on the table, a finger holds a six until Copy comes up
// and takes it, holds an empty spot until Paste comes up and takes that, and a third six lies
// there.
class SolutionPanel126 : public PanelFamily {
public:
    SolutionPanel126() : PanelFamily("126") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_phoneGroup);
    WIMBLY_FIELD(Ref<Object>, m_dicesGroup);
    WIMBLY_FIELD(Ref<Object>, m_optionGroup);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_leftDiceInPhoneGroupImage);
    WIMBLY_FIELD(Ref<Image>, m_hideDiceImage);
    WIMBLY_FIELD(std::string, m_dice5PointSprite);
    WIMBLY_FIELD(std::string, m_dice6PointSprite);

    void SetSolutionTextPosition() override {}

    // Covers both scenes, since a pass ends on the table with the phone hidden, the third six
    // showing and the Copy button off.
    void ResetValue() {
        m_phoneGroup->SetActive(true);
        m_phoneGroup->SetLocalPosition(Vec2(0, 0));
        m_arrowImage->GetObject().SetActive(false);
        m_handImage->GetObject().SetActive(false);
        m_handImage->GetObject().SetLocalPosition(Vec2(409, -315));
        m_optionGroup->SetActive(false);
        m_optionGroup->SetLocalPosition(Vec2(-338, 46));
        m_dicesGroup->SetActive(false);
        m_hideDiceImage->GetObject().SetActive(false);
        ShowCopyButton(true);
        m_leftDiceInPhoneGroupImage->SetPicture(m_dice5PointSprite);
    }

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& options = *m_optionGroup;
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        m_arrowImage->GetObject().SetActive(true);
        co_await Seconds(0.5f);
        for (;;) {
            co_await panels::PhoneShake(m_phoneGroup, m_leftDiceInPhoneGroupImage,
                                        m_dice6PointSprite);
            // Runs only after the awaited shake has ended, so the phone is not taken away in the
            // middle of it.
            m_phoneGroup->SetActive(false);
            m_dicesGroup->SetActive(true);
            m_arrowImage->GetObject().SetActive(false);
            hand.SetActive(true);
            kit::MoveLocal(hand, Vec2(-143, -141), 0.5f, Ease::InOutSine);
            // The slide takes 0.5 s of this second; the other half is the finger's hold before the
            // menu comes up.
            co_await Seconds(1);
            options.SetActive(true);
            co_await Seconds(0.5f);
            kit::MoveLocal(hand, Vec2(-300, -141), 0.5f, Ease::InOutSine);
            co_await Seconds(0.8f);
            options.SetActive(false);
            kit::MoveLocal(hand, Vec2(32, -269), 0.5f, Ease::InOutSine);
            co_await Seconds(1);
            // The group is shown before it is moved and changed, but no wait separates the three
            // calls, so the menu does not appear at the Copy position first.
            options.SetActive(true);
            options.SetLocalPosition(Vec2(-117, -77));
            ShowCopyButton(false);
            co_await Seconds(0.5f);
            kit::MoveLocal(hand, Vec2(-91, -280), 0.5f, Ease::InOutSine);
            co_await Seconds(0.8f);
            options.SetActive(false);
            hand.SetActive(false);
            // The six appears in the same step in which menu and hand vanish, then stays for 2.5 s
            // until the reset.
            m_hideDiceImage->GetObject().SetActive(true);
            co_await Seconds(2.5f);
            ResetValue();
            co_await Seconds(0.3f);
            m_arrowImage->GetObject().SetActive(true);
            co_await Seconds(0.5f);
        }
    }

private:
    // Finds the button by its object name, which has to match exactly. If there is no such child
    // the call does nothing, and the menu would look the same in both rounds.
    void ShowCopyButton(bool shown) {
        if (Object* copy = m_optionGroup->Find("Button Copy Image")) copy->SetActive(shown);
    }
};
WIMBLY_COMPONENT(SolutionPanel126);

}  // namespace wimbly
