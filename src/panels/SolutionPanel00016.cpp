#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The word "wings" flies onto the butterfly and a finger taps it.
class SolutionPanel00016 : public TweenSolutionPanel {
public:
    SolutionPanel00016() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00016);

}  // namespace wimbly
