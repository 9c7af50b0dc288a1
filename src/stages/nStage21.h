#pragma once

#include "engine/Handle.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

class Text;

// Put five things into the box: its BoxSensor passes it at the fifth.
class nStage21 : public SecondSetStage {
public:
    void Bind(Binder& b) override;
    void ShowExplain() override;

    Ref<Text> m_explainText;
};

}  // namespace wimbly
