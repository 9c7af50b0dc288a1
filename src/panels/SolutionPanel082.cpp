#include <algorithm>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The family tree is drawn from the mother down to her third child, Tom. One pass.
class SolutionPanel082 : public PanelFamily {
public:
    SolutionPanel082() : PanelFamily("082") {}

    WIMBLY_FIELD(Ref<Image>, m_relationshipImage);

    void PlaySolutionAnimation() override {
        m_relationshipImage->SetFillAmount(0.12f);
        PanelFamily::PlaySolutionAnimation();
    }

private:
    Routine PlayAnimation() override {
        while (m_relationshipImage->FillAmount() < 1) {
            m_relationshipImage->SetFillAmount(
                std::min(1.f, m_relationshipImage->FillAmount() + 0.01f));
            co_await NextFrame();
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel082);

}  // namespace wimbly
