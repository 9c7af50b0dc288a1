/*
 * Picks the picture group for a language, then shows its frame and fills its arrow in a routine.
 * PlayIn hands its choice over in m_frameImage and m_arrowImage, which PlayAnimation reads, so
 * both must be set before the routine starts.
 */
#include "panels/SolutionPanel003.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void SolutionPanel003::PlaySolutionAnimation() {
    PlayIn(Localization::Current().CurrentCode());
}

void SolutionPanel003::StopSolutionAnimation() {
    StopRoutine(&SolutionPanel003::PlayAnimation);
}

void SolutionPanel003::PlayIn(std::string_view code) {
    ENGroup->SetActive(false);
    ZHGroup->SetActive(false);
    // English is tested first: a code containing both "en" and "zh" takes the English group.
    const bool chinese =
        code.find("en") == std::string_view::npos && code.find("zh") != std::string_view::npos;
    (chinese ? ZHGroup : ENGroup)->SetActive(true);
    m_frameImage = chinese ? FrameZHImage : FrameENImage;
    m_arrowImage = chinese ? ArrowZHImage : ArrowENImage;
    StartRoutine(&SolutionPanel003::PlayAnimation);
}

Routine SolutionPanel003::PlayAnimation() {
    m_frameImage->GetObject().SetActive(true);
    co_await Seconds(0.3f);
    Image& arrow = *m_arrowImage;
    // The step is per frame, so an empty arrow fills in about ten frames, whatever their length.
    // An arrow that is already full skips the loop.
    while (arrow.FillAmount() < 1) {
        arrow.SetFillAmount(arrow.FillAmount() + 0.1f);
        co_await NextFrame();
    }
}

WIMBLY_COMPONENT(SolutionPanel003);

}  // namespace wimbly
