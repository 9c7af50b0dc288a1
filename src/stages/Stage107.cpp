#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/widgets/InputField.h"
#include "game/BaseStage.h"

namespace wimbly {

// "My calculator knows one word. Which?" Its display reads 0.7734, and the box under it takes
// letters as well as numbers.
//   Tempting: the number itself, or a sum made of its digits.
//   Trick: calculators talk upside down. Turned over, 0.7734 reads hELLO.
//   Clue: it only talks when it is turned on its head.
//   Solution: type hello, in capitals or not, and press Say it.
// The answer is the template's hidden answer text, compared without regard to letter case.
class Stage107 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<wimbly::InputField>, InputField);
    WIMBLY_FIELD(Ref<Text>, AnswerText);
    bool isPassing = false;

    void PrepareView() override {
        isPassing = false;
        ExplainText->SetActive(false);
        AnswerText->SetColor(Color{0, 0, 0, 0});
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainText->SetActive(true);
    }

    WIMBLY_HANDLER(OnPointerDownCapsuleBtnImage)(PointerEvent& event) {
        if (isPassing) return;
        if (Matches(InputField->Value(), AnswerText->GetText())) {
            isPassing = true;
            AnswerRight(event);
        } else {
            AnswerWrong(event);
        }
    }

    // The field's changes are not looked at: only the button judges.
    WIMBLY_HANDLER(OnValueChange)(const std::string&) {}

    // The typed text against the answer, letter case aside; nothing else is smoothed over.
    static bool Matches(const std::string& typed, const std::string& answer) {
        return Lower(typed) == Lower(answer);
    }

private:
    static std::string Lower(std::string text) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        }
        return text;
    }
};
WIMBLY_COMPONENT(Stage107);

}  // namespace wimbly
