#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Bring the heart back to life!" The grey heart only trembles, and taps do nothing for it: it
// needs a jolt. Shaking the phone hard (a reading above 1.3 g) for more than half a second in all
// restarts it: the red heart beats, the explanation shows, and the pass follows 2 s later.
class Stage047 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_grayHeartImage);
    WIMBLY_FIELD(Ref<Image>, m_redHeartImage);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    float m_shakeCount = 0;

    void PrepareView() override { m_shakeCount = 0; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage047::DetectDirection);
        StartRoutine(&Stage047::ShakeGrayHeart);
    }

private:
    Routine ShakeGrayHeart() {
        Object& heart = m_grayHeartImage->GetObject();
        for (float step = 15;; step = -step) {
            const Vec3 at = heart.LocalPosition();
            kit::MoveLocal(heart, Vec2(at.x, at.y + step), 0.05f, Ease::OutSine);
            co_await Seconds(0.05f);
        }
    }

    Routine DetectDirection() {
        return Poll(
            [this] {
                if (glm::length(Acceleration()) > 1.3f) {
                    m_shakeCount += GetWorld().DeltaTime();
                    PlayClick();
                }
                if (m_shakeCount > 0.5f) {
                    StopRoutine(&Stage047::DetectDirection);
                    StopRoutine(&Stage047::ShakeGrayHeart);
                    RestartRoutine(&Stage047::DelayPassAnimation);
                }
            },
            PollGuard::GuardedAtStart);
    }

    Routine DelayPassAnimation() {
        kit::FadeInExplain(m_explainText);
        m_grayHeartImage->GetObject().SetActive(false);
        m_redHeartImage->GetObject().SetActive(true);
        RestartRoutine(&Stage047::HeartBeatAnimation);
        co_await Seconds(2);
        AnswerRight();
    }

    Routine HeartBeatAnimation() {
        Object& heart = m_redHeartImage->GetObject();
        for (;;) {
            kit::Scale(heart, 1.1f, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
            kit::Scale(heart, 1, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
            kit::Scale(heart, 1.1f, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
            kit::Scale(heart, 1, 0.1f, Ease::OutSine);
            co_await Seconds(0.6f);
        }
    }
};
WIMBLY_COMPONENT(Stage047);

}  // namespace wimbly
