#include <charconv>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Press the button exactly 13 times." A counter over the button counts the presses down
// from 13.
//   Tempting: stop when the counter reads 0.
//   Trick: the counter skips 9, so it reads 0 after only 12 presses. The 13th shows -1, and
//   half a second later it passes; a 14th press inside that half second is one too many.
//   Clue: count the presses yourself.
//   Solution: press 13 times, counting on your own fingers, and then let go of the button.
// A wrong press starts the count again half a second later.
class Stage089 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_counterNumberText);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    int m_answerIndex = 1;
    bool isPlaying = false;

    void PrepareView() override {
        m_answerIndex = 13;
        m_counterNumberText->SetText("13");
        isPlaying = true;
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnClickUpButton)(PointerEvent& eventData) {
        if (!isPlaying) return;
        m_counterNumberText->SetText(std::to_string(NextShown(Shown())));
        --m_answerIndex;
        const Vec2 at = GameHelper::ToCanvasPoint(eventData.position);
        if (m_answerIndex == 0) {
            RestartRoutine(&Stage089::DelayPass, at);
        } else if (m_answerIndex < 0) {
            isPlaying = false;
            StopRoutine(&Stage089::DelayPass);
            AnswerWrong(at);
            // The stage's own call: it goes with the stage, so leaving meanwhile resets nothing.
            Delay(0.5f, [this] { PrepareView(); });
        }
    }

    // What the counter shows after a press: one less, except that it never shows 9.
    static int NextShown(int shown) { return shown == 10 ? 8 : shown - 1; }

private:
    int Shown() const {
        const std::string text = m_counterNumberText->GetText();
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    Routine DelayPass(Vec2 imgPos) {
        co_await Seconds(0.5f);
        if (isPlaying) AnswerRight(imgPos);
    }
};
WIMBLY_COMPONENT(Stage089);

}  // namespace wimbly
