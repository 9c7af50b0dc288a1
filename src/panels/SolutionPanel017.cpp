#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The teaser's panel: the box and the toys, with a hand dragging a toy in.
class SolutionPanel017 : public TweenSolutionPanel {
public:
    SolutionPanel017() : TweenSolutionPanel("Solution017_SolutionText", 0, false) {}
    void Bind(Binder& b) override { b.Optional("m_demo", animated); }
};
WIMBLY_COMPONENT(SolutionPanel017);

}  // namespace wimbly
