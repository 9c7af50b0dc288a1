#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "stages/Keypad.h"

namespace wimbly {

// "A hen lays an egg a day. How many eggs do the two roosters lay in a week?" A hen sits on
// her nest beside two roosters, over a keypad.
//   Tempting: 2 roosters x 7 days = 14 (or 7).
//   Trick: roosters lay no eggs at all, however many days go by.
//   Clue: look again at who is asked about.
//   Solution: type 0 and press Enter.
// Every Enter locks the keypad; after a wrong one it clears and unlocks a second later. Unlike
// the sideways calculator of 025, a 0 key always types.
class Stage090 : public BaseStage {
public:
    static constexpr const char* Answer = "0";

    WIMBLY_FIELD(Ref<Text>, InputText);
    bool isStagePass = false;

    void PrepareView() override {}

    WIMBLY_HANDLER(OnPointerDownKeyboardImage)(PointerEvent& eventData) {
        if (isStagePass || !KeypadDisplay::Press(*InputText, eventData)) return;
        isStagePass = true;
        if (InputText->GetText() == Answer) {
            AnswerRight();
            return;
        }
        AnswerWrong();
        RestartRoutine(&Stage090::DelayToReset, 1.0f);
    }

private:
    Routine DelayToReset(float delayTime) {
        co_await Seconds(delayTime);
        isStagePass = false;
        InputText->SetText("");
    }
};
WIMBLY_COMPONENT(Stage090);

}  // namespace wimbly
