#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The hen steps off the lawn and a finger taps the grass.
class SolutionPanel00024 : public TweenSolutionPanel {
public:
    SolutionPanel00024() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00024);

}  // namespace wimbly
