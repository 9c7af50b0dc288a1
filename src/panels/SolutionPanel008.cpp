#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A still picture: a finger on each hand, both pulled up. It keeps to the top, so the text sits
// high.
class SolutionPanel008 : public SolutionStagePanel {
public:
    std::string GetSolutionText() override { return Term("Solution008_SolutionText"); }
    void SetSolutionTextPosition() override { PlaceSolutionTextHigh(); }
};
WIMBLY_COMPONENT(SolutionPanel008);

}  // namespace wimbly
