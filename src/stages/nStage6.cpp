#include <string>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "How many chicks?" A counter as in the corners stage, and a haystack that hides two of them:
// a plain tap on the hay is a wrong answer, a push that moves it reports nothing.
class nStage6 : public SecondSetStage {
public:
    int amount = 0;
    WIMBLY_FIELD(int, answer) = 0;
    WIMBLY_FIELD(Ref<Text>, amountShow);
    Vec2 _startPos{0}, _endPos{0};

    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }

    WIMBLY_HANDLER(AddBtn)() {
        ++amount;
        Show();
    }
    WIMBLY_HANDLER(MinusBtn)() {
        log::Info("Clicked");
        if (amount > 0) --amount;
        Show();
    }
    WIMBLY_HANDLER(ClearBtn)() {
        amount = 0;
        Show();
    }
    WIMBLY_HANDLER(OkayBtn)() {
        if (amount != answer) return WrongAnswer();
        hasCompleted = true;
        RightAnswer();
    }
    void Show() { amountShow->SetText(std::to_string(amount)); }

    WIMBLY_HANDLER(Down)(PointerEvent& event) { _startPos = event.position; }
    WIMBLY_HANDLER(Up)(PointerEvent& event) {
        _endPos = event.position;
        if (_startPos == _endPos) WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage6);

}  // namespace wimbly
