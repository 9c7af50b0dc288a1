#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The cracker's corners, marked one by one: this panel shows a list of objects instead of playing
// a tween.
class SolutionPanel0004 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(std::vector<Ref<Object>>, objects);

    std::string GetSolutionText() override { return Term("Solution0001_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel0004::PlayAnimation); }

private:
    Routine PlayAnimation() {
        co_await Seconds(0.5f);
        for (const Ref<Object>& object : objects)
            if (object) object->SetActive(true);
    }
};
WIMBLY_COMPONENT(SolutionPanel0004);

}  // namespace wimbly
