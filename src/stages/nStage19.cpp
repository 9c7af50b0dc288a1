#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Controls.h"
#include "engine/widgets/InputField.h"
#include "stages/NumberEntry.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

// "What number is under the rock?" Stepping stones 1, 1, 2, 3, 5, 8 and a rock on the next one;
// a tap rolls the rock away once. Each stone is the sum of the two before it: 13.
class nStage19 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<Object>, Stone);
    WIMBLY_FIELD(Ref<InputField>, inputField);
    bool maxReached = false;

    WIMBLY_HANDLER(Down)() {
        if (maxReached) return;
        if (auto* roll = Stone->Get<TweenPlayer>()) roll->Play();
        maxReached = true;
    }
    WIMBLY_HANDLER(eventCompleted)() {
        log::Info("maxReached");
        maxReached = true;
    }
    WIMBLY_HANDLER(OkayBtn)() {
        if (NumberEntry::ReadNumber(NumberEntry::ValueOf(inputField.Get())) == 13)
            RightAnswer();
        else
            WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage19);

}  // namespace wimbly
