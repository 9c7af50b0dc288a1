#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "Which fruit is the heaviest?" Four fruits; the template's rightAnsObject is the answer. The
// watermelon, when it is the answer, swells before the pass.
class nStage1 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<Object>, waterMelon);
    WIMBLY_FIELD(Ref<Object>, banana);
    WIMBLY_FIELD(Ref<Object>, apple);
    WIMBLY_FIELD(Ref<Object>, strawBerry);
    WIMBLY_FIELD(Ref<Object>, rightAnsObject);
    WIMBLY_FIELD(Ref<Text>, m_explainText);

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(WatermelonClick)() {
        if (rightAnsObject != waterMelon) return WrongAnswer(*waterMelon);
        if (auto* swell = waterMelon->Get<TweenPlayer>()) swell->Play();
        StartRoutine(&nStage1::wait);
    }
    WIMBLY_HANDLER(BananaClick)() { Choose(banana); }
    WIMBLY_HANDLER(AppleClick)() { Choose(apple); }
    WIMBLY_HANDLER(StrawBerryClick)() { Choose(strawBerry); }

private:
    void Choose(const Ref<Object>& fruit) {
        if (rightAnsObject == fruit)
            RightAnswer();
        else if (fruit)
            WrongAnswer(*fruit);
    }
    // Not stopped by a wrong tap meanwhile: the pass still follows.
    Routine wait() {
        co_await Seconds(0.5f);
        RightAnswer();
    }
};
WIMBLY_COMPONENT(nStage1);

}  // namespace wimbly
