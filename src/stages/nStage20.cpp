#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"
#include "stages/components/EventClick.h"

namespace wimbly {

// "Load exactly 12 kg." Five weights, each tapped at most twice; OK weighs the taps by each
// weight's Amount. Any way to 12 passes. Every OK clears the scale.
class nStage20 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<EventClick>, obj3);
    WIMBLY_FIELD(Ref<EventClick>, obj5);
    WIMBLY_FIELD(Ref<EventClick>, obj6);
    WIMBLY_FIELD(Ref<EventClick>, obj7);
    WIMBLY_FIELD(Ref<EventClick>, obj9);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    int Answer = 0;

    static int Final(const EventClick& ec) { return ec.Counter() * ec.Amount; }
    void Calculate() {
        for (const auto* counter : {&obj3, &obj5, &obj6, &obj7, &obj9})
            if (const EventClick* ec = counter->Get()) Answer += Final(*ec);
    }
    void reset() {
        for (auto* counter : {&obj3, &obj5, &obj6, &obj7, &obj9})
            if (EventClick* ec = counter->Get()) ec->Reset();
    }

    WIMBLY_HANDLER(OkayBtn)() {
        Calculate();
        if (Answer == 12) {
            RightAnswer();
            reset();
            return;
        }
        WrongAnswer();
        reset();
        Answer = 0;
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }
};
WIMBLY_COMPONENT(nStage20);

}  // namespace wimbly
