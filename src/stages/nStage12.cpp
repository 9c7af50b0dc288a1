#include <cctype>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/widgets/InputField.h"
#include "stages/NumberEntry.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "Name it in two letters." A shiny disc: whatever the player types passes when it begins with
// the letters C and D, in either case ("cd player" too).
class nStage12 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<InputField>, inputField);
    WIMBLY_FIELD(Ref<Text>, m_explainText);

    WIMBLY_HANDLER(OkayBtn)() {
        // Characters, not bytes: a letter typed with an accent is one character and is wrong.
        std::string start = NumberEntry::FirstCharacters(NumberEntry::ValueOf(inputField.Get()), 2);
        for (char& c : start) c = char(std::toupper(static_cast<unsigned char>(c)));
        log::Info(start);
        if (start == "CD") {
            log::Info("1");
            RightAnswer();
        } else {
            log::Info("2");
            WrongAnswer();
        }
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }
};
WIMBLY_COMPONENT(nStage12);

}  // namespace wimbly
