#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A still picture: a finger held on the pig's face, the ring round it full. The picture keeps to
// the top, so the text sits higher.
class SolutionPanel097 : public TweenSolutionPanel {
public:
    SolutionPanel097() : TweenSolutionPanel("Solution097_SolutionText", 0, true) {}
    void Bind(Binder& b) override { b.Optional("m_demo", animated); }
};
WIMBLY_COMPONENT(SolutionPanel097);

}  // namespace wimbly
