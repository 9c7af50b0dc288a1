/*
 * Loops one coroutine that turns the phone, shows the hint text and arrow, shakes the phone and
 * resets the picture. Play and stop name the same member routine, which is how a stop finds what a
 * play started. The tweens are started without being awaited, so the Seconds wait after a tween
 * has to last at least as long as the tween itself.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The phone turns upside down and shakes five times, over and over.
class SolutionPanel002 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Image>, m_phoneImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Text>, m_shakeText);
    int shakeCount = 0;

    std::string GetSolutionText() override { return Term("Solution002_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel002::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel002::PlayAnimation); }

private:
    Routine PlayAnimation() {
        Object& phone = m_phoneImage->GetObject();
        m_solutionGroup->SetActive(true);
        // The counter is a member and outlives a stopped routine, so it is cleared here to give a
        // fresh start its full five shakes.
        shakeCount = 0;
        co_await Seconds(1);
        for (;;) {
            // The target is relative: from 0 the phone turns to -180. The reset to 0 at the end of
            // the round makes the next turn end at -180 too.
            RotateTo(phone, phone.Rotation() - 180, 1.5f).SetEase(Ease::OutSine);
            co_await Seconds(1.5f);
            m_shakeText->GetObject().SetActive(true);
            m_arrowImage->GetObject().SetActive(true);
            co_await Seconds(0.5f);
            // A shake is 0.1 s down and 0.1 s back, so five take about 1 s.
            while (shakeCount < 5) {
                MoveAnchoredY(phone, -70, 0.1f).SetEase(Ease::InOutSine);
                co_await Seconds(0.1f);
                MoveAnchoredY(phone, 0, 0.1f).SetEase(Ease::InOutSine);
                co_await Seconds(0.1f);
                ++shakeCount;
            }
            co_await Seconds(1.5f);
            m_shakeText->GetObject().SetActive(false);
            m_arrowImage->GetObject().SetActive(false);
            phone.SetRotation(0);
            shakeCount = 0;
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel002);

}  // namespace wimbly
