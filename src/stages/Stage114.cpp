#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/components/StageReaction.h"

namespace wimbly {

// The puzzle:
//   question  "Take a sweet without the ghost seeing you!"
//   tempting  wait until its eyes look away and snatch one: whenever they are open, its hands are
//             quicker.
//   trick     cover its eyes with a finger; it cannot see what the other finger does.
//   clue      "What can't it do with its eyes covered?"
//   solution  "Keep one finger on the ghost's eyes and take the sweet with another."
//
// The pupils swing from side to side. A finger held on the eyes covers them (after 1.5 s the
// ghost complains that it cannot see); a tap on the sweet in the middle of the bowl meanwhile
// takes it, and the stage passes 0.7 s later. A tap on it with the eyes uncovered sends the
// ghost's hands in for the other two sweets: a wrong answer, after which the bowl is filled again.
class Stage114 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, EyeImageLeft);
    WIMBLY_FIELD(Ref<Object>, EyeImageRight);
    WIMBLY_FIELD(Ref<Object>, Hand1Image);
    WIMBLY_FIELD(Ref<Object>, Hand2Image);
    WIMBLY_FIELD(Ref<Object>, Candy1Image);
    WIMBLY_FIELD(Ref<Object>, Candy3Image);
    WIMBLY_FIELD(Ref<Object>, Eye1Image);
    WIMBLY_FIELD(Ref<Object>, Eye2Image);
    WIMBLY_FIELD(Ref<Object>, TouchCandyPanel);
    WIMBLY_FIELD(Ref<Object>, ShowAlertText);

    bool isPassing = false;
    bool isPointerDownEye1 = false;
    bool isHandAnimations = false;

    void PrepareView() override {
        isPassing = false;
        ExplainText->SetActive(false);
        ShowAlertText->SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage114::MoveEyes);
    }

    void EndStage() override {
        StopRoutine(&Stage114::MoveEyes);
        BaseStage::EndStage();
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainText->SetActive(true);
    }

    WIMBLY_HANDLER(OnPointerDownEye1Image)(PointerEvent&) {
        if (isPassing || isHandAnimations) return;
        isPointerDownEye1 = true;
        StageReaction::New(*Eye1Image)->OnClick();
        RestartRoutine(&Stage114::ShowAlertTextAct);
    }

    WIMBLY_HANDLER(OnPointerUpEye1Image)(PointerEvent&) {
        if (isPassing || isHandAnimations) return;
        isPointerDownEye1 = false;
        ShowAlertText->SetActive(false);
        StopRoutine(&Stage114::ShowAlertTextAct);
    }

    WIMBLY_HANDLER(OnPointerDownTouchCandyPanel)(PointerEvent&) {
        if (isPassing || isHandAnimations) return;
        StageReaction::New(*TouchCandyPanel)->OnClick();
        if (isPointerDownEye1)
            StartRoutine(&Stage114::ShowPass);
        else
            StartRoutine(&Stage114::HandAnimations);
    }

private:
    // Where the pupils look while the ghost stares at the bowl.
    static constexpr Vec2 kLookDown{0, -37.8f};

    void LookDown() {
        for (Object* pupil : {EyeImageLeft.Get(), EyeImageRight.Get()}) {
            KillTweens(*pupil);
            pupil->SetLocalPosition(kLookDown);
        }
    }

    Routine MoveEyes() {
        while (!isPassing) {
            for (const float x : {40.f, -40.f}) {
                kit::MoveX(*EyeImageLeft, x, 0.5f);
                kit::MoveX(*EyeImageRight, x, 0.5f);
                co_await Seconds(0.5f);
                co_await Seconds(0.2f);
            }
            co_await NextFrame();
        }
    }

    Routine ShowAlertTextAct() {
        co_await Seconds(1.5f);
        ShowAlertText->SetActive(true);
    }

    Routine ShowPass() {
        isPassing = true;
        co_await Seconds(0.2f);
        TouchCandyPanel->SetActive(false);
        ShowAlertText->SetActive(false);
        StopRoutine(&Stage114::MoveEyes);
        LookDown();
        co_await Seconds(0.5f);
        AnswerRight();
    }

    Routine HandAnimations() {
        isHandAnimations = true;
        Candy1Image->SetActive(false);
        Candy3Image->SetActive(false);
        Eye1Image->SetActive(false);
        Eye2Image->SetActive(true);
        StopRoutine(&Stage114::MoveEyes);
        LookDown();
        kit::MoveX(*Hand1Image, 232, 0.1f);
        kit::MoveX(*Hand2Image, -232, 0.1f);
        co_await Seconds(0.1f);
        AnswerWrong([this] { ResetAfterSnatch(); });
    }

    // 0.2 s into the wrong answer: the sweets are back, and the ghost watches again.
    void ResetAfterSnatch() {
        Hand1Image->SetLocalPosition(Vec2(0));
        Hand2Image->SetLocalPosition(Vec2(0));
        Candy1Image->SetActive(true);
        Candy3Image->SetActive(true);
        EyeImageLeft->SetLocalPosition(Vec2(0));
        EyeImageRight->SetLocalPosition(Vec2(0));
        Eye1Image->SetActive(true);
        Eye2Image->SetActive(false);
        isHandAnimations = false;
        StartRoutine(&Stage114::MoveEyes);
    }
};
WIMBLY_COMPONENT(Stage114);

}  // namespace wimbly
