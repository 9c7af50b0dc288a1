#include <algorithm>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The red balloon's string is traced from the balloon down to the bear that holds it.
class SolutionPanel028 : public PanelFamily {
public:
    SolutionPanel028() : PanelFamily("028") {}

    WIMBLY_FIELD(Ref<Image>, m_lineImage);

private:
    Routine PlayAnimation() override {
        for (;;) {
            while (m_lineImage->FillAmount() < 1) {
                m_lineImage->SetFillAmount(std::min(1.f, m_lineImage->FillAmount() + 0.025f));
                co_await NextFrame();
            }
            co_await Seconds(2);
            m_lineImage->SetFillAmount(0);
            co_await NextFrame();
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel028);

}  // namespace wimbly
