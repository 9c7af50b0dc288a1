#include <cstdlib>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// "A farmer has 17 sheep. All but 6 run away. How many are left?" Set the count with - and +,
// then OK: 6 stayed. A wrong OK puts the count back to 0 a second later.
class Stage033 : public BaseStage {
public:
    Ref<Object> CountText, ExplainText, ButtonGroup;
    Text* text = nullptr;

    void Bind(Binder& b) override {
        BaseStage::Bind(b);
        b.Field("CountText", CountText);
        b.Field("ExplainText", ExplainText);
        b.Field("ButtonGroup", ButtonGroup);
        b.Handler("OnPointerDownMinusRoundBtnImage", &Stage033::OnPointerDownMinusRoundBtnImage);
        b.Handler("OnPointerDownPlusRoundBtnImage", &Stage033::OnPointerDownPlusRoundBtnImage);
        b.Handler("OnPointerDownOKCapsuleBtnImage", &Stage033::OnPointerDownOKCapsuleBtnImage);
    }

    void PrepareView() override {
        ExplainText->SetActive(false);
        text = CountText->GetInChildren<Text>(true);
    }

    void OnPointerDownMinusRoundBtnImage() {
        if (const int shown = Shown(); shown > 0) Write(shown - 1);
    }
    void OnPointerDownPlusRoundBtnImage() { Write(Shown() + 1); }
    void OnPointerDownOKCapsuleBtnImage() {
        if (Shown() == 6) return AnswerRight();
        Do_vibration();
        AnswerWrong();
        // Dies with the stage, so Home during the second leaves nothing behind.
        Delay(1, [this] {
            if (text) text->SetText("0");
        });
    }

    void ShowExplain() override {
        ButtonGroup->SetActive(false);
        CountText->SetActive(false);
        ExplainText->SetActive(true);
    }

private:
    int Shown() const { return text ? std::atoi(text->GetText().c_str()) : 0; }
    void Write(int value) {
        if (text) text->SetText(std::to_string(value));
    }
};
WIMBLY_COMPONENT(Stage033);

}  // namespace wimbly
