/*
 * Loops a hand that rises, swaps to its pressing picture, and is hidden and put back below for the
 * next round. Before the loop the routine adapts the circle to the language and shows the solution
 * group. The waits are matched by hand to the length of the tween.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A hand rising to the misspelled word of the question and pressing it, over and over.
class SolutionPanel006 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handPressImage);

    std::string GetSolutionText() override { return Term("Solution006_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel006::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel006::PlayAnimation); }

private:
    Routine PlayAnimation() {
        // The match is by containment, so a longer code that includes "zh-TW" counts as well. The
        // circle is adjusted before the group is switched on, so it is already in place when the
        // group appears.
        if (Localization::Current().CurrentCode().find("zh-TW") != std::string_view::npos) {
            m_circleImage->GetObject().SetLocalPosition(Vec2(69, 127));
            m_circleImage->GetObject().SetSize(Vec2(172, 80));
        }
        co_await FixedStep();
        m_solutionGroup->SetActive(true);
        Object& hand = *m_handGroup;
        for (;;) {
            hand.SetActive(true);
            MoveAnchoredY(hand, -9, 0.8f).SetEase(Ease::InSine);
            // The rise takes 0.8 s, which leaves the hand at rest for 0.3 s before it presses.
            co_await Seconds(1.1f);
            m_handImage->GetObject().SetActive(false);
            m_handPressImage->GetObject().SetActive(true);
            co_await Seconds(1);
            m_handImage->GetObject().SetActive(true);
            m_handPressImage->GetObject().SetActive(false);
            // The hand keeps its x and returns to its low start. Without this the next rise would
            // begin where the last one ended and show no movement.
            hand.SetLocalPosition(Vec2(hand.LocalPosition().x, -127));
            hand.SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel006);

}  // namespace wimbly
