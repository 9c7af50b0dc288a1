#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// Two hands draw the curtains halfway open and let the sun in; then the curtains close again.
class SolutionPanel012 : public PanelFamily {
public:
    SolutionPanel012() : PanelFamily("012") {}

    WIMBLY_FIELD(Ref<Object>, m_windowGroup);
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Image>, m_rightCurtain);
    WIMBLY_FIELD(Ref<Image>, m_leftCurtain);
    WIMBLY_FIELD(Ref<Image>, m_rightHandImage);
    WIMBLY_FIELD(Ref<Image>, m_leftHandImage);

private:
    Routine PlayAnimation() override {
        m_windowGroup->SetActive(true);
        co_await Seconds(0.5f);
        Object& right = m_rightHandImage->GetObject();
        Object& left = m_leftHandImage->GetObject();
        for (;;) {
            m_handGroup->SetActive(true);
            kit::MoveLocal(right, {200, right.LocalPosition().y}, 0.5f, Ease::InOutSine);
            kit::MoveLocal(left, {-200, left.LocalPosition().y}, 0.5f, Ease::InOutSine);
            // The curtains follow the hands from the same frame, until the right one is half
            // drawn; the left one takes the same steps.
            while (m_rightCurtain->FillAmount() > 0.5f) {
                m_leftCurtain->SetFillAmount(m_leftCurtain->FillAmount() - 0.02f);
                m_rightCurtain->SetFillAmount(m_rightCurtain->FillAmount() - 0.02f);
                co_await NextFrame();
            }
            co_await Seconds(2.5f);
            m_handGroup->SetActive(false);
            right.SetLocalPosition(Vec2(88, -127));
            left.SetLocalPosition(Vec2(-88, -127));
            m_leftCurtain->SetFillAmount(1);
            m_rightCurtain->SetFillAmount(1);
            co_await NextFrame();
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel012);

}  // namespace wimbly
