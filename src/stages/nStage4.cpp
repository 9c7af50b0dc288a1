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
    int answer = 0;
    Ref<Text> amountShow;
    Ref<Object> m_explainTObj, pentagon;

    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }

    void Bind(Binder& b) override {
        SecondSetStage::Bind(b);
        b.Field("answer", answer);
        b.Field("amountShow", amountShow);
        b.Field("m_explainTObj", m_explainTObj);
        b.Field("pentagon", pentagon);
        b.Handler("AddBtn", &nStage4::AddBtn);
        b.Handler("MinusBtn", &nStage4::MinusBtn);
        b.Handler("ClearBtn", &nStage4::ClearBtn);
        b.Handler("OkayBtn", &nStage4::OkayBtn);
    }

    void AddBtn() {
        ++amount;
        Show();
    }
    void MinusBtn() {
        if (amount > 0) --amount;
        Show();
    }
    void ClearBtn() {
        amount = 0;
        Show();
    }
    void OkayBtn() {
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
