#pragma once

#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

struct PointerEvent;

// The intro chat: Wimbly types its bubbles one after another behind three jumping dots, the
// player answers with two-choice rows, and each answer picks one of two short scripted replies.
// It opens after the teaser (play goes on with question 1) and from the home screen (which sets
// `goBackToHome`, and then the chat ends at home).
//
// The template lays everything out: blocks of game bubbles under `QuestionsGroup`, blocks of the
// player's bubbles under `AnswersGroup` (child 0 answer A, child 1 answer B), the answer rows
// under `AnswerBtnGroup` (row 3 holds the final button), and the typing dots. The code only shows
// and moves them, in a fixed order with fixed timings. Row 1 is never raised by the script.
class IntroScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewDisable() override;
    void OnViewEnable() override;
    void OnBackBtnClick() override;

    void OnSkipBtnClick();
    void ShowSkipAlert();
    // The answer buttons of questions 1, 2 and 3: tag "A" takes branch A, any other branch B.
    void ShowQuestion2(PointerEvent& eventData);
    void ShowQuestion3(PointerEvent& eventData);
    void ShowQuestion4(PointerEvent& eventData);
    // Places the typing dots for a bubble at (x, y) of the dialog and jumps them.
    void ShowLoadingDot(int jumpCount, float x, float y, float z);
    // Home when every stage is done or the chat came from home; else fades out into play.
    void EndIntroStartStage();

    Routine ShowQuestionAnimation1();
    Routine ShowQuestion2AndAnswer1AnimationA();
    Routine ShowQuestion2AndAnswer1Animation2B();
    Routine ShowQuestion3AndAnswer2Animation3A();
    Routine ShowQuestion3AndAnswer2Animation3B();
    Routine ShowQuestion4AndAnswer3Animation4A();
    Routine ShowQuestion4AndAnswer3Animation4B();
    Routine LoadingDotAnimation(int jumpCount);
    Routine EndIntroAnimation();

    int ANsBtnPosiY = 650;
    int skipBtnPosiY = 5;
    float dotTimeJumpTime = 0.8f;
    Ref<Object> DialogGroup;
    Ref<Object> QuestionsGroup;
    Ref<Object> AnswersGroup;
    Ref<Object> AnswerBtnGroup;
    Ref<Object> LoadingDotGroup;
    Ref<Object> SkipBtn;
    Ref<Object> Question2_3;
    Ref<Object> Question3_2;
    Ref<Object> Question3_3;
    bool goBackToHome = false;

private:
    void PrepareView();
    Object* Bubble(int block, int k) const;
    Object* Answer(int block, int k) const;
    Object* Row(int r) const;
    void ShowBubble(Object* bubble);
    void Rise(int row, float seconds);
    void MoveDialogUp(float by, float seconds = 0.1f);
    // Dots where bubble Q(block, k) will appear.
    void DotsAt(int block, int k, int jumps);
    // The wait the script gives the dots: one jump's allowance each, and a little more.
    float DotsWait(int jumps) const { return dotTimeJumpTime * float(jumps) + 0.2f; }
    // Bubbles Q(block, first), Q(block, first + 1), ... typed in turn: for each, dots of the
    // given jumps, the dialog moving up by the given amount, the bubble, then `after` seconds.
    Routine TypeBubbles(int block, int first, std::vector<std::pair<int, float>> steps,
                        float after);

    bool ending_ = false;
};

}  // namespace wimbly
