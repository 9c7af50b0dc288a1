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
    Ref<Object> part1, part2;
    Ref<InputField> inputField;

    void Bind(Binder& b) override {
        SecondSetStage::Bind(b);
        b.Field("part1", part1);
        b.Field("part2", part2);
        b.Field("inputField", inputField);
        b.Handler("OkayBtn", &nStage15::OkayBtn);
    }

    void OkayBtn() {
        if (NumberEntry::ReadNumber(NumberEntry::ValueOf(inputField.Get())) != 1)
            return WrongAnswer();
        RightAnswer();
        part1->SetActive(false);
        part2->SetActive(true);
    }
};
WIMBLY_COMPONENT(nStage15);

}  // namespace wimbly
