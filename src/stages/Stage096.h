#pragma once

#include <array>
#include <string>

#include "engine/Handle.h"
#include "game/BaseStage.h"

namespace wimbly {

class Object;
class Text;

// Tap the five boxes from 1 to 5. Four are plain boxes with numbers; the fourth to tap is the
// gift whose tag reads 2 + 2. A tap out of order brings every box back and starts again.
class Stage096 : public BaseStage {
public:
    std::array<std::string, 5> m_boxOrder{"Box 01 Group", "Box 02 Group", "Box 03 Group",
                                          "Gift 2 Group", "Box 05 Group"};
    Ref<Text> m_explainText;
    Ref<Object> m_box01Group, m_box02Group, m_box03Group, m_box04Group, m_box05Group;
    int m_ansIndex = 0;

    void Bind(Binder& b) override;
    void PrepareView() override {}
    void ShowExplain() override;
    void OnBoxPointerDown(PointerEvent& event);
    // The same with the box itself, for the press handler and for tests.
    void PressBox(Object& box);
};

}  // namespace wimbly
