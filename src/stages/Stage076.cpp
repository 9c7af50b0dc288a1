#include <string>
#include <string_view>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/HoldToRepeat.h"

namespace wimbly {

// "Solve the last line!" Four lines of fruit: three apples make 15, an apple and two
// bananas 11, a banana less a cherry 1, and the last line reads banana + apple x cherry.
//   Tempting: 16, working left to right: (3 + 5) x 2.
//   Trick: times goes before plus. Apple 5, banana 3, cherry 2: 3 + 5 x 2 = 3 + 10 = 13.
//   Clue: the fruit are easy; mind which sign goes first.
//   Solution: apple 5, banana 3, cherry 2, and times before plus: 3 + 10 = 13.
// A picker from 0 to 100 with plus and minus, which repeat while held, and OK.
class Stage076 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_currentNumberText);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Image>, m_quizAImage);
    WIMBLY_FIELD(Ref<Image>, m_quizBImage);
    WIMBLY_FIELD(Ref<Image>, m_quizCImage);
    WIMBLY_FIELD(Ref<Image>, m_quizAnswerImage);
    WIMBLY_FIELD(Ref<Image>, m_quizAnswerBGImage);
    WIMBLY_FIELD(Ref<Text>, m_quizAnswerText);
    WIMBLY_FIELD(Ref<Object>, m_line1Group);
    WIMBLY_FIELD(Ref<Object>, m_line2Group);
    WIMBLY_FIELD(Ref<Object>, m_line3Group);
    WIMBLY_FIELD(Ref<Object>, m_line4Group);
    WIMBLY_FIELD(Ref<Object>, m_operationGroup);
    int m_currentNumber = 0;
    bool m_stagePass = false;

    void PrepareView() override {
        m_currentNumber = 0;
        m_currentNumberText->SetText("0");
        m_stagePass = false;
        m_explainText->SetAlpha(0);
    }

    void ShowExplain() override { RestartRoutine(&Stage076::ExplainAnimation); }

    // The three buttons are told apart by their names.
    WIMBLY_HANDLER(OnButtonDown)(Object& button) {
        if (m_stagePass) return;
        if (Names(button, "Minus")) {
            if (m_currentNumber <= 0) return;
            Step(-1);
            RestartRoutine(&Stage076::MinusButtonContinuous);
        } else if (Names(button, "Plus")) {
            if (m_currentNumber >= 100) return;
            Step(+1);
            RestartRoutine(&Stage076::PlusButtonContinuous);
        } else if (Names(button, "OK")) {
            if (m_currentNumber == 13) {
                m_stagePass = true;
                AnswerRight();
            } else {
                AnswerWrong();
            }
        }
    }

    WIMBLY_HANDLER(OnButtonUp)(Object& button) {
        if (m_stagePass) return;
        if (Names(button, "Minus")) {
            StopRoutine(&Stage076::MinusButtonContinuous);
        } else if (Names(button, "Plus")) {
            StopRoutine(&Stage076::PlusButtonContinuous);
        }
    }

private:
    static bool Names(const Object& button, std::string_view part) {
        return button.Name().find(part) != std::string::npos;
    }

    // One step, unless the number stands at the bound it would pass.
    bool Step(int by) {
        if ((by < 0 && m_currentNumber <= 0) || (by > 0 && m_currentNumber >= 100)) return false;
        m_currentNumber += by;
        m_currentNumberText->SetText(std::to_string(m_currentNumber));
        return true;
    }

    Routine PlusButtonContinuous() {
        return HoldToRepeat([this] { return Step(+1); });
    }
    Routine MinusButtonContinuous() {
        return HoldToRepeat([this] { return Step(-1); });
    }

    // The fruit give way to their values, and the last line shows its answer.
    Routine ExplainAnimation() {
        m_line1Group->SetActive(false);
        m_line4Group->SetActive(false);
        m_operationGroup->SetActive(true);
        std::vector<Image*> fruit;
        m_line2Group->GetAllInChildren(fruit, true);
        m_line3Group->GetAllInChildren(fruit, true);
        for (Image* image : fruit) image->GetObject().SetActive(false);
        for (Image* shown :
             {m_quizAImage.Get(), m_quizBImage.Get(), m_quizCImage.Get(), m_quizAnswerImage.Get()})
            shown->GetObject().SetActive(true);
        const Color highlight = ZuGameUtil::HexToColor("FAB500").value_or(Color{});
        m_quizAnswerImage->SetColor(highlight);
        m_quizAnswerBGImage->GetObject().SetActive(true);
        m_quizAnswerBGImage->SetColor(highlight);
        m_quizAnswerBGImage->SetAlpha(0.39215687f);
        m_quizAnswerText->SetColor(highlight);
        m_quizAnswerText->SetText("13");
        co_await Seconds(0.3f);
        kit::Fade(m_explainText->GetObject(), 1, 0.5f, Ease::InOutSine);
    }
};
WIMBLY_COMPONENT(Stage076);

}  // namespace wimbly
