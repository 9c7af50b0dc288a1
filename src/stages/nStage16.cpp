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
    void Bind(Binder& b) override {
        SecondSetStage::Bind(b);
        b.Handler("Butterfly", &nStage16::Butterfly);
    }

    void Butterfly() {
        const ButterFlySensor* sensor = GetWorld().FindComponent<ButterFlySensor>();
        if (sensor && sensor->IsTriggered)
            RightAnswer();
        else
            WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage16);

}  // namespace wimbly
