#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// Under the rain, the phone facing the sky gets wet, and then turned to face the ground it stays
// dry: two pictures in turn.
class SolutionPanel070 : public PanelFamily {
public:
    SolutionPanel070() : PanelFamily("070") {}

    WIMBLY_FIELD(Ref<Object>, m_cover1Image);
    WIMBLY_FIELD(Ref<Object>, m_cover2Image);

private:
    Routine PlayAnimation() override {
        for (;;) {
            kit::Fade(*m_cover1Image, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(0.4f);
            kit::Fade(*m_cover1Image, 0, 0.4f, Ease::InOutSine);
            kit::Fade(*m_cover2Image, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(1.5f);
            kit::Fade(*m_cover1Image, 0, 0.01f);
            kit::Fade(*m_cover2Image, 0, 0.01f);
            co_await Seconds(0.1f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel070);

}  // namespace wimbly
