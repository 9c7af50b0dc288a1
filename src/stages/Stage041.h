#pragma once

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Cut the fruit from the smallest to the biggest, then OK: the cherry, then the pineapple. The
// carrot is no fruit and stays whole. In every item's group, children 0 and 1 are the halves and
// child 2 holds the number of its cut.
class Stage041 : public BaseStage {
public:
    Ref<Object> m_cherryGroup, m_carrotGroup, m_pineappleGroup;
    Ref<Text> m_cherryNameText, m_carrotNameText, m_pineappleNameText;
    Ref<Text> m_explainText;
    Ref<Image> m_explainCircleImage;
    int m_count = 0;
    bool m_isCutCherry = false, m_isCutCarrot = false, m_isCutPineapple = false;
    bool m_isCherryCutFirst = false;
    bool m_isStagewrong = false;

    void Bind(Binder& b) override;
    void PrepareView() override;
    void StartStage() override { BaseStage::StartStage(); }
    void ShowExplain() override { RestartRoutine(&Stage041::ExplainAnimation); }

    void OnObjectPointerDown(PointerEvent& event);
    void OnOKButtonPointerDown();

private:
    void Cut(Object& group, bool cherry);
    Routine DelayWrong();
    Routine ExplainAnimation();
};

}  // namespace wimbly
