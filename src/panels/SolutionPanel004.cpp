/*
 * Alternates between two hand pictures while the cat and the dog are tweened outwards and then put
 * back. A single endless routine drives it, started and stopped through the two overrides. Moves
 * run alongside the routine, and its waits set the rhythm.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A hand opens between the cat and the dog and they spring apart, over and over.
class SolutionPanel004 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Text>, SolutionText);
    WIMBLY_FIELD(Ref<Image>, m_catImage);
    WIMBLY_FIELD(Ref<Image>, m_dogImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handOpenImage);

    std::string GetSolutionText() override { return Term("Solution004_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel004::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel004::PlayAnimation); }

private:
    Routine PlayAnimation() {
        Object& cat = m_catImage->GetObject();
        Object& dog = m_dogImage->GetObject();
        co_await Seconds(0.5f);
        for (;;) {
            m_handImage->GetObject().SetActive(false);
            m_handOpenImage->GetObject().SetActive(true);
            cat.SetActive(true);
            dog.SetActive(true);
            MoveAnchoredX(cat, -300, 0.5f).SetEase(Ease::OutSine);
            MoveAnchoredX(dog, 300, 0.5f).SetEase(Ease::OutSine);
            // The moves take 0.5 s, so this wait leaves the animals apart for another 2.5 s. It
            // also makes sure that no tween is still moving them when they are put back.
            co_await Seconds(3);
            m_handImage->GetObject().SetActive(true);
            m_handOpenImage->GetObject().SetActive(false);
            // From the second round on the moves start here: the cat goes from -130 to -300 and
            // the dog from 145.2 to 300, both at their own height.
            cat.SetAnchoredPosition(Vec2(-130, -59));
            dog.SetAnchoredPosition(Vec2(145.2f, -97.3f));
            co_await Seconds(0.3f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel004);

}  // namespace wimbly
