#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "A bat and a ball cost $1.10. The bat costs $1.00 more than the ball. How much is the ball?"
// The quick answer, $0.10, is wrong: the bat would then cost $1.10 and both $1.20. The ball
// costs $0.05 (the bat $1.05). The right button is the one whose name holds "$0.05".
class Stage038 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_explainGroup);

    void PrepareView() override {}
    void ShowExplain() override { RestartRoutine(&Stage038::ExplainAnimation); }

    WIMBLY_HANDLER(OnButtonPointerDown)(Object& button) {
        if (button.Name().find("$0.05") != std::string::npos) {
            AnswerRight();
        } else {
            AnswerWrong();
        }
    }

private:
    // The explanation's lines fade in: the first three together, then one a second.
    Routine ExplainAnimation() {
        std::vector<Text*> lines;
        m_explainGroup->GetAllInChildren(lines);
        int shown = 0;
        for (Text* line : lines) {
            kit::Fade(line->GetObject(), 1, 0.5f, Ease::InOutSine);
            if (++shown >= 3) co_await Seconds(1);
        }
    }
};
WIMBLY_COMPONENT(Stage038);

}  // namespace wimbly
