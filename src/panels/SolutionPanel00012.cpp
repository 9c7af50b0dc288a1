#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The disc spinning beside its two letters.
class SolutionPanel00012 : public TweenSolutionPanel {
public:
    SolutionPanel00012() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00012);

}  // namespace wimbly
