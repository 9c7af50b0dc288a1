#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A tap on the cloud lets the snake out; the girl is circled too.
class SolutionPanel00018 : public TweenSolutionPanel {
public:
    SolutionPanel00018() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00018);

}  // namespace wimbly
