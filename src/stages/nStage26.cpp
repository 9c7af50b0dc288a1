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
    Ref<Object> grass;

    void Bind(Binder& b) override {
        SecondSetStage::Bind(b);
        b.Field("grass", grass);
        b.Handler("GrassClick", &nStage26::GrassClick);
        b.Handler("RightClick", &nStage26::RightClick);
    }

    void GrassClick() {
        const HenSense* sense = grass ? grass->Get<HenSense>() : nullptr;
        if (sense && sense->IsTouched)
            WrongAnswer();
        else
            RightAnswer();
    }
    void RightClick() {}
};
WIMBLY_COMPONENT(nStage26);

}  // namespace wimbly
