#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The counting button's panel: a hand tapping the button as it jumps. Its picture is short, so
// the text sits higher.
class SolutionPanel088 : public TweenSolutionPanel {
public:
    SolutionPanel088() : TweenSolutionPanel("Solution088_SolutionText", 0, true) {}
    void Bind(Binder& b) override { b.Optional("m_demo", animated); }
};
WIMBLY_COMPONENT(SolutionPanel088);

}  // namespace wimbly
