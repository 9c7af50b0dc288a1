/*
 * Cycles two covers for as long as the routine runs, starting timed fades and then waiting beside
 * them; a round lasts about 2.82 s.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// Over the frowning face, the phone turned face down and then the face smiling, in turn.
class SolutionPanel051 : public PanelFamily {
public:
    SolutionPanel051() : PanelFamily("051") {}

    WIMBLY_FIELD(Ref<Object>, Cover1);
    WIMBLY_FIELD(Ref<Object>, Cover2);

private:
    Routine PlayAnimation() override {
        for (;;) {
            Cover1->SetActive(true);
            Cover2->SetActive(true);
            co_await Seconds(1);
            kit::Fade(*Cover1, 1, 0.4f, Ease::InOutSine);
            co_await Seconds(0.4f);
            kit::Fade(*Cover1, 0, 0.4f, Ease::InOutSine);
            kit::Fade(*Cover2, 1, 0.4f, Ease::InOutSine);
            // The cross-fade takes 0.4 s of this wait, so Cover2 rests in full view for about 1 s.
            co_await Seconds(1.4f);
            kit::Fade(*Cover1, 0, 0.01f);
            kit::Fade(*Cover2, 0, 0.01f);
            // Outlasts the 0.01 s fades, so both covers are clear when the next round starts.
            co_await Seconds(0.02f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel051);

}  // namespace wimbly
