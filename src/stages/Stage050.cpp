#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "3/7 of a chicken, 2/3 of a cat and 1/2 of a goat: what do you get?"
//   Tempting: a farm, where the three live, or a stew, for the cook who takes them literally.
//   Trick: the fractions are of the words: 3/7 of CHICKEN is CHI, 2/3 of CAT is CA and 1/2 of
//   GOAT is GO.
//   Clue: don't cook them, spell them.
//   Solution: CHI + CA + GO = CHICAGO. The template wires the city to the base's right answer
//   and the other pictures to its wrong answer.
class Stage050 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Object>, m_explainGroup);

    void PrepareView() override {}

    void ShowExplain() override { RestartRoutine(&Stage050::ExplainAni); }

private:
    Routine ExplainAni() {
        m_explainGroup->SetActive(true);
        co_return;
    }
};
WIMBLY_COMPONENT(Stage050);

}  // namespace wimbly
