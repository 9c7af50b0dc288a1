#include <charconv>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GameDb.h"
#include "game/StageData.h"
#include "game/StageKit.h"

namespace wimbly {

// "How many owls are there?" Eight show; a ninth sits exactly behind one of them. A number
// pressed before any owl has been moved is a guess, and wrong; once an owl has been dragged, 9
// passes and any other number is wrong and says so.
class Stage010 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, Owls);
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);
    WIMBLY_FIELD(Ref<Button>, m_answerButton);
    WIMBLY_FIELD(Ref<Text>, m_showAlertText);
    bool m_isMoveOwl = false;

    void PrepareView() override {
        StopRoutine(&Stage010::showTextAnimation);
        m_showAlertText->SetAlpha(0);
        std::vector<Image*> images;
        m_buttonGroup->GetAllInChildren(images, true);
        for (Image* image : images) image->GetObject().SetActive(true);
        m_isMoveOwl = false;
        m_answerButton->SetInteractable(true);
    }

    WIMBLY_HANDLER(OnOwlDrop)(PointerEvent& event) {
        Object* owl = event.dragged.Get();
        if (!owl) return;
        owl->SetSiblingIndex(9999);
        kit::CanvasDrag(*owl, event);
        m_isMoveOwl = true;
    }

    WIMBLY_HANDLER(CheckIsPass)(Object& obj) {
        const Text* label = obj.Get<Text>() ? obj.Get<Text>() : obj.GetInChildren<Text>(true);
        int n = 0;
        if (label) {
            const std::string& text = label->GetText();
            std::from_chars(text.data(), text.data() + text.size(), n);
        }
        // No record at the progress (beyond the last stage, say) counts as not solved.
        const GameDb::Stage* record = StageData::Get();
        const bool solved = record && record->isSolved;
        const Localization& texts = Localization::Current();
        if (!m_isMoveOwl && !solved) {
            AnswerWrong();
            RestartRoutine(&Stage010::showTextAnimation,
                           texts.Get("Stage010_NoGuessingAlertText").value_or(""));
        } else if (n == 9) {
            m_answerButton->SetInteractable(false);
            AnswerRight();
        } else {
            AnswerWrong();
            RestartRoutine(&Stage010::showTextAnimation,
                           texts.Format(texts.Get("Stage010_ShowAlertText").value_or("{0}"), n));
        }
    }

private:
    Routine showTextAnimation(std::string text) {
        Object& alert = m_showAlertText->GetObject();
        KillTweens(alert);
        m_showAlertText->SetAlpha(0);
        m_showAlertText->SetText(text);
        kit::Fade(alert, 1, 0.5f, Ease::InSine);
        co_await Seconds(4.5f);
        kit::Fade(alert, 0, 0.1f, Ease::InSine);
    }
};
WIMBLY_COMPONENT(Stage010);

}  // namespace wimbly
