#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The glass cap slides off and a finger presses the red button.
class SolutionPanel00022 : public TweenSolutionPanel {
public:
    SolutionPanel00022() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00022);

}  // namespace wimbly
