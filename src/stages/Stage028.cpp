#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "Which bear is holding the red balloon?"
//   Tempting: the middle bear, right under the red balloon.
//   Trick: the three strings cross on the way down; the red one swings over and ends on the left.
//   Clue: don't look under the balloon, follow its string.
//   Solution: the bear on the left. The template wires that bear to the base's right answer and
//   the other two to its wrong answer; the explanation clears the tangle and brings the bear
//   under its balloon.
class Stage028 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Image>, m_bearButton);
    WIMBLY_FIELD(Ref<Object>, m_bearGroup);
    WIMBLY_FIELD(Ref<Text>, m_explainText);

    void PrepareView() override {}

    void ShowExplain() override {
        m_bearGroup->SetActive(false);
        kit::MoveLocal(m_bearButton->GetObject(), Vec2(0, 80), 0.5f, Ease::InOutSine);
        kit::FadeInExplain(m_explainText);
    }
};
WIMBLY_COMPONENT(Stage028);

}  // namespace wimbly
