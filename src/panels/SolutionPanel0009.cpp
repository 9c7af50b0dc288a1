#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The die and the face it stands on, the 6 under the 1.
class SolutionPanel0009 : public TweenSolutionPanel {
public:
    SolutionPanel0009() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel0009);

}  // namespace wimbly
