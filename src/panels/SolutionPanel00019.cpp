#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The last two stones adding up to the one under the rock.
class SolutionPanel00019 : public TweenSolutionPanel {
public:
    SolutionPanel00019() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00019);

}  // namespace wimbly
