#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Pat the rabbit five times: the counter counts down and the rabbit hops between two spots 400
// units apart at every pat; the fifth pat passes.
class Stage088 : public BaseStage {
public:
    int m_answerIndex = 1;
    Ref<Text> m_counterNumberText;
    Ref<Object> m_buttonGroup;
    bool isPlaying = false;

    void Bind(Binder& b) override {
        BaseStage::Bind(b);
        b.Field("m_counterNumberText", m_counterNumberText);
        b.Field("m_buttonGroup", m_buttonGroup);
        b.Handler("OnButtonPointerUp", &Stage088::OnButtonPointerUp);
        // The press bounces the rabbit; the release counts.
    }

    void PrepareView() override {
        m_answerIndex = 5;
        m_counterNumberText->SetText(std::to_string(m_answerIndex));
        isPlaying = true;
    }

    void OnButtonPointerUp(PointerEvent& event) {
        if (!isPlaying) return;
        // Counts from what the counter shows, which PrepareView wrote.
        const int shown = std::atoi(m_counterNumberText->GetText().c_str());
        m_counterNumberText->SetText(std::to_string(shown - 1));
        --m_answerIndex;
        m_buttonGroup->SetAnchoredPosition(Vec2(0, m_answerIndex % 2 ? 0 : -400));
        if (m_answerIndex > 0) return;
        m_buttonGroup->SetActive(false);
        isPlaying = false;
        AnswerRight(event);
    }
};
WIMBLY_COMPONENT(Stage088);

}  // namespace wimbly
