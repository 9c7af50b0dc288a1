#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "What comes next? Q W E R T ?"
//   Tempting: U, the letter after T in the alphabet.
//   Trick: it is no alphabet: the letters are the start of a keyboard's top row.
//   Clue: you type these every day.
//   Solution: Y, for Q W E R T Y. The template wires the Y to the base's right answer and the
//   other letters to its wrong answer; the explanation lifts the choices and shows the keyboard
//   with its top row framed.
class Stage037 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);
    WIMBLY_FIELD(Ref<Image>, m_answerFrameImage);
    WIMBLY_FIELD(Ref<Image>, m_keyboardImage);

    void PrepareView() override {
        m_buttonGroup->SetLocalPosition(Vec2(0, -300));
        m_answerFrameImage->GetObject().SetActive(false);
        m_keyboardImage->GetObject().SetActive(false);
    }

    void ShowExplain() override { RestartRoutine(&Stage037::ExplainAni); }

private:
    Routine ExplainAni() {
        co_await Seconds(0.1f);
        const Vec3 at = m_buttonGroup->WorldPosition();
        MoveWorld(*m_buttonGroup, Vec3(at.x, 0, at.z), 0.3f).SetEase(Ease::InOutSine);
        co_await Seconds(0.3f);
        m_answerFrameImage->GetObject().SetActive(true);
        m_keyboardImage->GetObject().SetActive(true);
    }
};
WIMBLY_COMPONENT(Stage037);

}  // namespace wimbly
