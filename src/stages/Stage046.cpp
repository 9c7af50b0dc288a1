/*
 * Runs a keypad puzzle in which the text on display is the only record of what was typed. KeyUnder
 * resolves a press to Enter, Delete or a digit key, whose Stage046Number component supplies the
 * digit to append. Enter either sets isStagePass, which shuts the keypad, and passes, or starts a
 * one-second wait that ends in PrepareView. ShowExplain swaps the match pictures and plays
 * SolutionAnimation, which PrepareView can cut short.
 */
#include <string>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "stages/Stage046Number.h"

namespace wimbly {

// "Move one match to make the biggest number." The matches spell 508; the bottom-left match of
// the 8 goes to the 5, and 909 is keyed in on the keypad.
class Stage046 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, InputText);
    WIMBLY_FIELD(Ref<Object>, Match508Image);
    WIMBLY_FIELD(Ref<Object>, Match509Image);
    WIMBLY_FIELD(Ref<Object>, MatchBgPanel);
    WIMBLY_FIELD(Ref<Object>, HandImage);
    WIMBLY_FIELD(std::string, Answer);
    bool isStagePass = false;

    void PrepareView() override {
        isStagePass = false;
        InputText->SetText("");
        StopRoutine(&Stage046::SolutionAnimation);
        // Stopping the routine does not end a move it has already started, so the tween is killed
        // too before the panel goes back to its start.
        KillTweens(*MatchBgPanel);
        Match508Image->SetActive(true);
        Match509Image->SetActive(false);
        MatchBgPanel->SetActive(false);
        HandImage->SetActive(false);
        if (auto* panel = MatchBgPanel->Get<Image>()) panel->SetColor(Color(0, 0, 0, 0));
        MatchBgPanel->SetAnchoredPosition(Vec2(199.7f, 208.4f));
    }

    WIMBLY_HANDLER(OnPointerDownKeyboardImage)(PointerEvent& eventData) {
        if (isStagePass) return;
        Object* key = KeyUnder(eventData.pressHit.Get());
        if (!key) return;
        const std::string shown = InputText->GetText();
        if (key->Name() == "Enter Panel") {
            // The whole text must match, so 0909 is as wrong as an empty display.
            if (shown == "909") {
                isStagePass = true;
                AnswerRight();
                return;
            }
            Do_vibration();
            AnswerWrong();
            RestartRoutine(&Stage046::DelayToReset, 1.0f);
            return;
        }
        if (key->Name() == "Delete Panel") {
            if (!shown.empty()) InputText->SetText(shown.substr(0, shown.size() - 1));
            return;
        }
        const auto* digit = key->Get<Stage046Number>();
        if (!digit) {
            log::Warning("keypad key {} has no digit", key->Name());
            return;
        }
        // The longer text has to be on display first, since PreferredWidth measures what the text
        // holds; the copy in shown allows going back.
        InputText->SetText(shown + std::to_string(digit->Number));
        // A number wider than its box is not taken.
        if (InputText->PreferredWidth() > InputText->GetObject().Size().x)
            InputText->SetText(shown);
    }

    void ShowExplain() override {
        Match508Image->SetActive(false);
        Match509Image->SetActive(true);
        MatchBgPanel->SetActive(true);
        HandImage->SetActive(true);
        RestartRoutine(&Stage046::SolutionAnimation);
    }

private:
    // The key a press landed on: the hit object or the nearest parent that is a key.
    static Object* KeyUnder(Object* hit) {
        for (Object* object = hit; object; object = object->Parent()) {
            if (object->Name() == "Enter Panel" || object->Name() == "Delete Panel" ||
                object->Get<Stage046Number>())
                return object;
        }
        // The press handler takes null as no key and ignores the press.
        return nullptr;
    }

    // The keys still work during the wait, so digits typed in that second are wiped along with the
    // wrong number.
    Routine DelayToReset(float seconds) {
        co_await Seconds(seconds);
        PrepareView();
    }

    // Takes about 1.5 s: the highlight appears at 0.3, slides from 0.6 to 0.9, rests until 1.2 and
    // vanishes, and the hand goes at 1.5.
    Routine SolutionAnimation() {
        co_await Seconds(0.3f);
        // The game's orange, read as the 8-bit channels it names elsewhere.
        if (auto* panel = MatchBgPanel->Get<Image>())
            panel->SetColor(Color(1, 182 / 255.f, 7 / 255.f, 1));
        co_await Seconds(0.3f);
        MoveAnchored(*MatchBgPanel, Vec2(-200, 448), 0.3f);
        co_await Seconds(0.6f);
        if (auto* panel = MatchBgPanel->Get<Image>()) panel->SetColor(Color(0, 0, 0, 0));
        co_await Seconds(0.3f);
        HandImage->SetActive(false);
        co_await NextFrame();
    }
};
WIMBLY_COMPONENT(Stage046);

}  // namespace wimbly
