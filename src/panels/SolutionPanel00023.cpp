#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The icons are dealt anew every play, so the panel can only show what to look for: it has its
// own text and nothing to animate.
class SolutionPanel00023 : public TweenSolutionPanel {
public:
    SolutionPanel00023() : TweenSolutionPanel("Solution00023_SolutionText", 0.5f, false) {}
};
WIMBLY_COMPONENT(SolutionPanel00023);

}  // namespace wimbly
