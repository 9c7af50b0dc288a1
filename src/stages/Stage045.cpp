#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Help the giraffe stand up!"
// - Tempting: lift the giraffe with a finger (it only bounces).
// - Trick: the giraffe stands, on grass that runs along the right edge: it is the phone that
//   lies on its side. A quarter turn clockwise, right edge down, puts the grass underfoot.
// - Clue: look where the grass grows.
// - Solution: turn the phone a quarter turn clockwise.
class Stage045 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool m_isStagePass = false;

    void PrepareView() override { m_isStagePass = false; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage045::StartDetect);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

private:
    // The poll keeps no guard of its own; its test holds every condition, a pausing screen
    // included, so the phone must still be turned once such a screen closes.
    Routine StartDetect() {
        return Poll(
            [this] {
                if (!m_view->ActiveSelf() || IsGameOver() || Acceleration().x < 0.83f ||
                    m_isStagePass || IsPausing())
                    return;
                m_isStagePass = true;
                StopRoutine(&Stage045::StartDetect);
                AnswerRight();
            },
            PollGuard::Unguarded);
    }
};
WIMBLY_COMPONENT(Stage045);

}  // namespace wimbly
