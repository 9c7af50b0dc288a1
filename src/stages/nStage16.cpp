#include "engine/Binder.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "stages/SecondSetStage.h"
#include "stages/components/Sensors.h"

namespace wimbly {

// "This butterfly has lost its wings": the word "wings" is the piece to give back. A tap on the
// butterfly flies it while the word touches it, and is wrong at any other time.
class nStage16 : public SecondSetStage {
public:
    WIMBLY_HANDLER(Butterfly)() {
        const ButterFlySensor* sensor = GetWorld().FindComponent<ButterFlySensor>();
        if (sensor && sensor->IsTriggered)
            RightAnswer();
        else
            WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage16);

}  // namespace wimbly
