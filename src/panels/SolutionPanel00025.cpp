#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The turned square slides into the hole and sits square.
class SolutionPanel00025 : public TweenSolutionPanel {
public:
    SolutionPanel00025() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00025);

}  // namespace wimbly
