#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A hand comes down on the dot and stays, so that the dot shows its colour and the buttons; an
// arrow then draws itself from the dot to the button of that colour, pressed by a second finger.
class SolutionPanel066 : public PanelFamily {
public:
    SolutionPanel066() : PanelFamily("066") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObject);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        m_solutionObject->SetActive(true);
        for (;;) {
            kit::MoveLocal(hand, {hand.LocalPosition().x, 116}, 0.5f, Ease::InSine);
            co_await Seconds(0.5f);
            // The fill follows the frames: about 100 of them from empty to full.
            while (m_arrowImage->FillAmount() < 1) {
                m_arrowImage->SetFillAmount(m_arrowImage->FillAmount() + 0.01f);
                co_await NextFrame();
            }
            co_await Seconds(2.5f);
            hand.SetLocalPosition({170, 320, 0});
            m_arrowImage->SetFillAmount(0);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel066);

}  // namespace wimbly
