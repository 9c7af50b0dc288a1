#include <cmath>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/Keypad.h"

namespace wimbly {

// "Type infinity." The calculator has digits, a dot, Delete and Enter, and nothing like a
// symbol for it.
//   Tempting: as many 9s as the display holds, which is still a number with an end.
//   Trick: an 8 lying on its side is the infinity sign. Hold the phone sideways, so that the 8
//   on the display lies down, type 8 and press Enter.
//   Clue: infinity is just an 8 having a lie-down.
//   Solution: turn the phone on its side, type 8, press Enter.
// Every Enter locks the keypad; after a wrong one it clears and unlocks a second later.
class Stage025 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, InputText);
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, ExplainNumText);
    // Kept for the template's sake: the answer is the fixed text below.
    WIMBLY_FIELD(std::string, Answer);
    bool isStagePass = false;
    bool canPass = false;

    void PrepareView() override {
        isStagePass = false;
        ExplainText->SetActive(false);
    }

    // Sideways is the reading of the last frame; Enter reads it.
    void Update() override { canPass = InEditor() || std::abs(Acceleration().x) > 0.5f; }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainText->SetActive(true);
        InputText->GetObject().SetActive(false);
        ExplainNumText->SetActive(true);
        kit::Scale(*ExplainNumText, 0.8680614f, 0.3f);
        kit::Turn(*ExplainNumText, -90, 0.3f);
    }

    WIMBLY_HANDLER(OnPointerDownKeyboardImage)(PointerEvent& eventData) {
        if (isStagePass || !KeypadDisplay::Press(*InputText, eventData, true)) return;
        isStagePass = true;
        if (canPass && InputText->GetText() == "8") {
            AnswerRight();
            return;
        }
        AnswerWrong();
        RestartRoutine(&Stage025::DelayToReset, 1.0f);
    }

private:
    Routine DelayToReset(float delayTime) {
        co_await Seconds(delayTime);
        isStagePass = false;
        InputText->SetText("");
    }
};
WIMBLY_COMPONENT(Stage025);

}  // namespace wimbly
