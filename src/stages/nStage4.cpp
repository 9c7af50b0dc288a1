#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "How many corners?" A counter with +, -, clear and OK; the template's `answer` is right. The
// explanation puts a dot on each corner, one after another.
class nStage4 : public SecondSetStage {
public:
    int amount = 0;
    WIMBLY_FIELD(int, answer) = 0;
    WIMBLY_FIELD(Ref<Text>, amountShow);
    WIMBLY_FIELD(Ref<Object>, m_explainTObj);
    WIMBLY_FIELD(Ref<Object>, pentagon);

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

    void ShowExplain() override {
        pentagon->SetActive(false);
        StartRoutine(&nStage4::wait);
    }

private:
    Routine wait() {
        m_explainTObj->SetActive(true);
        co_await Seconds(1);
        for (size_t i = 0; i < 4; ++i) {
            if (Object* child = m_explainTObj->Child(i)) child->SetActive(true);
            co_await Seconds(0.2f);
        }
        if (Object* child = m_explainTObj->Child(4)) child->SetActive(true);
    }
};
WIMBLY_COMPONENT(nStage4);

}  // namespace wimbly
