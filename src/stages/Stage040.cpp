#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/HoldToRepeat.h"

namespace wimbly {

// "There are 5 apples. You take away 3. How many apples do you have?"
//   Tempting: 5 - 3 = 2.
//   Trick: 2 is what the table has left. The question asks what you have: the 3 you took.
//   Clue: the question is about your apples, not the table's.
//   Solution: you took 3 apples, so you have 3. Set the counter to 3 and press OK.
// The counter steps once per press and repeats while plus or minus is held; it knows no bounds,
// so it goes below 0 as readily as above.
class Stage040 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_operationGroup);
    WIMBLY_FIELD(Ref<Text>, m_countText);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    int m_count = 0;

    void PrepareView() override {
        m_count = 0;
        m_countText->SetText("0");
        m_explainText->SetAlpha(0);
    }

    void ShowExplain() override {
        m_operationGroup->SetActive(true);
        kit::FadeInExplain(m_explainText, 0.5f);
    }

    WIMBLY_HANDLER(OnPlusButtonDown)() {
        Step(+1);
        RestartRoutine(&Stage040::PlusButtonContinuous);
    }
    WIMBLY_HANDLER(OnPlusButtonUp)() { StopRoutine(&Stage040::PlusButtonContinuous); }
    WIMBLY_HANDLER(OnMinusButttonDown)() {
        Step(-1);
        RestartRoutine(&Stage040::MinusButtonContinuous);
    }
    WIMBLY_HANDLER(OnMinusButtonUp)() { StopRoutine(&Stage040::MinusButtonContinuous); }

    WIMBLY_HANDLER(OnOKButtonDown)() {
        if (m_count == 3) {
            AnswerRight();
        } else {
            AnswerWrong();
        }
    }

private:
    bool Step(int by) {
        m_count += by;
        m_countText->SetText(std::to_string(m_count));
        return true;
    }

    Routine PlusButtonContinuous() {
        return HoldToRepeat([this] { return Step(+1); });
    }
    Routine MinusButtonContinuous() {
        return HoldToRepeat([this] { return Step(-1); });
    }
};
WIMBLY_COMPONENT(Stage040);

}  // namespace wimbly
