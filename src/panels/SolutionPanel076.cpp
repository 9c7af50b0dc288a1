#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The lines of the working fade in one after another, rest, and go.
class SolutionPanel076 : public PanelFamily {
public:
    SolutionPanel076() : PanelFamily("076") {}

    WIMBLY_FIELD(Ref<Object>, m_operationGroup);

    Routine PlayAnimation() override {
        for (;;) {
            // Hidden ones too, in the order of the hierarchy: a hidden line takes its turn.
            std::vector<Text*> texts;
            m_operationGroup->GetAllInChildren(texts, true);
            for (Text* text : texts) {
                kit::Fade(text->GetObject(), 1, 0.5f, Ease::InOutSine);
                co_await Seconds(0.5f);
            }
            co_await Seconds(3);
            for (Text* text : texts) text->SetAlpha(0);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel076);

}  // namespace wimbly
