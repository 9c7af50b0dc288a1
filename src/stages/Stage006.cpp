#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Which word is misspelled? Every button is spelled right and every button is wrong: the
// misspelled word is in the question, where a hidden target waits, and a circle is drawn round it
// once it is pressed.
class Stage006 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    bool m_passGame = false;

    void PrepareView() override {
        m_passGame = false;
        m_circleImage->SetFillAmount(0);
        StopRoutine(&Stage006::PassStageAnimation);
    }

    // The button's label sinks with the press; only the release counts as an answer.
    WIMBLY_HANDLER(OnButtonDown)(Object& button) { PlaceLabel(button, -40); }
    WIMBLY_HANDLER(OnButtonUp)(Object& button) {
        PlaceLabel(button, 22);
        Do_vibration();
        AnswerWrong();
    }

    WIMBLY_HANDLER(StartPassStageAnimation)() {
        if (m_passGame) return;
        m_passGame = true;
        StartRoutine(&Stage006::PassStageAnimation);
    }

private:
    static void PlaceLabel(Object& button, float y) {
        if (auto* label = button.GetInChildren<Text>(true)) {
            Object& text = label->GetObject();
            text.SetLocalPosition(Vec2(text.LocalPosition().x, y));
        }
    }

    // Twenty frames to close the circle, whatever the frame rate.
    Routine PassStageAnimation() {
        Image& circle = *m_circleImage;
        if (Localization::Current().CurrentCode().find("zh-TW") != std::string_view::npos) {
            circle.GetObject().SetLocalPosition(Vec2(84, 805));
            circle.GetObject().SetSize(Vec2(188, 109));
        }
        while (circle.FillAmount() < 1) {
            circle.SetFillAmount(circle.FillAmount() + 0.05f);
            co_await NextFrame();
        }
        co_await Seconds(0.2f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage006);

}  // namespace wimbly
