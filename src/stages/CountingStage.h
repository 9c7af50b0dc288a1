#pragma once

#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// The counter that the counting stages of the second set share (the corners of 0004, the chicks
// of 0006): +, -, clear and OK under a display of the count, which starts at 0 and never goes
// below it. OK with the template's `answer` on the display is right; any other count is wrong.
class CountingStage : public SecondSetStage {
public:
    int amount = 0;
    WIMBLY_FIELD(int, answer) = 0;
    WIMBLY_FIELD(Ref<Text>, amountShow);

    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }

    WIMBLY_HANDLER(AddBtn)() {
        ++amount;
        Show();
    }
    WIMBLY_HANDLER(MinusBtn)() {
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
};

}  // namespace wimbly
