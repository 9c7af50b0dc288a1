#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The phone goes face down over the elephant's show, and when it comes back up the elephant has
// gone.
class SolutionPanel015 : public PanelFamily {
public:
    SolutionPanel015() : PanelFamily("015") {}

    WIMBLY_FIELD(Ref<Object>, ElephantImage);
    WIMBLY_FIELD(Ref<Object>, PhoneImage);
    WIMBLY_FIELD(Ref<Object>, Cover1);
    WIMBLY_FIELD(Ref<Object>, Cover2);

    // A second call starts the loop again from its first picture.
    void PlaySolutionAnimation() override { RestartRoutine(&SolutionPanel015::PhoneAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel015::PhoneAnimation); }

private:
    Routine PhoneAnimation() {
        for (;;) {
            kit::Fade(*ElephantImage, 1, 0.01f);
            kit::Fade(*PhoneImage, 1, 0.01f);
            kit::Fade(*Cover1, 0, 0.01f);
            kit::Fade(*Cover2, 0, 0.01f);
            co_await Seconds(0.02f);
            Cover1->SetActive(true);
            Cover2->SetActive(true);
            co_await Seconds(1);
            kit::Fade(*ElephantImage, 0, 0.4f, Ease::InOutSine);
            kit::Fade(*PhoneImage, 0, 0.4f, Ease::InOutSine);
            kit::Fade(*Cover1, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(0.4f);
            kit::Fade(*Cover1, 0, 0.4f, Ease::InOutSine);
            kit::Fade(*Cover2, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(1.4f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel015);

}  // namespace wimbly
