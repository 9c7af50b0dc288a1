#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// Coins going into the bank, and the pile of eight it breaks into.
class SolutionPanel00013 : public TweenSolutionPanel {
public:
    SolutionPanel00013() : TweenSolutionPanel("Solution0001_SolutionText", 0.5f, false) {}
    void Bind(Binder& b) override { b.Field("objects", animated); }
};
WIMBLY_COMPONENT(SolutionPanel00013);

}  // namespace wimbly
