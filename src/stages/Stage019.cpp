#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "How many holes does this shirt have?"
//   Tempting: 1, the tear on its front; and once the tear falls off (it was only a patch), 0.
//   Trick: every shirt has holes of its own, whatever falls off it.
//   Clue: try putting it on.
//   Solution: 4: one for the head, one for each arm and one at the bottom. The template wires
//   the 4 to PassStageButtonChange and the other numbers to the base's wrong answer.
// The patch drops off during the first 3 s of play whatever the player does.
class Stage019 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Object>, m_explainGroup);
    WIMBLY_FIELD(Ref<Image>, m_shirtHoleImage);
    WIMBLY_FIELD(Ref<Button>, m_answerButton);

    void PrepareView() override {
        Object& hole = Hole();
        hole.SetLocalPosition(Vec3(hole.LocalPosition().x, 135, 0));
        hole.SetActive(true);
        for (Image* picture : ExplainImages()) picture->GetObject().SetActive(false);
        m_answerButton->SetInteractable(true);
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage019::HoleDropAnimation);
    }

    void ShowExplain() override { RestartRoutine(&Stage019::ExplainAni); }

    WIMBLY_HANDLER(PassStageButtonChange)() {
        m_answerButton->SetInteractable(false);
        AnswerRight();
    }

private:
    Object& Hole() { return m_shirtHoleImage->GetObject(); }

    std::vector<Image*> ExplainImages() const {
        std::vector<Image*> pictures;
        m_explainGroup->GetAllInChildren(pictures, true);
        return pictures;
    }

    Routine HoleDropAnimation() {
        co_await Seconds(1);
        kit::MoveLocal(Hole(), Vec2(Hole().LocalPosition().x, -1300), 2, Ease::InSine);
        co_await Seconds(2);
        Hole().SetActive(false);
    }

    // The shirt's own holes are numbered one by one.
    Routine ExplainAni() {
        StopRoutine(&Stage019::HoleDropAnimation);
        KillTweens(Hole());
        Hole().SetActive(false);
        for (Image* picture : ExplainImages()) {
            picture->GetObject().SetActive(true);
            co_await Seconds(0.4f);
        }
    }
};
WIMBLY_COMPONENT(Stage019);

}  // namespace wimbly
