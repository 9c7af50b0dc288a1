#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The numbers' panel: the note read through first, the buttons tapped in its order.
// A still picture that keeps to the top, so the text sits high.
class SolutionPanel005 : public TweenSolutionPanel {
public:
    SolutionPanel005() : TweenSolutionPanel("Solution005_SolutionText", 0, true) {}
    void Bind(Binder& b) override { b.Optional("m_demo", animated); }
};
WIMBLY_COMPONENT(SolutionPanel005);

}  // namespace wimbly
