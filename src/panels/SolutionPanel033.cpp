/*
 * Switches one object on and ends with that frame; nothing here switches it off again, so the
 * picture stays after the routine is done.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A still picture: the six sheep that stayed, shown once the page opens.
class SolutionPanel033 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Text>, SolutionText);
    WIMBLY_FIELD(Ref<Object>, m_solutionObject);

    std::string GetSolutionText() override { return Term("Solution033_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel033::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel033::PlayAnimation); }

private:
    Routine PlayAnimation() {
        m_solutionObject->SetActive(true);
        // A co_await is what makes this body a coroutine; without one it would have to return a
        // Routine itself.
        co_await EndOfFrame();
    }
};
WIMBLY_COMPONENT(SolutionPanel033);

}  // namespace wimbly
