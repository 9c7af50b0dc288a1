/*
 * Plays an endless scratching loop on four covers with one hand image. Each stroke starts a tween
 * and returns at once, so the routine itself waits the same step time before the next move. The
 * loop has no exit of its own; it runs until the routine is stopped.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A hand rubbing the ticket's scratch pad, a cover going at each stroke, over and over.
class SolutionPanel001 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_outsideFrameImage);
    WIMBLY_FIELD(Ref<Image>, LotteryCover0Image);
    WIMBLY_FIELD(Ref<Image>, LotteryCover1Image);
    WIMBLY_FIELD(Ref<Image>, LotteryCover2Image);
    WIMBLY_FIELD(Ref<Image>, LotteryCover3Image);

    std::string GetSolutionText() override { return Term("Solution001_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel001::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel001::PlayAnimation); }

private:
    void Stroke(Vec2 to) {
        MoveLocal(m_handImage->GetObject(), Vec3(to, 0), step_).SetEase(Ease::OutSine);
    }

    Routine PlayAnimation() {
        step_ = 0.3f;
        // The panel's first child is switched on before any movement, if there is one.
        if (Object* first = GetObject().Child(0)) first->SetActive(true);
        Image* covers[] = {LotteryCover0Image.Get(), LotteryCover1Image.Get(),
                           LotteryCover2Image.Get(), LotteryCover3Image.Get()};
        const Vec2 strokes[] = {
            {-60.5f, -220.3f}, {66.9f, -127.25f}, {37.4f, -215.8f}, {124, -141.5f}};
        // A lead-in stroke that takes no cover away.
        Stroke(Vec2(-25.4f, -109.6f));
        co_await Seconds(step_);
        for (;;) {
            for (int i = 0; i < 4; ++i) {
                // Cover i vanishes as stroke i begins, so both arrays must keep the same order.
                covers[i]->GetObject().SetActive(false);
                Stroke(strokes[i]);
                co_await Seconds(step_);
            }
            // One full pass lasts 4 × 0.3 + 2.5 + 0.5 + 0.3 = 4.5 seconds.
            co_await Seconds(2.5f);
            // The hand jumps back without a tween, and the covers return in the same step.
            m_handImage->GetObject().SetLocalPosition(Vec2(-79, -175));
            for (Image* cover : covers) cover->GetObject().SetActive(true);
            co_await Seconds(0.5f);
            Stroke(Vec2(-25.4f, -109.6f));
            co_await Seconds(step_);
        }
    }

    float step_ = 0.3f;
};
WIMBLY_COMPONENT(SolutionPanel001);

}  // namespace wimbly
