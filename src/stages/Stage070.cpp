#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "It's raining! Keep your screen dry."
// - Tempting: open the umbrella (it only bounces), or wipe the drops away.
// - Trick: rain only falls down. Turn the screen to face the ground and nothing lands on it.
// - Clue: which way does rain fall, and which way does your screen face?
// - Solution: tip the phone forward until the screen faces the ground.
class Stage070 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool m_isPass = false;

    void PrepareView() override { m_isPass = false; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage070::DetectDirection);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

private:
    // Not while a pausing screen is up: the screen must still face the ground once it closes.
    Routine DetectDirection() {
        return Poll([this] {
            if (Acceleration().z < 0.3f || m_isPass || IsPausing()) return;
            StopRoutine(&Stage070::DetectDirection);
            m_isPass = true;
            PlayClick();
            AnswerRight();
        });
    }
};
WIMBLY_COMPONENT(Stage070);

}  // namespace wimbly
