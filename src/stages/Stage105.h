#pragma once

#include "base/Math.h"
#include "engine/Binder.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"

namespace wimbly {

class Object;
class Text;

// "It's late. Send Jack home." Jack the pumpkin stands in the graveyard with his friends. Taps
// on the night are wrong, and so is letting go of Jack, who hops back to his place wherever he
// was dragged; the others can be moved about freely.
//   Tempting: drag Jack to the house on the hill, or press the play screen's own home button,
//   which leaves the stage and Jack with it.
//   Trick: the play screen's pause button opens the pause menu, whose Home button sends Jack
//   home: he grows, then flies off to the top-left corner.
//   Clue: even monsters need a break.
//   Solution: pause, then Home in the menu.
// The pause menu calls DelayPassStage from its Home button while this stage is played.
class Stage105 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Object>, m_jackImage);
    bool m_isPass = false;
    Vec3 m_originalJackPosition{0};

    void PrepareView() override;
    void ShowExplain() override;

    WIMBLY_HANDLER(OnBgPointerDown)(PointerEvent& event);
    WIMBLY_HANDLER(OnSkeletonPointerDown)(PointerEvent& event);
    WIMBLY_HANDLER(OnSkeletonDrag)(PointerEvent& event);
    WIMBLY_HANDLER(OnSkeletonPointerUp)(PointerEvent& event);

    // The pause menu's Home button: Jack goes home and the stage passes 1.5 s later. Only the
    // first call counts.
    void DelayPassStage();

private:
    Routine DelayPass();
    Routine ScaleAnimation(Ref<Object> scaleObj);

    Ref<Object> lastScaled_;
};

}  // namespace wimbly
