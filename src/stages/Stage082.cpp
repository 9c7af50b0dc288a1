#include <algorithm>
#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "Tom's mom has three children: April, May and ...?"
//   Tempting: June, the next month.
//   Trick: the question names the third child itself: she is Tom's mom.
//   Clue: whose mom is she?
//   Solution: Tom. The template wires the Tom among the choices to StartPassStageAnimation and
//   the months to the base's wrong answer; the pass draws the family tree down to Tom.
class Stage082 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);
    WIMBLY_FIELD(Ref<Image>, m_relationshipImage);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool isInit = false;
    bool m_isPass = false;
    std::vector<Vec2> initPos;

    void PrepareView() override {
        StopRoutine(&Stage082::PassStageAnimation);
        m_relationshipImage->SetFillAmount(0.12f);
        m_relationshipImage->GetObject().SetActive(false);
        m_explainText->GetObject().SetActive(false);
        m_buttonGroup->SetActive(true);
        m_isPass = false;
        // The flag form of the saved start positions, for every direct child of the view; the
        // question starts a little narrow.
        if (!isInit) {
            isInit = true;
            for (size_t i = 0; i < m_view->ChildCount(); ++i)
                initPos.push_back(m_view->Child(i)->AnchoredPosition());
        }
        for (size_t i = 0; i < m_view->ChildCount() && i < initPos.size(); ++i) {
            Object& child = *m_view->Child(i);
            child.SetAnchoredPosition(initPos[i]);
            const bool question = child.Name().find("Question") != std::string::npos;
            child.SetScale(question ? Vec3(0.95f, 1, 1) : Vec3(1, 1, 1));
        }
    }

    WIMBLY_HANDLER(StartPassStageAnimation)() {
        if (m_isPass) return;
        m_isPass = true;
        RestartRoutine(&Stage082::PassStageAnimation);
    }

private:
    // The choices go, the tree is drawn from the mother down, the explanation comes, and a
    // second later the stage passes.
    Routine PassStageAnimation() {
        m_buttonGroup->SetActive(false);
        co_await Seconds(0.2f);
        m_relationshipImage->GetObject().SetActive(true);
        while (m_relationshipImage->FillAmount() < 1) {
            m_relationshipImage->SetFillAmount(
                std::min(1.f, m_relationshipImage->FillAmount() + 0.02f));
            co_await NextFrame();
        }
        m_explainText->GetObject().SetActive(true);
        co_await Seconds(1);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage082);

}  // namespace wimbly
