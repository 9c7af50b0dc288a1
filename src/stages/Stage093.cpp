#include <string>

#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Press the button 100 + 21 times." A counter over a big button counts the presses.
//   Tempting: start pressing, and keep on pressing: 121 presses do pass, the long way round.
//   Trick: the 100 of the question is a thing of its own. Dragged into the button, it makes
//   the button worth the hundred, and one press brings the count to 121.
//   Clue: that is a lot of pressing. Could the question lend a hand?
//   Solution: drag the 100 into the button, then press it once.
// There is no wrong answer. The explanation says which way the player went.
class Stage093 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_counterNumberText);
    WIMBLY_FIELD(Ref<Text>, m_hundredText);
    WIMBLY_FIELD(Ref<Object>, m_enterPanel);
    bool m_isPlaying = true;
    bool m_isInTheButton = false;
    int m_answerIndex = 0;

    void PrepareView() override {
        m_isInTheButton = false;
        m_isPlaying = true;
        m_explainText->SetTerm("Stage093_ExplainText01");
        // The sentence puts its 100 elsewhere in Chinese.
        if (kit::LanguageContains("zh-TW")) {
            Object& hundred = m_hundredText->GetObject();
            hundred.SetLocalPosition(Vec3(119, hundred.LocalPosition().y, 0));
        }
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnButtonPointerDown)(PointerEvent&) {
        if (!m_isPlaying || m_answerIndex > 120) return;
        if (m_isInTheButton) {
            m_answerIndex = 121;
            m_explainText->SetTerm("Stage093_ExplainText02");
        } else {
            ++m_answerIndex;
        }
        m_counterNumberText->SetText(std::to_string(m_answerIndex));
        if (m_answerIndex > 120) {
            m_isPlaying = false;
            AnswerRight();
        }
    }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        if (!m_isPlaying || m_isInTheButton) return;
        Object* dragged = eventData.dragged.Get();
        if (!dragged) return;
        kit::FollowPointer(*dragged, eventData);
        if (!CheckIsInZone(*m_enterPanel, *dragged)) return;
        m_isInTheButton = true;
        m_hundredText->SetRaycastTarget(false);
        m_hundredText->SetColor(ZuGameUtil::HexToColor("2C2C2C").value_or(palette::ink));
        kit::MoveLocal(m_hundredText->GetObject(), Vec2(23, -60), 0.1f, Ease::OutSine);
    }

    static bool CheckIsInZone(const Object& passZone, const Object& trans) {
        return kit::CanvasOverlap(passZone, trans);
    }
};
WIMBLY_COMPONENT(Stage093);

}  // namespace wimbly
