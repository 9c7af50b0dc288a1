#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// Two fingers press both safety buttons at once.
class SolutionPanel00017 : public TweenSolutionPanel {
public:
    SolutionPanel00017() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00017);

}  // namespace wimbly
