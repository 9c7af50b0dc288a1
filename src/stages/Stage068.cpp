#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Only one note tells the truth. Which box holds the ring?" A: "The ring is in here." B: "The
// ring is not in here." C: "The ring is not in box A." With the ring in A, notes A and B are
// true; in C, notes B and C; only in B is a single note (C's) true. A press on A or C is wrong
// and shows that box open and empty for 2 s; B opens with the ring and passes a second later.
class Stage068 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainGroup);
    WIMBLY_FIELD(Ref<Object>, ARingboxOpenImage);
    WIMBLY_FIELD(Ref<Object>, BRingboxOpenImage);
    WIMBLY_FIELD(Ref<Object>, CRingboxOpenImage);
    WIMBLY_FIELD(Ref<Image>, ShineImage);
    bool isPassStage = false;

    void PrepareView() override { ExplainGroup->SetActive(false); }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainGroup->SetActive(true);
    }

    WIMBLY_HANDLER(OnPointerDownOptionGroupA)(PointerEvent& event) {
        if (isPassStage) return;
        AnswerWrong(event);
        StopRoutine(&Stage068::DelayToCloseBoxA);
        ARingboxOpenImage->SetActive(true);
        StartRoutine(&Stage068::DelayToCloseBoxA);
    }

    WIMBLY_HANDLER(OnPointerDownOptionGroupB)(PointerEvent&) {
        if (isPassStage) return;
        isPassStage = true;
        BRingboxOpenImage->SetActive(true);
        StartRoutine(&Stage068::ShiningAnimation);
        // A delayed call of the stage's own: leaving during the wait answers nothing.
        Delay(1, [this] { AnswerRight(); });
    }

    WIMBLY_HANDLER(OnPointerDownOptionGroupC)(PointerEvent& event) {
        if (isPassStage) return;
        AnswerWrong(event);
        StopRoutine(&Stage068::DelayToCloseBoxC);
        CRingboxOpenImage->SetActive(true);
        StartRoutine(&Stage068::DelayToCloseBoxC);
    }

private:
    Routine DelayToCloseBoxA() {
        co_await Seconds(2);
        ARingboxOpenImage->SetActive(false);
    }
    Routine DelayToCloseBoxC() {
        co_await Seconds(2);
        CRingboxOpenImage->SetActive(false);
    }

    Routine ShiningAnimation() {
        Object& shine = ShineImage->GetObject();
        kit::Fade(shine, 0.6f, 1);
        while (ShineImage->FillAmount() < 1) {
            ShineImage->SetFillAmount(ShineImage->FillAmount() + 0.02f);
            co_await EndOfFrame();
        }
        kit::Fade(shine, 0, 0.5f);
    }
};
WIMBLY_COMPONENT(Stage068);

}  // namespace wimbly
