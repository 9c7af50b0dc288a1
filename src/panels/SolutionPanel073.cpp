#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A still picture of the pinch that shrinks the phone. It keeps to the top, so the text sits
// high.
class SolutionPanel073 : public SolutionStagePanel {
public:
    std::string GetSolutionText() override { return Term("Solution073_SolutionText"); }
    void SetSolutionTextPosition() override { PlaceSolutionTextHigh(); }
};
WIMBLY_COMPONENT(SolutionPanel073);

}  // namespace wimbly
