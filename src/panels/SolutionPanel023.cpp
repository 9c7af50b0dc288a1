/*
 * Drives the scene as one endless routine that cross-fades two phone pictures, brings in the
 * switch and a hand, and swaps pictures for the press. Fades carry the slower changes, and
 * SetActive the instant ones. A round takes about 5.1 s.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The phone tips to the left, the wall with the switch slides in, and a hand presses it.
class SolutionPanel023 : public PanelFamily {
public:
    SolutionPanel023() : PanelFamily("023") {}

    WIMBLY_FIELD(Ref<Object>, SwitchGroup);
    WIMBLY_FIELD(Ref<Object>, PhoneImage1);
    WIMBLY_FIELD(Ref<Object>, PhoneImage2);
    WIMBLY_FIELD(Ref<Object>, HandImage);
    WIMBLY_FIELD(Ref<Object>, HandPressImage);
    WIMBLY_FIELD(Ref<Object>, SwitchOnImage);

    Routine PlayAnimation() override {
        co_await Seconds(1);
        for (;;) {
            kit::Fade(*PhoneImage1, 0, 0.3f);
            kit::Fade(*PhoneImage2, 1, 0.3f);
            co_await Seconds(0.6f);
            SwitchGroup->SetActive(true);
            kit::Fade(*HandImage, 1, 0.3f);
            co_await Seconds(0.6f);
            HandImage->SetActive(false);
            HandPressImage->SetActive(true);
            // Hiding the lit picture in the same step as the press makes the switch react to the
            // hand.
            SwitchOnImage->SetActive(false);
            co_await Seconds(0.3f);
            HandImage->SetActive(true);
            HandPressImage->SetActive(false);
            co_await Seconds(1.3f);
            SwitchOnImage->SetActive(true);
            SwitchGroup->SetActive(false);
            // Fades of 0.003 s act as an immediate reset to transparent, leaving the hand ready to
            // fade in again next round.
            kit::Fade(*HandImage, 0, 0.003f);
            kit::Fade(*PhoneImage2, 0, 0.003f);
            // Both phone pictures are transparent during this second. The first then returns in
            // 0.3 s and is held for another second before the next round, like the wait before the
            // loop.
            co_await Seconds(1);
            kit::Fade(*PhoneImage1, 1, 0.3f);
            co_await Seconds(1.3f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel023);

}  // namespace wimbly
