#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"
#include "stages/components/Lookup.h"
#include "stages/components/Sensors.h"

namespace wimbly {

// "Mow the lawn." A hen sits in the grass: mowing or poking it while it is there is wrong. Move
// the hen off the lawn first, then tap the grass.
class nStage24 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<Object>, grass);
    WIMBLY_FIELD(Ref<Object>, hen);
    WIMBLY_FIELD(Ref<Text>, m_explainText);

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(HenClick)() {
        if (!HenOnGrass()) return;
        log::Info("Wrong");
        WrongAnswer();
    }

    WIMBLY_HANDLER(GrassClick)() {
        if (HenOnGrass()) return WrongAnswer();
        PlayTween(grass.Get());
        StartRoutine(&nStage24::wait);
    }

    void myfn() {}

private:
    bool HenOnGrass() const {
        const HenSense* sense = hen ? hen->Get<HenSense>() : nullptr;
        return sense && sense->IsTouched;
    }
    // A wrong tap meanwhile does not stop the pass.
    Routine wait() {
        co_await Seconds(0.5f);
        RightAnswer();
    }
};
WIMBLY_COMPONENT(nStage24);

}  // namespace wimbly
