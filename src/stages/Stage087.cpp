/*
 * Checks that number buttons are pressed in a fixed order, one step at a time. OnClickNum reads
 * the number from the pressed button's label and compares it with the entry of m_ansIdx at m_idx.
 * A match locks the button and moves on, and the last match starts a short delay before the pass;
 * a mismatch only pulses the order line. PrepareView rewinds the progress and undoes the pressed
 * look.
 */
#include <array>
#include <charconv>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Press the numbers from the smallest to the biggest!" The numbers 1 to 5 are drawn at
// different sizes: 4 is the biggest of all and 5 only the second biggest, so the order is 1, 2,
// 3, 5, 4. A press out of order gives no wrong answer: the line pulses, and the presses so far
// stand.
class Stage087 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_numberOrderTextGroup);
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);
    // Right presses so far, and so the index of the next number expected; 5 means the order is
    // complete.
    int m_idx = 0;
    std::array<int, 5> m_ansIdx{1, 2, 3, 5, 4};

    void PrepareView() override {
        m_idx = 0;
        m_numberOrderTextGroup->SetActive(true);
        std::vector<Button*> buttons;
        m_view->GetAllInChildren(buttons);
        for (Button* button : buttons) {
            button->SetInteractable(true);
            if (Text* label = FirstText(button->GetObject())) {
                Object& text = label->GetObject();
                text.SetLocalPosition(Vec3(text.LocalPosition().x, 20, 0));
                label->SetColor(ZuGameUtil::HexToColor("535354").value_or(Color(0, 0, 0, 1)));
            }
        }
    }

    WIMBLY_HANDLER(OnClickNum)(Object& obj) {
        // Presses during the delay before the pass stop here; without this, index 5 would read
        // past the array.
        if (m_idx >= int(m_ansIdx.size())) return;
        Text* label = FirstText(obj);
        Button* button = obj.Get<Button>();
        // Stays 0 when there is no label or its text does not start with a number; 0 is not in the
        // order, so it never matches.
        int n = 0;
        if (label) {
            const std::string& text = label->GetText();
            std::from_chars(text.data(), text.data() + text.size(), n);
        }
        // With m_idx at 3 the number due is 5: pressing 4 leaves m_idx at 3 and pulses the line.
        if (n == m_ansIdx[m_idx]) {
            ++m_idx;
            if (button) button->SetInteractable(false);
            if (label) {
                Object& text = label->GetObject();
                text.SetLocalPosition(Vec3(text.LocalPosition().x, -50, 0));
                label->SetColor(ZuGameUtil::HexToColor("525252").value_or(Color(0, 0, 0, 1)));
            }
            // A button already pressed correctly is locked, so pressing it again gives no hint.
            if (m_idx == int(m_ansIdx.size())) RestartRoutine(&Stage087::PassGameDelay);
        } else if (!button || button->Interactable()) {
            RestartRoutine(&Stage087::Hint);
        }
    }

private:
    static Text* FirstText(Object& object) {
        if (Text* own = object.Get<Text>()) return own;
        return object.GetInChildren<Text>(true);
    }

    Routine PassGameDelay() {
        co_await Seconds(0.3f);
        AnswerRight();
    }

    Routine Hint() {
        Object& line = *m_numberOrderTextGroup;
        // Each wait matches its 0.2 s scaling, so the two pulses take 0.8 s and end at normal
        // size.
        for (int pulse = 0; pulse < 2; ++pulse) {
            kit::Scale(line, 1.3f, 0.2f, Ease::InOutSine);
            co_await Seconds(0.2f);
            kit::Scale(line, 1, 0.2f, Ease::InOutSine);
            co_await Seconds(0.2f);
        }
    }
};
WIMBLY_COMPONENT(Stage087);

}  // namespace wimbly
