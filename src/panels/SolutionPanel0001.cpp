#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The second set's panels share one text and start their tweens half a second after the page
// opens; each holds only the name of its animated object.
class SolutionPanel0001 : public TweenSolutionPanel {
public:
    SolutionPanel0001() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("Fruits", animated); }
};
WIMBLY_COMPONENT(SolutionPanel0001);

}  // namespace wimbly
