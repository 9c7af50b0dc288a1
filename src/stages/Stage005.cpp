/*
 * Checks tapped numbers against a fixed sequence, with m_idx as the position of the next number
 * expected. A right tap in OnClickNum moves m_idx on, and the sixth starts PassGameDelay. A wrong
 * tap starts WrongAnswerAnimation, which calls PrepareView halfway through, so the same reset
 * serves both a fresh stage and a retry.
 */
#include <array>
#include <cstdlib>
#include <vector>

#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

namespace {
constexpr Color kYellow = Color::Bytes(0xFB, 0xEB, 0x49);
constexpr Color kDone = Color::Bytes(0x41, 0x41, 0x41);
}  // namespace

// Tap the numbers in a shown order; the order disappears at the first right tap, so it has to be
// remembered. A wrong tap slides the buttons out and back in, reset.
class Stage005 : public BaseStage {
public:
    std::array<int, 6> m_ansIdx{47, 17, 5, 33, 9, 22};
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);
    WIMBLY_FIELD(Ref<Object>, m_numberOrderTextGroup);
    bool m_isInWrongAnimation = false;
    int m_idx = 0;

    void PrepareView() override {
        m_idx = 0;
        m_numberOrderTextGroup->SetActive(true);
        m_isInWrongAnimation = false;
        std::vector<Button*> buttons;
        m_view->GetAllInChildren(buttons);
        for (Button* button : buttons) {
            button->SetInteractable(true);
            if (Text* text = button->GetObject().GetInChildren<Text>()) {
                Object& label = text->GetObject();
                // Only y is reset, to 20; each label keeps its own x.
                label.SetLocalPosition(Vec2(label.LocalPosition().x, 20));
                text->SetColor(kYellow);
            }
        }
    }

    WIMBLY_HANDLER(OnClickNum)(Object& button) {
        Button* control = button.Get<Button>();
        Text* text = button.GetInChildren<Text>();
        // Once all six are found m_idx is 6, one past the end of m_ansIdx, so further taps must
        // stop before the lookup below.
        if (!control || !text || m_idx >= 6) return;
        // A label that does not start with a number gives 0, which is not in the sequence and so
        // counts as wrong.
        const int n = std::atoi(text->GetText().c_str());
        if (n == m_ansIdx[m_idx]) {
            // With m_idx at 0 only 47 matches; it becomes 1 and 17 is expected next.
            ++m_idx;
            control->SetInteractable(false);
            if (m_idx < 6) {
                m_numberOrderTextGroup->SetActive(false);
                text->SetColor(kDone);
            } else {
                text->SetColor(kYellow);
                RestartRoutine(&Stage005::PassGameDelay);
            }
            return;
        }
        // A number already found has a disabled button, so tapping it again is not a mistake. Nor
        // does a second wrong tap count while the flag is set.
        if (!control->Interactable() || m_isInWrongAnimation) return;
        m_isInWrongAnimation = true;
        Do_vibration();
        AnswerWrong(button.AnchoredPosition());
        RestartRoutine(&Stage005::WrongAnswerAnimation);
    }

private:
    Routine PassGameDelay() {
        co_await Seconds(0.3f);
        AnswerRight();
    }

    Routine WrongAnswerAnimation() {
        co_await Seconds(1.4f);
        MoveLocalX(*m_numberOrderTextGroup, -1330, 0.1f);
        MoveLocalX(*m_buttonGroup, -1330, 0.1f);
        co_await Seconds(0.1f);
        // The groups left towards -1330 and now jump to +1330, so they come back in from the other
        // side. The reset is done between the two slides, before the groups return.
        for (Object* group : {m_numberOrderTextGroup.Get(), m_buttonGroup.Get()})
            group->SetLocalPosition(Vec2(1330, group->LocalPosition().y));
        PrepareView();
        MoveLocalX(*m_numberOrderTextGroup, 0, 0.5f).SetEase(Ease::OutSine);
        MoveLocalX(*m_buttonGroup, 0, 0.5f).SetEase(Ease::OutSine);
        co_await Seconds(0.5f);
        m_isInWrongAnimation = false;
    }

    // Keeps y and z and eases in by default; the slides back in replace that with OutSine on the
    // returned tween.
    static Tween MoveLocalX(Object& target, float x, float seconds) {
        const Vec3 at = target.LocalPosition();
        return MoveLocal(target, Vec3(x, at.y, at.z), seconds).SetEase(Ease::InSine);
    }
};
WIMBLY_COMPONENT(Stage005);

}  // namespace wimbly
