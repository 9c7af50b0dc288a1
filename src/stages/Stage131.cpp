#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Math.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle, as the stage sets it:
//   question  "Move 3 oranges to turn the pyramid upside down!" Ten oranges stand in a crate as
//             a pyramid, 1, 2, 3 and 4 from the top, with six empty hollows around them.
//   tempting  to rebuild it row by row, or to move the top row and the ends of the next, which
//             needs more than three moves; the hollows beside the top orange look like the way.
//   trick     the seven oranges in the middle already make most of a pyramid pointing down. Only
//             the three corners move: the top one below the bottom row, the bottom two out to
//             the ends of the second row.
//   clue      "Leave the middle alone. Only the corners are in the way."
//   solution  the top orange goes under the bottom row; the two bottom corners go up beside the
//             second row.
// An orange dropped on an empty hollow stays there for good; there are three moves, after which
// the submit button lights up. The answer is right when the three answer hollows hold the three
// corner oranges ("Ans Orange 01" to "03").
class Stage131 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_dot01Panel);
    WIMBLY_FIELD(Ref<Object>, m_dot02Panel);
    WIMBLY_FIELD(Ref<Object>, m_dot03Panel);
    WIMBLY_FIELD(Ref<Object>, m_answer01Panel);
    WIMBLY_FIELD(Ref<Object>, m_answer02Panel);
    WIMBLY_FIELD(Ref<Object>, m_answer03Panel);
    WIMBLY_FIELD(Ref<Object>, m_orangeGroup);
    WIMBLY_FIELD(Ref<Button>, m_submitCapsuleBtnImage);
    WIMBLY_FIELD(Ref<Text>, m_submitText);

    bool m_isDot01PanelHasOrange = false, m_isDot02PanelHasOrange = false,
         m_isDot03PanelHasOrange = false;
    bool m_isAnswer01PanelHasOrange = false, m_isAnswer02PanelHasOrange = false,
         m_isAnswer03PanelHasOrange = false;
    bool m_isAnswerOrangeInAnswer01Panel = false, m_isAnswerOrangeInAnswer02Panel = false,
         m_isAnswerOrangeInAnswer03Panel = false;
    int m_moveOrangeCount = 0;
    std::vector<Vec3> OrangePosition;

    void PrepareView() override {
        SetOrangePosition();
        ResetValue();
    }

    void SetOrangePosition() {
        OrangePosition.clear();
        for (const auto& orange : m_orangeGroup->Children())
            OrangePosition.push_back(orange->LocalPosition());
    }

    // Every orange home and draggable again, every hollow free, the button dim and dead.
    void ResetValue() {
        m_moveOrangeCount = 0;
        for (bool* flag : AllFlags()) *flag = false;
        SetSubmit(Color::Bytes(68, 68, 68, 255), false);
        for (size_t i = 0; i < m_orangeGroup->ChildCount(); ++i) {
            Object& orange = *m_orangeGroup->Child(i);
            if (auto* trigger = orange.Get<EventTrigger>()) trigger->SetEnabled(true);
            KillTweens(orange);
            if (i < OrangePosition.size()) orange.SetLocalPosition(OrangePosition[i]);
        }
    }

    WIMBLY_HANDLER(OnOrangeDrag)(PointerEvent& eventData) {
        if (m_moveOrangeCount >= 3 || !eventData.dragged) return;
        kit::CanvasDrag(*eventData.dragged, eventData);
    }

    // A plain tap moved no orange: nothing is dropped and no move is used.
    WIMBLY_HANDLER(OnOrangePointerUp)(PointerEvent& eventData) {
        if (m_moveOrangeCount >= 3 || !eventData.dragging || !eventData.dragged) return;
        RestartRoutine(&Stage131::CheckIsInThePanel, eventData.Keep());
    }

    WIMBLY_HANDLER(OnSummitBtnClick)() {
        if (m_isAnswerOrangeInAnswer01Panel && m_isAnswerOrangeInAnswer02Panel &&
            m_isAnswerOrangeInAnswer03Panel) {
            AnswerRight();
            return;
        }
        ResetValue();
        AnswerWrong();
    }

    WIMBLY_HANDLER(OnResetBtnClick)() { ResetValue(); }

private:
    using Event = std::shared_ptr<PointerEvent>;

    struct Slot {
        Object* panel;
        bool* taken;
        bool* answerOrange;  // only for the answer hollows
    };

    std::vector<Slot> Slots() {
        return {
            {m_dot01Panel.Get(), &m_isDot01PanelHasOrange, nullptr},
            {m_dot02Panel.Get(), &m_isDot02PanelHasOrange, nullptr},
            {m_dot03Panel.Get(), &m_isDot03PanelHasOrange, nullptr},
            {m_answer01Panel.Get(), &m_isAnswer01PanelHasOrange, &m_isAnswerOrangeInAnswer01Panel},
            {m_answer02Panel.Get(), &m_isAnswer02PanelHasOrange, &m_isAnswerOrangeInAnswer02Panel},
            {m_answer03Panel.Get(), &m_isAnswer03PanelHasOrange, &m_isAnswerOrangeInAnswer03Panel}};
    }

    std::vector<bool*> AllFlags() {
        return {&m_isDot01PanelHasOrange,         &m_isDot02PanelHasOrange,
                &m_isDot03PanelHasOrange,         &m_isAnswer01PanelHasOrange,
                &m_isAnswer02PanelHasOrange,      &m_isAnswer03PanelHasOrange,
                &m_isAnswerOrangeInAnswer01Panel, &m_isAnswerOrangeInAnswer02Panel,
                &m_isAnswerOrangeInAnswer03Panel};
    }

    void SetSubmit(Color look, bool live) {
        m_submitCapsuleBtnImage->GetObject().Get<Image>()->SetColor(look);
        m_submitCapsuleBtnImage->GetObject().Get<Image>()->SetRaycastTarget(live);
        m_submitText->SetColor(look);
    }

    static bool IsAnswerOrange(const std::string& name) {
        return name == "Ans Orange 01" || name == "Ans Orange 02" || name == "Ans Orange 03";
    }

    void GoHome(Object& orange) {
        const int index = orange.SiblingIndex();
        if (index >= 0 && index < int(OrangePosition.size()))
            MoveLocal(orange, OrangePosition[index], 0.1f).SetEase(Ease::InOutSine);
    }

    Routine CheckIsInThePanel(Event eventData) {
        Ref<Object> orange = eventData->dragged.Get();
        co_await EndOfFrame();
        if (!orange) co_return;
        for (const Slot& slot : Slots()) {
            if (!kit::ContainsScreenPoint(*slot.panel, eventData->position)) continue;
            if (*slot.taken) {
                GoHome(*orange);
                co_return;
            }
            if (slot.answerOrange && IsAnswerOrange(orange->Name())) *slot.answerOrange = true;
            ++m_moveOrangeCount;
            *slot.taken = true;
            if (auto* trigger = orange->Get<EventTrigger>()) trigger->SetEnabled(false);
            MoveWorld(*orange, slot.panel->WorldPosition(), 0.1f).SetEase(Ease::InOutSine);
            if (m_moveOrangeCount == 3) SetSubmit(Color::Bytes(255, 255, 255, 255), true);
            co_return;
        }
        GoHome(*orange);
    }
};
WIMBLY_COMPONENT(Stage131);

}  // namespace wimbly
