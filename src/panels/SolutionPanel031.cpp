/*
 * Loops a phone that moves up and down between 70 and -70, shows the text for three seconds, then
 * puts the phone back. The routine has no end of its own, so it runs until it is stopped through
 * the same method pointer that started it.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A phone shaken up and down, then the words "Shake!", round and round.
class SolutionPanel031 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_PhoneImage);
    WIMBLY_FIELD(Ref<Object>, m_ShakeText);

    std::string GetSolutionText() override { return Term("Solution031_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel031::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel031::PlayAnimation); }

private:
    Routine PlayAnimation() {
        const float step = 0.3f;
        for (;;) {
            m_PhoneImage->SetActive(true);
            m_ShakeText->SetActive(false);
            co_await Seconds(step);
            for (const float y : {70.f, -70.f, 70.f, -70.f, 70.f, -70.f, 20.f}) {
                MoveAnchoredY(*m_PhoneImage, y, step).SetEase(Ease::InOutSine);
                // Twice the length of the move, so the phone rests 0.3 seconds at each stop; the
                // seven stops take 7 x 0.6 = 4.2 seconds.
                co_await Seconds(step + step);
            }
            m_ShakeText->SetActive(true);
            co_await Seconds(3);
            m_PhoneImage->SetLocalPosition(Vec2(200, 20));
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel031);

}  // namespace wimbly
