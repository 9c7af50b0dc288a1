/*
 * Shows one explanation and the carrot once and leaves them on, then blinks the other explanation
 * for as long as the routine runs.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The cut order: cherry, then pineapple, and the whole carrot, with "no fruit" blinking.
class SolutionPanel041 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainBText);
    WIMBLY_FIELD(Ref<Object>, m_explainAText);
    WIMBLY_FIELD(Ref<Object>, carrotImage);

    std::string GetSolutionText() override { return Term("Solution041_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel041::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel041::PlayAnimation); }

private:
    Routine PlayAnimation() {
        // Set outside the loop, as nothing in the blinking touches these two.
        m_explainAText->SetActive(true);
        carrotImage->SetActive(true);
        co_await Seconds(1.5f);
        Object& blink = m_explainBText->GetObject();
        for (;;) {
            // A round is off, on, off for 0.05 seconds each, then on for 3.5, which makes 3.65
            // seconds. It ends with the text on, so the next round opens with a visible blink.
            blink.SetActive(false);
            co_await Seconds(0.05f);
            blink.SetActive(true);
            co_await Seconds(0.05f);
            blink.SetActive(false);
            co_await Seconds(0.05f);
            blink.SetActive(true);
            co_await Seconds(3.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel041);

}  // namespace wimbly
