#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/TenCounters.h"

namespace wimbly {

// "Make this card a ten." A blank heart card, its top corner reading 0, and a + button that
// counts that corner up.
//   Tempting: press + ten times and wait; the corner is full at 10 and shakes at more.
//   Trick: a real card shows its number twice, the second time upside down in the opposite
//   corner. Tapping the bottom corner brings that number out, and it must reach 10 too.
//   Clue: pick up a real card and look at its corners.
//   Solution: + ten times for the top corner, ten taps on the bottom corner for the other.
// There is no wrong answer: a full corner only shakes.
class Stage061 : public TenCountersStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    // The button's group: the template has one, and the stage leaves it alone.
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);

    // The bottom corner's counter stands upside down.
    Stage061() { m_counter02Rest = 180; }

    void PrepareView() override {
        m_isPlaying = true;
        m_answer01Index = 0;
        m_answer02Index = 0;
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnButtonPointerDown)(PointerEvent&) {
        if (Takes(1)) CountUp(1);
    }

    WIMBLY_HANDLER(OnPanelPointerDown)(PointerEvent&) {
        if (!Takes(2)) return;
        m_counter02Group->SetActive(true);
        CountUp(2);
    }
};
WIMBLY_COMPONENT(Stage061);

}  // namespace wimbly
