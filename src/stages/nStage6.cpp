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
    int answer = 0;
    Ref<Text> amountShow;
    Vec2 _startPos{0}, _endPos{0};

    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }

    void Bind(Binder& b) override {
        SecondSetStage::Bind(b);
        b.Field("answer", answer);
        b.Field("amountShow", amountShow);
        b.Handler("AddBtn", &nStage6::AddBtn);
        b.Handler("MinusBtn", &nStage6::MinusBtn);
        b.Handler("ClearBtn", &nStage6::ClearBtn);
        b.Handler("OkayBtn", &nStage6::OkayBtn);
        b.Handler("Down", &nStage6::Down);
        b.Handler("Up", &nStage6::Up);
    }

    void AddBtn() {
        ++amount;
        Show();
    }
    void MinusBtn() {
        log::Info("Clicked");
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

    void Down(PointerEvent& event) { _startPos = event.position; }
    void Up(PointerEvent& event) {
        _endPos = event.position;
        if (_startPos == _endPos) WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage6);

}  // namespace wimbly
