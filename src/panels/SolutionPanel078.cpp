#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Controls.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The word dragged into the box, and the phone turned over; the hand's own tween repeats the
// move.
class SolutionPanel078 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_handImage);

    std::string GetSolutionText() override { return Term("Solution078_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel078::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel078::PlayAnimation); }

private:
    Routine PlayAnimation() {
        m_solutionObjectGroup->SetActive(true);
        if (auto* tween = m_handImage->Get<TweenPlayer>()) tween->Play();
        co_await Seconds(0.5f);
    }
};
WIMBLY_COMPONENT(SolutionPanel078);

}  // namespace wimbly
