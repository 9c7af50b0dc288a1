#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// Two weights that make 12 tapped in turn.
class SolutionPanel00020 : public TweenSolutionPanel {
public:
    SolutionPanel00020() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00020);

}  // namespace wimbly
