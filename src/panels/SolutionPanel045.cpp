#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The phone turns a quarter turn clockwise, the giraffe on it comes upright, and the angle is
// shown.
class SolutionPanel045 : public PanelFamily {
public:
    SolutionPanel045() : PanelFamily("045") {}

    WIMBLY_FIELD(Ref<Object>, m_phoneImage);
    WIMBLY_FIELD(Ref<Object>, m_angleGroup);

private:
    Routine PlayAnimation() override {
        co_await FixedStep();
        for (;;) {
            kit::Turn(*m_phoneImage, -90, 1.5f, Ease::OutSine);
            co_await Seconds(1.5f);
            m_angleGroup->SetActive(true);
            co_await Seconds(3.5f);
            m_phoneImage->SetRotation(0);
            m_angleGroup->SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel045);

}  // namespace wimbly
