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
    Ref<Object> Stone;
    Ref<InputField> inputField;
    bool maxReached = false;

    void Bind(Binder& b) override {
        SecondSetStage::Bind(b);
        b.Field("Stone", Stone);
        b.Field("inputField", inputField);
        b.Handler("OkayBtn", &nStage19::OkayBtn);
        b.Handler("Down", &nStage19::Down);
        b.Handler("eventCompleted", &nStage19::eventCompleted);
    }

    void Down() {
        if (maxReached) return;
        if (auto* roll = Stone->Get<TweenPlayer>()) roll->Play();
        maxReached = true;
    }
    void eventCompleted() {
        log::Info("maxReached");
        maxReached = true;
    }
    void OkayBtn() {
        if (NumberEntry::ReadNumber(NumberEntry::ValueOf(inputField.Get())) == 13)
            RightAnswer();
        else
            WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage19);

}  // namespace wimbly
