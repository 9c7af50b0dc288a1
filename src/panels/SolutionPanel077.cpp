#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The bulbs' panel: the left switch on, two bulbs lit, the dark one pulled off the edge.
// A still picture that keeps to the top, so the text sits high.
class SolutionPanel077 : public TweenSolutionPanel {
public:
    SolutionPanel077() : TweenSolutionPanel("Solution077_SolutionText", 0, true) {}
    void Bind(Binder& b) override { b.Optional("m_demo", animated); }
};
WIMBLY_COMPONENT(SolutionPanel077);

}  // namespace wimbly
