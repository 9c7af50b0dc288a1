#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/Keypad.h"

namespace wimbly {

// "Move two matches to make the biggest number, then type it." The matches spell 508.
//   Tempting: a three-digit number, as in every match puzzle (998 and the like cannot be made
//   with two moves anyway).
//   Trick: nothing says the number keeps three digits. Lift the top and bottom matches off the
//   0 and it stands as 11; the two freed matches make one more 1 at the end: 51181.
//   Clue: who said the number has to stay three digits long?
//   Solution: the 0 gives up its top and bottom and becomes 11, and those two matches make a 1
//   after the 8: 51181.
// A wrong Enter clears the display a second later, without locking the keys meanwhile.
class Stage048 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, InputText);
    WIMBLY_FIELD(Ref<Object>, Match508Image);
    WIMBLY_FIELD(Ref<Object>, Match5118Image);
    WIMBLY_FIELD(Ref<Image>, Yellow1Panel);
    WIMBLY_FIELD(Ref<Image>, Yellow1HandImage);
    WIMBLY_FIELD(Ref<Image>, Yellow2Panel);
    WIMBLY_FIELD(Ref<Image>, Yellow2HandImage);
    WIMBLY_FIELD(std::string, HandSprite);
    WIMBLY_FIELD(std::string, HandPressSprite);
    // Kept for the template's sake: the answer is the fixed text below.
    WIMBLY_FIELD(std::string, Answer);
    bool isStagePass = false;

    void PrepareView() override { isStagePass = false; }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        Match508Image->SetActive(false);
        Match5118Image->SetActive(true);
        Yellow1Panel->GetObject().SetActive(true);
        Yellow2Panel->GetObject().SetActive(true);
        RestartRoutine(&Stage048::SolutionAnimation);
    }

    WIMBLY_HANDLER(OnPointerDownKeyboardImage)(PointerEvent& eventData) {
        if (isStagePass || !KeypadDisplay::Press(*InputText, eventData)) return;
        if (InputText->GetText() == "51181") {
            isStagePass = true;
            AnswerRight();
            return;
        }
        AnswerWrong();
        RestartRoutine(&Stage048::DelayToReset, 1.0f);
    }

private:
    // The keys stay live while it waits: what is typed meanwhile goes with the rest.
    Routine DelayToReset(float delayTime) {
        co_await Seconds(delayTime);
        InputText->SetText("");
    }

    // A hand picks up the 0's top match and lays it upright after the 8, then does the same
    // with the bottom one.
    Routine SolutionAnimation() {
        co_await Carry(Yellow1Panel, Yellow1HandImage, Vec2(520, 436));
        Yellow1HandImage->GetObject().SetActive(false);
        co_await Carry(Yellow2Panel, Yellow2HandImage, Vec2(520, 197));
        Yellow2HandImage->GetObject().SetActive(false);
    }

    Routine Carry(Ref<Image> panel, Ref<Image> hand, Vec2 to) {
        hand->GetObject().SetActive(true);
        co_await Seconds(0.3f);
        hand->SetPicture(HandPressSprite);
        // Channels far above 1 are drawn as 1: the highlight shows in its picture's own colours.
        panel->SetColor(Color(255, 182, 7, 1));
        co_await Seconds(0.3f);
        kit::Move(panel->GetObject(), to, 0.3f);
        kit::Turn(panel->GetObject(), -90, 0.3f);
        co_await Seconds(0.6f);
        hand->SetPicture(HandSprite);
        panel->SetColor(Color(0, 0, 0, 0));
        co_await Seconds(0.3f);
    }
};
WIMBLY_COMPONENT(Stage048);

}  // namespace wimbly
