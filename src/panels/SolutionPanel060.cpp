/*
 * Swaps a group of mice and a question text in one place of the round, 2 s each, until stopped.
 * Play and stop name the same routine, which has no end of its own.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The six runners, then the question with the seventh mouse on it, in turn.
class SolutionPanel060 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_mouseGroup);
    WIMBLY_FIELD(Ref<Text>, m_questionText);

    std::string GetSolutionText() override { return Term("Solution060_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel060::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel060::PlayAnimation); }

private:
    Routine PlayAnimation() {
        m_solutionObjectGroup->SetActive(true);
        // A lead-in before the first swap, with the group shown as it was set up.
        co_await Seconds(2);
        for (;;) {
            // From here on one of the two is hidden in the same step as the other is shown, so
            // they never share a frame.
            m_mouseGroup->SetActive(false);
            m_questionText->GetObject().SetActive(true);
            co_await Seconds(2);
            m_questionText->GetObject().SetActive(false);
            m_mouseGroup->SetActive(true);
            co_await Seconds(2);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel060);

}  // namespace wimbly
