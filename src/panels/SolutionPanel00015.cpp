#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The first line of the board lighting up: 1 = 5, so 5 = 1.
class SolutionPanel00015 : public TweenSolutionPanel {
public:
    SolutionPanel00015() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00015);

}  // namespace wimbly
