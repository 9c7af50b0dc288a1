#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Find the fly!"
// - Tempting: grab the swatter, which only bounces under the finger.
// - Trick: flies rest upside down on the ceiling. Hold the phone over your head, screen down,
//   and look up at it: there it is.
// - Clue: the buzzing comes from above your head.
// - Solution: the phone overhead, screen facing down.
class Stage059 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_flyImage);
    WIMBLY_FIELD(Ref<Object>, m_flySwatterImage);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool m_isUpsideDown = false;

    void PrepareView() override { m_isUpsideDown = false; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage059::DetectDirection);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    // Neither right nor wrong: the swatter only gives a little under the finger.
    WIMBLY_HANDLER(OnFlySwatterPointerDown)() { RestartRoutine(&Stage059::FlySwatterAnimation); }

private:
    // Tested once before the first look, and then on every frame, pausing screens or not.
    Routine DetectDirection() {
        return Poll(
            [this] {
                m_isUpsideDown = Acceleration().z >= 0.6f;
                if (!m_isUpsideDown) return;
                StopRoutine(&Stage059::DetectDirection);
                m_flyImage->SetActive(true);
                AnswerRight();
            },
            PollGuard::GuardedAtStart);
    }

    Routine FlySwatterAnimation() {
        Object& swatter = *m_flySwatterImage;
        KillTweens(swatter);
        swatter.SetScale(Vec3(1));
        co_await EndOfFrame();
        kit::Scale(swatter, 0.95f, 0.1f, Ease::OutSine);
        co_await Seconds(0.1f);
        kit::Scale(swatter, 1, 0.1f, Ease::OutSine);
    }
};
WIMBLY_COMPONENT(Stage059);

}  // namespace wimbly
