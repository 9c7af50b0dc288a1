#pragma once

#include "engine/Handle.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

class Object;

// Find the mail icon among random ones: PickRandomRightAnswer wires the icons to the answers.
class nStage23 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
    void ShowExplain() override;

    // Rings the panda and passes.
    void CorrectClick();

    // The ring mark, copied onto what is found.
    Ref<Object> Circle;
    Ref<Object> Panda;
    // The object holding the explanation text.
    Ref<Object> m_explainText;
};

}  // namespace wimbly
