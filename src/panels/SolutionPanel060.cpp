#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The six runners, then the question with the seventh mouse on it, in turn.
class SolutionPanel060 : public SolutionStagePanel {
public:
    Ref<Object> m_solutionObjectGroup, m_mouseGroup;
    Ref<Text> m_questionText;

    void Bind(Binder& b) override {
        b.Field("m_solutionObjectGroup", m_solutionObjectGroup);
        b.Field("m_mouseGroup", m_mouseGroup);
        b.Field("m_questionText", m_questionText);
    }
    std::string GetSolutionText() override { return Term("Solution060_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel060::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel060::PlayAnimation); }

private:
    Routine PlayAnimation() {
        m_solutionObjectGroup->SetActive(true);
        co_await Seconds(2);
        for (;;) {
            m_mouseGroup->SetActive(false);
            m_questionText->GetObject().SetActive(true);
            co_await Seconds(2);
            m_questionText->GetObject().SetActive(false);
            m_mouseGroup->SetActive(true);
            co_await Seconds(2);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel060);

}  // namespace wimbly
