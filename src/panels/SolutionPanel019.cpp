#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The shirt's four holes are numbered one by one, held, and cleared for the next round.
class SolutionPanel019 : public PanelFamily {
public:
    SolutionPanel019() : PanelFamily("019") {}

    WIMBLY_FIELD(Ref<Object>, m_numberGroup);

private:
    // Every image on the group and under it, hidden ones included, listed afresh each round.
    std::vector<Image*> Numbers() const {
        std::vector<Image*> images;
        m_numberGroup->GetAllInChildren(images, true);
        return images;
    }

    Routine PlayAnimation() override {
        for (;;) {
            for (Image* number : Numbers()) {
                number->GetObject().SetActive(true);
                co_await Seconds(0.5f);
            }
            co_await Seconds(3);
            for (Image* number : Numbers()) number->GetObject().SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel019);

}  // namespace wimbly
