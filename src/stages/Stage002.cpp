/*
 * Detects a phone being turned over and then shaken, and passes the stage once enough shaking has
 * built up. PrepareView clears the progress and sets the platform's limits, StartStage launches
 * DetectDirection, and that loop reads the accelerometer once a frame. Turning and shaking are
 * joined by m_isUpsideDown and m_totalShakeTime, which only PrepareView resets. When the time is
 * reached, DetectDirection hands over to DelayPassAnimation, which shows the ketchup and reports
 * the right answer.
 */
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuPlatform.h"
#include "game/Audios.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"

namespace wimbly {

// A ketchup bottle that will not pour onto the fries. Turn the phone upside down once, then shake
// it: the shaking counts only after the bottle has been turned over.
class Stage002 : public BaseStage {
public:
    float m_acclerationThreshold = 2.5f;
    float m_totalShakeTimeThreshold = 0.75f;
    Ref<Image> m_ketchupSpillImage, m_ketchupsImage, m_ketchupsJuiceDrogImage;
    Ref<Text> m_explainText;
    Ref<Object> m_dropGroup;
    float m_totalShakeTime = 0;
    bool m_isPassStage = false, m_isUpsideDown = false;

    void Bind(Binder& b) override {
        BaseStage::Bind(b);
        b.Field("m_ketchupSpillImage", m_ketchupSpillImage);
        b.Field("m_ketchupsImage", m_ketchupsImage);
        b.Field("m_ketchupsJuiceDrogImage", m_ketchupsJuiceDrogImage);
        b.Field("m_explainText", m_explainText);
        b.Field("m_dropGroup", m_dropGroup);
        // Tapping the bottle only makes it bounce.
    }

    void PrepareView() override {
        m_totalShakeTime = 0;
        m_isPassStage = m_isUpsideDown = false;
        m_dropGroup->SetActive(false);
        // On a platform that is neither of these two, the limits keep whatever values the fields
        // already hold.
        if (ZuPlatform::IsIOS) {
            m_acclerationThreshold = 2.5f;
            m_totalShakeTimeThreshold = 0.75f;
        } else if (ZuPlatform::IsAndroid) {
            m_acclerationThreshold = 2.0f;
            m_totalShakeTimeThreshold = 0.5f;
        }
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage002::DetectDirection);
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
    }

private:
    Routine DetectDirection() {
        // The view root itself, not its screen: the play screen may still be coming in.
        if (!m_view->ActiveSelf() || IsGameOver()) co_return;
        for (;;) {
            co_await EndOfFrame();
            const Vec3 acceleration = GetWorld().GetInput().Acceleration();
            // A latch: one frame at 0.2 or more is enough, and tilting the phone back does not
            // undo it.
            if (acceleration.y >= 0.2f) m_isUpsideDown = true;
            if (m_isUpsideDown && glm::length(acceleration) > m_acclerationThreshold) {
                // Only frames above the threshold add time, and a pause keeps what was gathered.
                // With a limit of 0.75 s and frames of 1/60 s, about 46 strong frames are needed,
                // in one burst or several.
                m_totalShakeTime += GetWorld().DeltaTime();
                PlayClick();
            }
            if (m_totalShakeTime > m_totalShakeTimeThreshold && !m_isPassStage) {
                m_isPassStage = true;
                RestartRoutine(&Stage002::DelayPassAnimation);
                // The loop has no exit of its own, so it is stopped here, after the pass routine
                // has been started.
                StopRoutine(&Stage002::DetectDirection);
            }
        }
    }

    Routine DelayPassAnimation() {
        Object& spill = m_ketchupSpillImage->GetObject();
        MoveAnchoredY(spill, 862, 0.3f).SetEase(Ease::OutSine);
        ScaleTo(spill, 1, 0.3f).SetEase(Ease::OutSine);
        m_ketchupsJuiceDrogImage->GetObject().SetActive(true);
        m_dropGroup->SetActive(true);
        // The tweens take 0.3 s, which leaves the spilt ketchup in view for another 0.5 s before
        // the answer.
        co_await Seconds(0.8f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage002);

}  // namespace wimbly
