#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The one match gliding from the 8 to the 5, played once; its text is a number, the same in every
// language.
class SolutionPanel046 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, matchImage);
    WIMBLY_FIELD(Ref<Object>, source);

    std::string GetSolutionText() override { return "909."; }
    void PlaySolutionAnimation() override {
        matchImage->SetActive(true);
        PlayTweens(*source);
    }
};
WIMBLY_COMPONENT(SolutionPanel046);

}  // namespace wimbly
