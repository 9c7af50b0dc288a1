#pragma once

#include <string_view>

#include "engine/Binder.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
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

    void PlaySolutionAnimation() override;
    void StopSolutionAnimation() override;

    // Chooses the group of the language code and starts the routine. English and Chinese (the
    // game's "zh-TW" by containment) have groups of their own; any other language takes the
    // English one, the language that its texts fall back on, so that the solution still plays.
    void PlayIn(std::string_view code);

private:
    Routine PlayAnimation();
};

}  // namespace wimbly
