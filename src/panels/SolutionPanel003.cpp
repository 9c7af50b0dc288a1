#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The word "elephant" of the question is framed, and an arrow grows from it down to the fridge.
// One pass, in the question group of the language.
class SolutionPanel003 : public PanelFamily {
public:
    SolutionPanel003() : PanelFamily("003") {}

    WIMBLY_FIELD(Ref<Object>, ENGroup);
    WIMBLY_FIELD(Ref<Image>, FrameENImage);
    WIMBLY_FIELD(Ref<Image>, ArrowENImage);
    WIMBLY_FIELD(Ref<Object>, ZHGroup);
    WIMBLY_FIELD(Ref<Image>, FrameZHImage);
    WIMBLY_FIELD(Ref<Image>, ArrowZHImage);
    Ref<Image> m_frameImage, m_arrowImage;

    void PlaySolutionAnimation() override { PlayIn(Localization::Current().CurrentCode()); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel003::PlayAnimation); }

    // Chooses the group of the language code and starts the routine. English and Chinese (the
    // game's "zh-TW" by containment) have groups of their own; any other language takes the
    // English one, the language that its texts fall back on, so that the solution still plays.
    void PlayIn(std::string_view code) {
        ENGroup->SetActive(false);
        ZHGroup->SetActive(false);
        const bool chinese =
            code.find("en") == std::string_view::npos && code.find("zh") != std::string_view::npos;
        (chinese ? ZHGroup : ENGroup)->SetActive(true);
        m_frameImage = chinese ? FrameZHImage : FrameENImage;
        m_arrowImage = chinese ? ArrowZHImage : ArrowENImage;
        StartRoutine(&SolutionPanel003::PlayAnimation);
    }

private:
    Routine PlayAnimation() {
        m_frameImage->GetObject().SetActive(true);
        co_await Seconds(0.3f);
        Image& arrow = *m_arrowImage;
        while (arrow.FillAmount() < 1) {
            arrow.SetFillAmount(arrow.FillAmount() + 0.1f);
            co_await NextFrame();
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel003);

}  // namespace wimbly
