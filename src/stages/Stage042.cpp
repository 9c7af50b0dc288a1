#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"

namespace wimbly {

// "A farmer has 17 sheep. All but 14 run away. How many are left?" The sum 17 - 14 = 3 comes
// first and is wrong: "all but 14" ran away, so 14 stayed. The round button whose first child
// reads "14" passes.
class Stage042 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, UIGroup);

    void PrepareView() override { ExplainText->SetActive(false); }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainText->SetActive(true);
        UIGroup->SetActive(false);
    }

    WIMBLY_HANDLER(OnPointerDownRoundBtnImage)(PointerEvent& event) {
        Object* button = event.hovered.Get();
        Object* label = button ? button->Child(0) : nullptr;
        Text* text = label ? label->Get<Text>() : nullptr;
        if (text && text->GetText() == "14") {
            AnswerRight();
        } else {
            AnswerWrong(event);
        }
    }
};
WIMBLY_COMPONENT(Stage042);

}  // namespace wimbly
