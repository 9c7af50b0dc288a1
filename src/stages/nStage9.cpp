#include "engine/Binder.h"
#include "engine/Templates.h"
#include "engine/widgets/InputField.h"
#include "stages/NumberEntry.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "What is on the bottom of the die?" Typed into a field: 6, the face opposite the 1 on top.
class nStage9 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<InputField>, inputField);

    WIMBLY_HANDLER(OkayBtn)() {
        if (NumberEntry::ReadNumber(NumberEntry::ValueOf(inputField.Get())) == 6)
            RightAnswer();
        else
            WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage9);

}  // namespace wimbly
