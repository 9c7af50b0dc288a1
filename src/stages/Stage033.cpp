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
    WIMBLY_FIELD(Ref<Object>, CountText);
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, ButtonGroup);
    Text* text = nullptr;

    void PrepareView() override {
        ExplainText->SetActive(false);
        text = CountText->GetInChildren<Text>(true);
    }

    WIMBLY_HANDLER(OnPointerDownMinusRoundBtnImage)() {
        if (const int shown = Shown(); shown > 0) Write(shown - 1);
    }
    WIMBLY_HANDLER(OnPointerDownPlusRoundBtnImage)() { Write(Shown() + 1); }
    WIMBLY_HANDLER(OnPointerDownOKCapsuleBtnImage)() {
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
