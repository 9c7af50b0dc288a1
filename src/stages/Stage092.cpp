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

// "Press each button 10 times." Two counters stand over one blue button; the orange counter
// is dark.
//   Tempting: press the blue button ten times and wait: its counter fills, and then only
//   shakes.
//   Trick: the blue button sits on a second, orange one. Slide the blue one aside and the
//   orange button shows, with its counter lighting up at its first press.
//   Clue: that button sits a little high. What is under it?
//   Solution: blue ten times, slide it over, orange ten times.
// There is no wrong answer. The sliding group is sluggish at first: it stays put until the
// finger is 300 units away, then trails it by 300; after a release it follows the finger.
class Stage092 : public TenCountersStage {
public:
    bool m_isDrag = false;
    bool m_isOverDrag = false;
    Vec2 m_buttonPointer02Position{0};
    Vec2 m_buttonPointer02LastPosition{0};

    void PrepareView() override {
        m_isOverDrag = false;
        m_isDrag = false;
        m_isPlaying = true;
        m_buttonPointer02Position = Vec2(0);
        m_buttonPointer02LastPosition = Vec2(0);
    }

    WIMBLY_HANDLER(OnButtonPointer01Down)(PointerEvent&) {
        if (!Takes(1)) return;
        m_counter01Group->SetActive(true);
        CountUp(1);
    }

    WIMBLY_HANDLER(OnButtonPointer02Down)(PointerEvent& eventData) {
        if (!Takes(2)) return;
        if (Object* group = GroupOf(eventData.hovered.Get())) {
            m_buttonPointer02Position = group->AnchoredPosition();
            m_buttonPointer02LastPosition = m_buttonPointer02Position;
        }
        CountUp(2);
    }

    // Also after the pass: the group slides whatever the counts are.
    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        Object* group = GroupOf(eventData.dragged.Get());
        if (!group) return;
        const Vec2 at = GameHelper::ToCanvasPoint(eventData.position);
        const float y = group->LocalPosition().y;
        m_buttonPointer02LastPosition = Vec2(at.x, y);
        if (glm::distance(m_buttonPointer02Position, m_buttonPointer02LastPosition) > 300) {
            m_isOverDrag = true;
            group->SetAnchoredPosition(Vec2(at.x >= 0 ? at.x - 300 : at.x + 300, y));
        }
        if (m_isDrag) group->SetAnchoredPosition(Vec2(at.x, y));
    }

    WIMBLY_HANDLER(OnButtonPointer02Up)(PointerEvent&) {
        if (m_isOverDrag) m_isDrag = true;
    }

private:
    static Object* GroupOf(Object* button) { return button ? button->Parent() : nullptr; }
};
WIMBLY_COMPONENT(Stage092);

}  // namespace wimbly
