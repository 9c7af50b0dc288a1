#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The hay pushed aside, showing the two chicks under it.
class SolutionPanel0006 : public TweenSolutionPanel {
public:
    SolutionPanel0006() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel0006);

}  // namespace wimbly
