#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The egg lifts off and the yolk slides into the pan alone.
class SolutionPanel00014 : public TweenSolutionPanel {
public:
    SolutionPanel00014() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00014);

}  // namespace wimbly
