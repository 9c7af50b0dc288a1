#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The boxes' panel: the five boxes in their order, the gift fourth.
// A still picture that keeps to the top, so the text sits high.
class SolutionPanel096 : public TweenSolutionPanel {
public:
    SolutionPanel096() : TweenSolutionPanel("Solution096_SolutionText", 0, true) {}
    void Bind(Binder& b) override { b.Optional("m_demo", animated); }
};
WIMBLY_COMPONENT(SolutionPanel096);

}  // namespace wimbly
