#include "base/Math.h"

#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle, as the stage sets it:
//   question  "Move one match to make it true": the board reads 7 - 1 = 2, in matchsticks.
//   tempting  reworking the numbers (the 2 into a 6, a match off the equals sign); no single move
//             of that kind makes a true sum.
//   trick     the sign is the thing to change. Lift the roof off the 7, which leaves a 1, and
//             stand it up across the minus: 1 + 1 = 2. Of every match and every place it could
//             go, this is the only move that makes the sum true.
//   clue      "Taking away won't get you there."
//   solution  the 7's top match stands upright across the minus.
// The target panel is the plus's upright; the right match is the 7's top. Any other match let go
// further than 50 pixels from where it was picked up is wrong, and so is the right one let go
// anywhere but on the target.

// One matchstick: where it lies at the start, and whether it is the one to move.
class Stage049Match : public Component {
public:
    Vec2 OriginAnchoredPosition{0};
    float OriginLocalRotation = 0;
    WIMBLY_FIELD(bool, IsRightMatch) = false;
    bool IsPass = false;
    bool isInit = false;

    // Before the first frame, the match's place in the figure becomes its home.
    void Start() override {
        if (isInit) return;
        isInit = true;
        OriginAnchoredPosition = GetObject().AnchoredPosition();
        OriginLocalRotation = GetObject().Rotation();
    }
};
WIMBLY_COMPONENT(Stage049Match);

class Stage049 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, PassPanel);
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    bool isPassing = false;

    void PrepareView() override {
        isPassing = false;
        StopRoutine(&Stage049::DelayToPass);
        ExplainText->SetActive(false);
    }

    void EndStage() override {
        BaseStage::EndStage();
        StopRoutine(&Stage049::DelayToPass);
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainText->SetActive(true);
    }

    // The match held goes on top of everything and grows, as if lifted off the board.
    WIMBLY_HANDLER(OnPointerDownMatchImage)(PointerEvent& eventData) {
        if (isPassing) return;
        Object* picture = eventData.pressHit.Get();
        Object* match = picture ? picture->Parent() : nullptr;
        if (!match || !match->Get<Stage049Match>()) return;
        if (Object* group = match->Parent()) group->SetSiblingIndex(999);
        match->SetSiblingIndex(999);
        match->SetScale(Vec3(1.5f, 1.5f, 1));
    }

    WIMBLY_HANDLER(OnDragMatchImage)(PointerEvent& eventData) {
        if (isPassing) return;
        Object* match = eventData.dragged.Get();
        auto* stick = match ? match->Get<Stage049Match>() : nullptr;
        if (!stick) return;
        kit::FollowPointer(*match, eventData);
        match->SetRotation(0);
        if (stick->IsRightMatch)
            stick->IsPass = kit::ContainsScreenPoint(*PassPanel, eventData.position);
    }

    WIMBLY_HANDLER(OnPointerUpMatchImage)(PointerEvent& eventData) {
        if (isPassing) return;
        Object* match = eventData.pressed.Get();
        auto* stick = match ? match->Get<Stage049Match>() : nullptr;
        if (!stick) return;
        match->SetScale(Vec3(1, 1, 1));
        if (stick->IsRightMatch && stick->IsPass) {
            KillTweens(*match);
            isPassing = true;
            kit::Move(*match, PassPanel->AnchoredPosition(), 0.1f);
            RestartRoutine(&Stage049::DelayToPass);
            return;
        }
        // Measured in the screen's own pixels: a tap that barely moves is no answer.
        if (glm::distance(eventData.position, eventData.pressPosition) > 50) AnswerWrong(eventData);
        KillTweens(*match);
        kit::Move(*match, stick->OriginAnchoredPosition, 0.1f);
        match->SetRotation(stick->OriginLocalRotation);
    }

private:
    Routine DelayToPass() {
        co_await Seconds(1);
        if (m_view->ActiveSelf()) AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage049);

}  // namespace wimbly
