#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

class Object;

// Five choices, one of them the template's rightAnsObject. The sun, when it is the answer,
// swells before the pass; the animals answer at once.
class nStage2 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
    void ShowExplain() override;

    void SunClick();
    void GiraffeClick();
    void DogClick();
    void BearClick();
    void ElephantClick();

    Ref<Object> sun, giraffe, dog, bear, elephant;
    Ref<Object> rightAnsObject;
    // Switched on with the explanation.
    Ref<Object> m_explainTObj;

private:
    void Choose(const Ref<Object>& choice);
    // Not stopped by a wrong tap meanwhile: the pass still follows.
    Routine wait();
};

}  // namespace wimbly
