#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "stages/SecondSetStage.h"
#include "stages/components/Sensors.h"

namespace wimbly {

// Tap the grass while nothing touches it: the HenSense on the grass tells. No stage of the play
// order carries this class.
class nStage26 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<Object>, grass);

    WIMBLY_HANDLER(GrassClick)() {
        const HenSense* sense = grass ? grass->Get<HenSense>() : nullptr;
        if (sense && sense->IsTouched)
            WrongAnswer();
        else
            RightAnswer();
    }
    WIMBLY_HANDLER(RightClick)() {}
};
WIMBLY_COMPONENT(nStage26);

}  // namespace wimbly
