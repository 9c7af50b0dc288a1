#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The second set's shared text and half-second wait; the template shows this stage's move and
// carries its own line of explanation.
class SolutionPanel0007 : public TweenSolutionPanel {
public:
    SolutionPanel0007() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel0007);

}  // namespace wimbly
