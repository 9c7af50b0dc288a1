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

// "Make this card a ten." A blank heart card, its top corner reading 0, and a + button that
// counts that corner up.
//   Tempting: press + ten times and wait; the corner is full at 10 and shakes at more.
//   Trick: a real card shows its number twice, the second time upside down in the opposite
//   corner. Tapping the bottom corner brings that number out, and it must reach 10 too.
//   Clue: pick up a real card and look at its corners.
//   Solution: + ten times for the top corner, ten taps on the bottom corner for the other.
// There is no wrong answer: a full corner only shakes.
class Stage061 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_counterNumber01Text);
    WIMBLY_FIELD(Ref<Text>, m_counterNumber02Text);
    // The button's group: the template has one, and the stage leaves it alone.
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);
    WIMBLY_FIELD(Ref<Object>, m_counter01Group);
    WIMBLY_FIELD(Ref<Object>, m_counter02Group);
    bool m_isPlaying = true;
    int m_answer01Index = 0, m_answer02Index = 0;

    void PrepareView() override {
        m_isPlaying = true;
        m_answer01Index = 0;
        m_answer02Index = 0;
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnButtonPointerDown)(PointerEvent&) {
        if (!m_isPlaying) return;
        if (m_answer01Index > 9) {
            RestartRoutine(&Stage061::FrameShakeAnimation, m_counter01Group);
            return;
        }
        ++m_answer01Index;
        m_counterNumber01Text->SetText(std::to_string(m_answer01Index));
        PassWhenBothFull();
    }

    WIMBLY_HANDLER(OnPanelPointerDown)(PointerEvent&) {
        if (!m_isPlaying) return;
        if (m_answer02Index > 9) {
            RestartRoutine(&Stage061::FrameShakeAnimation, m_counter02Group);
            return;
        }
        m_counter02Group->SetActive(true);
        ++m_answer02Index;
        m_counterNumber02Text->SetText(std::to_string(m_answer02Index));
        PassWhenBothFull();
    }

private:
    void PassWhenBothFull() {
        if (m_answer01Index <= 9 || m_answer02Index <= 9) return;
        m_isPlaying = false;
        AnswerRight();
    }

    // A full counter wobbles and settles back where it rests: the bottom corner's upside down.
    Routine FrameShakeAnimation(Ref<Object> target) {
        if (!target) co_return;
        const float rest = target->Name().find("Counter 02") != std::string::npos ? 180.f : 0.f;
        KillTweens(*target);
        target->SetRotation(rest);
        // Turns about the axis pointing away from the viewer: a positive one is clockwise.
        for (const float degrees : {20.f, -20.f, 20.f}) {
            kit::Turn(*target, -degrees, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
        }
        target->SetRotation(rest);
    }
};
WIMBLY_COMPONENT(Stage061);

}  // namespace wimbly
