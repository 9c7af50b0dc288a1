#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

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
class Stage092 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_counterNumber01Text);
    WIMBLY_FIELD(Ref<Text>, m_counterNumber02Text);
    WIMBLY_FIELD(Ref<Object>, m_counter01Group);
    WIMBLY_FIELD(Ref<Object>, m_counter02Group);
    bool m_isPlaying = true;
    bool m_isDrag = false;
    bool m_isOverDrag = false;
    int m_answer01Index = 0, m_answer02Index = 0;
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
        if (!m_isPlaying) return;
        if (m_answer01Index > 9) {
            RestartRoutine(&Stage092::FrameShakeAnimation, m_counter01Group);
            return;
        }
        m_counter01Group->SetActive(true);
        ++m_answer01Index;
        m_counterNumber01Text->SetText(std::to_string(m_answer01Index));
        PassWhenBothFull();
    }

    WIMBLY_HANDLER(OnButtonPointer02Down)(PointerEvent& eventData) {
        if (!m_isPlaying) return;
        if (m_answer02Index > 9) {
            RestartRoutine(&Stage092::FrameShakeAnimation, m_counter02Group);
            return;
        }
        if (Object* group = GroupOf(eventData.hovered.Get())) {
            m_buttonPointer02Position = group->AnchoredPosition();
            m_buttonPointer02LastPosition = m_buttonPointer02Position;
        }
        ++m_answer02Index;
        m_counterNumber02Text->SetText(std::to_string(m_answer02Index));
        PassWhenBothFull();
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

    void PassWhenBothFull() {
        if (m_answer01Index <= 9 || m_answer02Index <= 9) return;
        m_isPlaying = false;
        AnswerRight();
    }

    // A full counter wobbles and comes to rest upright.
    Routine FrameShakeAnimation(Ref<Object> target) {
        if (!target) co_return;
        KillTweens(*target);
        target->SetRotation(0);
        // Turns about the axis pointing away from the viewer: a positive one is clockwise.
        for (const float degrees : {20.f, -20.f, 20.f}) {
            kit::Turn(*target, -degrees, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
        }
        target->SetRotation(0);
    }
};
WIMBLY_COMPONENT(Stage092);

}  // namespace wimbly
