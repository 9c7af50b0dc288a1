#pragma once

#include "engine/Handle.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

class Text;

// Get the yolk alone into the pan: the pan's YolkSensor passes it.
class nStage14 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
    void ShowExplain() override;

    Ref<Text> m_explainText;
};

}  // namespace wimbly
