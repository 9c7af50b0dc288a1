/*
 * Collects the texts under one group on each pass, fades them in one by one, holds the full sum
 * for three seconds and makes them transparent again.
 */
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The lines of the sum fade in one after another, then start again.
class SolutionPanel038 : public PanelFamily {
public:
    SolutionPanel038() : PanelFamily("038") {}

    WIMBLY_FIELD(Ref<Object>, m_textGroup);

    Routine PlayAnimation() override {
        for (;;) {
            std::vector<Text*> lines;
            m_textGroup->GetAllInChildren(lines, true);
            int shown = 0;
            for (Text* line : lines) {
                kit::FadeTexts(line->GetObject(), 1, 0.3f, Ease::InOutSine);
                // The first three lines are followed by 0.3 seconds, later ones by 0.5, so five
                // lines take 3 x 0.3 + 2 x 0.5 = 1.9 seconds.
                co_await Seconds(++shown <= 3 ? 0.3f : 0.5f);
            }
            co_await Seconds(3);
            for (Text* line : lines) line->SetAlpha(0);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel038);

}  // namespace wimbly
