#include "engine/Binder.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Where is the owl?" The night forest shows none: the owl sits on a branch just past the right
// edge, and only a steep tilt to the left slides the branch into view. A tap on the owl shows the
// explanation at once and passes a second later. Nothing here is wrong.
class Stage052 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, OwlGroup);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool isPass = false;
    bool isGameStart = false;
    kit::SidewaysTilt tilt;

    void PrepareView() override {}
    void StartStage() override { isGameStart = true; }
    // The explanation came with the tap.
    void ShowExplain() override {}

    void Update() override {
        tilt.Feed(Acceleration().x);
        if (isGameStart && !isPass && m_view->ActiveSelf() && !IsGameOver())
            tilt.Drive(*OwlGroup, 0.45f);
    }

    WIMBLY_HANDLER(OnPointerDownOwlImage)(PointerEvent&) {
        if (isPass) return;
        isPass = true;
        kit::FadeInExplain(m_explainText);
        Delay(1, [this] { AnswerRight(); });
    }
};
WIMBLY_COMPONENT(Stage052);

}  // namespace wimbly
