#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A still picture of the lure: the finger held beyond the swatter and the mosquito's path
// through it. The picture keeps to the top, so the text sits higher.
class SolutionPanel057 : public SolutionStagePanel {
public:
    std::string GetSolutionText() override { return Term("Solution057_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel057::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel057::PlayAnimation); }
    void SetSolutionTextPosition() override { PlaceSolutionTextHigh(); }

private:
    Routine PlayAnimation() { co_await EndOfFrame(); }
};
WIMBLY_COMPONENT(SolutionPanel057);

}  // namespace wimbly
