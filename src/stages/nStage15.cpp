#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/widgets/InputField.h"
#include "stages/NumberEntry.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "1 = 5, 2 = 25, 3 = 325, 4 = 4325, 5 = ?" The first line already says it: 5 = 1. The right
// answer turns the board to its solved side.
class nStage15 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<Object>, part1);
    WIMBLY_FIELD(Ref<Object>, part2);
    WIMBLY_FIELD(Ref<InputField>, inputField);

    WIMBLY_HANDLER(OkayBtn)() {
        if (NumberEntry::ReadNumber(NumberEntry::ValueOf(inputField.Get())) != 1)
            return WrongAnswer();
        RightAnswer();
        part1->SetActive(false);
        part2->SetActive(true);
    }
};
WIMBLY_COMPONENT(nStage15);

}  // namespace wimbly
