#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "Stop the fan." The fan has a two-hand safety switch: it stops only while both of its buttons
// are held at once, which takes two fingers.
class nStage17 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<Object>, fan1);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool Pos1_On = false, Pos2_On = false;
    // The hold has been counted; cleared on any release so the fan spins again.
    bool matched = false;

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(Wire1Down)() { Pos1_On = true; }
    WIMBLY_HANDLER(Wire2Down)() { Pos2_On = true; }
    WIMBLY_HANDLER(Wire1Up)() {
        Pos1_On = false;
        Released();
    }
    WIMBLY_HANDLER(Wire2Up)() {
        Pos2_On = false;
        Released();
    }
    void Fan() {}

    void Update() override {
        if (!Pos1_On || !Pos2_On || matched) return;
        matched = true;
        if (fan1) fan1->SetActive(false);
        RightAnswer();
    }

private:
    void Released() {
        matched = false;
        if (fan1) fan1->SetActive(true);
    }
};
WIMBLY_COMPONENT(nStage17);

}  // namespace wimbly
