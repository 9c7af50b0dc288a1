#include <algorithm>
#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The distance question: an arrow draws itself from "us" down to the cloud, the distance shows,
// then the question gives way to its answer for a moment, over and over.
class SolutionPanel021 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Text>, m_questionText);
    WIMBLY_FIELD(Ref<Text>, m_distanceText);
    WIMBLY_FIELD(Ref<Image>, m_allArrowImage);

    std::string GetSolutionText() override { return Term("Solution021_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel021::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel021::PlayAnimation); }

private:
    Routine PlayAnimation() {
        m_solutionGroup->SetActive(true);
        // The Chinese question is a single line, so it sits higher.
        if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
            std::string_view::npos) {
            Object& question = m_questionText->GetObject();
            question.SetLocalPosition(Vec2(question.LocalPosition().x, 176));
        }
        m_questionText->SetText(Term("Solution021_QuestionText02"));
        for (;;) {
            while (m_allArrowImage->FillAmount() < 1) {
                m_allArrowImage->SetFillAmount(
                    std::min(1.f, m_allArrowImage->FillAmount() + 0.02f));
                co_await NextFrame();
            }
            m_distanceText->GetObject().SetActive(true);
            co_await Seconds(3);
            m_allArrowImage->SetFillAmount(0);
            m_questionText->SetText(Term("Solution021_QuestionText03"));
            m_distanceText->GetObject().SetActive(false);
            co_await Seconds(0.5f);
            m_questionText->SetText(Term("Solution021_QuestionText02"));
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel021);

}  // namespace wimbly
