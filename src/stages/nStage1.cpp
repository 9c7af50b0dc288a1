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
    Ref<Object> waterMelon, banana, apple, strawBerry, rightAnsObject;
    Ref<Text> m_explainText;

    void Bind(Binder& b) override {
        SecondSetStage::Bind(b);
        b.Field("waterMelon", waterMelon);
        b.Field("banana", banana);
        b.Field("apple", apple);
        b.Field("strawBerry", strawBerry);
        b.Field("rightAnsObject", rightAnsObject);
        b.Field("m_explainText", m_explainText);
        b.Handler("WatermelonClick", &nStage1::WatermelonClick);
        b.Handler("BananaClick", &nStage1::BananaClick);
        b.Handler("AppleClick", &nStage1::AppleClick);
        b.Handler("StrawBerryClick", &nStage1::StrawBerryClick);
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    void WatermelonClick() {
        if (rightAnsObject != waterMelon) return WrongAnswer(*waterMelon);
        if (auto* swell = waterMelon->Get<TweenPlayer>()) swell->Play();
        StartRoutine(&nStage1::wait);
    }
    void BananaClick() { Choose(banana); }
    void AppleClick() { Choose(apple); }
    void StrawBerryClick() { Choose(strawBerry); }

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
