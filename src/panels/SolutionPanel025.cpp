#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The phone turns a quarter turn clockwise, its 8 lies down as infinity, and a finger presses
// OK. The stage calls this routine its SolutionAnimation; the family starts it as PlayAnimation.
class SolutionPanel025 : public PanelFamily {
public:
    SolutionPanel025() : PanelFamily("025") {}

    WIMBLY_FIELD(Ref<Object>, PhoneImage);
    WIMBLY_FIELD(Ref<Object>, EnterGroup);
    WIMBLY_FIELD(Ref<Object>, HandImage);
    WIMBLY_FIELD(Ref<Object>, HandPressImage);
    WIMBLY_FIELD(Ref<Object>, InfinityText);

    Routine PlayAnimation() override {
        co_await Seconds(0.5f);
        for (;;) {
            kit::Turn(*PhoneImage, -90, 0.3f);
            co_await Seconds(0.3f);
            InfinityText->SetActive(true);
            co_await Seconds(0.6f);
            EnterGroup->SetActive(true);
            kit::Fade(*HandImage, 1, 0.3f);
            co_await Seconds(0.6f);
            HandImage->SetActive(false);
            HandPressImage->SetActive(true);
            co_await Seconds(0.3f);
            HandImage->SetActive(true);
            HandPressImage->SetActive(false);
            co_await Seconds(1.3f);
            PhoneImage->SetRotation(0);
            EnterGroup->SetActive(false);
            InfinityText->SetActive(false);
            kit::Fade(*HandImage, 0, 0.3f);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel025);

}  // namespace wimbly
