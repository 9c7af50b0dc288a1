#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The phone tips to the left (the upright picture cross-fades into the tipped one), the right
// punch button comes up and the hand presses it.
class SolutionPanel130 : public PanelFamily {
public:
    SolutionPanel130() : PanelFamily("130") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Image>, m_phoneImage);
    WIMBLY_FIELD(Ref<Image>, m_phoneFlipImage);
    WIMBLY_FIELD(Ref<Image>, m_rightButtonImage);

    void SetSolutionTextPosition() override {}

    Routine PlayAnimation() override {
        ResetValue();
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        co_await Seconds(0.3f);
        for (;;) {
            kit::Fade(m_phoneImage->GetObject(), 0, 0.5f, Ease::InOutSine);
            kit::Fade(m_phoneFlipImage->GetObject(), 1, 0.5f, Ease::InOutSine);
            co_await Seconds(0.5f);
            m_rightButtonImage->GetObject().SetActive(true);
            co_await Seconds(0.8f);
            m_handGroup->SetActive(true);
            co_await Seconds(0.5f);
            kit::MoveLocal(*m_handGroup, {-216, -114}, 0.5f, Ease::InOutSine);
            co_await Seconds(0.8f);
            Press(true);
            co_await Seconds(2);
            ResetValue();
            co_await Seconds(0.3f);
        }
    }

    // Back to the upright phone. The tipped one loses a whole alpha rather than being set
    // transparent, as it always has: from opaque that is the same.
    void ResetValue() {
        m_phoneImage->SetAlpha(1);
        m_phoneFlipImage->SetColor(m_phoneFlipImage->GetColor() - Color{0, 0, 0, 1});
        m_rightButtonImage->GetObject().SetActive(false);
        m_handGroup->SetActive(false);
        m_handGroup->SetLocalPosition(Vec2(-216, -206));
        Press(false);
    }

private:
    void Press(bool down) {
        m_handGroup->Find("Hand Image")->SetActive(!down);
        m_handGroup->Find("Hand Press Image")->SetActive(down);
    }
};
WIMBLY_COMPONENT(SolutionPanel130);

}  // namespace wimbly
