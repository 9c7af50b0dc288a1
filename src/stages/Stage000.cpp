#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Pointer.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "How many months have 28 days?"
//   Tempting: 1, for February, whose 28th the calendar shows.
//   Trick: the question never says "only": every month has a 28th day.
//   Clue: February is not the only month with a 28th.
//   Solution: 12. The template wires the 12 to the base's right answer and the other numbers to
//   its wrong answer; the stage decides nothing, and its explanation stays hidden.
// StartStage, EndStage and ShowExplain are the base's own.
class Stage000 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);

    void PrepareView() override { ExplainText->SetActive(false); }

    // A press on the calendar is no answer at all.
    WIMBLY_HANDLER(OnPointerDown)(PointerEvent&) {}
};
WIMBLY_COMPONENT(Stage000);

}  // namespace wimbly
