#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A still picture: three greens, four yellows, the error waited out, then the fifth yellow.
class SolutionPanel032 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionObject);

    std::string GetSolutionText() override { return Term("Solution032_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel032::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel032::PlayAnimation); }

private:
    Routine PlayAnimation() {
        m_solutionObject->SetActive(true);
        co_await EndOfFrame();
    }
};
WIMBLY_COMPONENT(SolutionPanel032);

}  // namespace wimbly
