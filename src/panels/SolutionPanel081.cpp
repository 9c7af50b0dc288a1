/*
 * Reveals three numbers at 0.3 s intervals over a picture that stays on, holds them, hides them
 * and repeats until stopped. ShowNumbers sets all three at once, for the start of a run and the
 * end of a round.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The trousers with their three openings numbered one after another, over and over.
class SolutionPanel081 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Image>, m_numberImage1);
    WIMBLY_FIELD(Ref<Image>, m_numberImage2);
    WIMBLY_FIELD(Ref<Image>, m_numberImage3);
    WIMBLY_FIELD(Ref<Object>, briefImage);

    std::string GetSolutionText() override { return Term("Solution081_SolutionText"); }
    void PlaySolutionAnimation() override {
        // A run stopped midway may have left some numbers showing; hiding them lets the new run
        // count from the first.
        ShowNumbers(false);
        StartRoutine(&SolutionPanel081::PlayAnimation);
    }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel081::PlayAnimation); }

private:
    void ShowNumbers(bool shown) {
        for (Image* number : {m_numberImage1.Get(), m_numberImage2.Get(), m_numberImage3.Get()})
            number->GetObject().SetActive(shown);
    }

    Routine PlayAnimation() {
        briefImage->SetActive(true);
        co_await Seconds(0.3f);
        for (;;) {
            m_numberImage1->GetObject().SetActive(true);
            co_await Seconds(0.3f);
            m_numberImage2->GetObject().SetActive(true);
            co_await Seconds(0.3f);
            m_numberImage3->GetObject().SetActive(true);
            // The earlier numbers are still on, so the full set of three is held for 3 s.
            co_await Seconds(3);
            ShowNumbers(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel081);

}  // namespace wimbly
