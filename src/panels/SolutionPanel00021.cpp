#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The kite comes down from the sky into the box as the fifth toy.
class SolutionPanel00021 : public TweenSolutionPanel {
public:
    SolutionPanel00021() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00021);

}  // namespace wimbly
