#include "engine/Binder.h"
#include "engine/Templates.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Turn off the light!" The lamp itself is no switch: a tap on it is wrong. The switch hangs on
// the wall just past the right edge of the screen, and tilting the phone to the left slides the
// wall over until it shows; a tap on it darkens the room and passes a second later.
class Stage023 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, LampOnImage);
    WIMBLY_FIELD(Ref<Object>, SwitchOnImage);
    WIMBLY_FIELD(Ref<Object>, SwitchGroup);
    WIMBLY_FIELD(Ref<Object>, BlackPanel);
    bool isPass = false;
    bool isGameStart = false;
    kit::SidewaysTilt tilt;

    void PrepareView() override { ExplainText->SetActive(false); }
    void StartStage() override { isGameStart = true; }
    void ShowExplain() override { ExplainText->SetActive(true); }

    // The tilt is filtered from the first frame on; the wall follows it only during play.
    void Update() override {
        tilt.Feed(Acceleration().x);
        if (isGameStart && !isPass && m_view->ActiveSelf() && !IsGameOver())
            tilt.Drive(*SwitchGroup, 0.1f);
    }

    WIMBLY_HANDLER(OnPointerDownSwitchOffImage)(PointerEvent&) {
        if (isPass) return;
        isPass = true;
        LampOnImage->SetActive(false);
        SwitchOnImage->SetActive(false);
        BlackPanel->SetActive(true);
        // A delayed call of the stage's own: it dies with the stage, so leaving during the wait
        // answers nothing.
        Delay(1, [this] { AnswerRight(); });
    }

    WIMBLY_HANDLER(OnPointerDownLampOffImage)(PointerEvent&) {
        if (!isPass) AnswerWrong();
    }
};
WIMBLY_COMPONENT(Stage023);

}  // namespace wimbly
