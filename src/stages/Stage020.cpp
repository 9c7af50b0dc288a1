#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/widgets/WordAnchor.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Hold both aces at the same time!" Only one ace lies on the table; the other is the little
// card tucked into the question itself. Holding one shows a hand on it; holding both passes, and
// then the aces take no more touches.
class Stage020 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, AcePanel1);
    WIMBLY_FIELD(Ref<Object>, AcePanel2);
    WIMBLY_FIELD(Ref<Object>, Hand01Image);
    WIMBLY_FIELD(Ref<Object>, Hand02Image);
    bool isPressAcePanel1 = false, isPressAcePanel2 = false;

    void PrepareView() override {
        ExplainText->SetActive(false);
        if (!kit::LanguageContains("zh-TW")) return;
        // The Chinese question is laid out for these places; the word anchors stand down.
        for (Object* placed : {AcePanel1.Get(), Hand02Image.Get()}) {
            if (auto* anchor = placed->Get<WordAnchor>()) anchor->SetEnabled(false);
        }
        AcePanel1->SetAnchoredPosition({399, 819});
        Hand02Image->SetAnchoredPosition({431, 793});
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    WIMBLY_HANDLER(OnPointerDownAcePanel1)(PointerEvent&) {
        isPressAcePanel1 = true;
        Hand02Image->SetActive(true);
        if (!isPressAcePanel2) return;
        DisableTouchEvents();
        AnswerRight();
    }
    WIMBLY_HANDLER(OnPointerDownAcePanel2)(PointerEvent&) {
        isPressAcePanel2 = true;
        Hand01Image->SetActive(true);
        if (!isPressAcePanel1) return;
        DisableTouchEvents();
        AnswerRight();
    }
    WIMBLY_HANDLER(OnPointerUpAcePanel1)(PointerEvent&) {
        if (InEditor()) return;
        isPressAcePanel1 = false;
        Hand02Image->SetActive(false);
    }
    WIMBLY_HANDLER(OnPointerUpAcePanel2)(PointerEvent&) {
        if (InEditor()) return;
        isPressAcePanel2 = false;
        Hand01Image->SetActive(false);
    }

    // The aces' event triggers go, so their handlers hear nothing more.
    void DisableTouchEvents() {
        for (Object* ace : {AcePanel1.Get(), AcePanel2.Get()}) {
            if (auto* trigger = ace->Get<EventTrigger>()) GetWorld().Destroy(*trigger);
        }
    }
};
WIMBLY_COMPONENT(Stage020);

}  // namespace wimbly
