#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "7 + 7 ÷ 7 + 7 × 7 − 7 = ?" on a blackboard.
//   Tempting: 56, working from left to right as a pocket calculator does.
//   Trick: times and divide go before plus and minus.
//   Clue: some signs jump the queue.
//   Solution: 7 + (7÷7) + (7×7) − 7 = 7 + 1 + 49 − 7 = 50. The template wires the 50 to the
//   base's right answer and the other numbers to its wrong answer.
class Stage035 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);

    void PrepareView() override { m_explainText->SetAlpha(0); }

    void ShowExplain() override { kit::FadeInExplain(m_explainText, 0.5f); }
};
WIMBLY_COMPONENT(Stage035);

}  // namespace wimbly
