#include <memory>
#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle, as the stage sets it:
//   question  "Move 2 oranges to turn the pyramid upside down." Six oranges lie on a tray in a
//             pyramid (one, two, three); four empty hollows wait beside them, two at the top
//             either side of the tip and two under the bottom row.
//   tempting  to bring the tip down under the base, as if flipping the whole pile; then the rest
//             would still have to move, and two moves are not enough.
//   trick     keep the middle four still: they are already the top of an upside-down pyramid
//             and its point. Only the two bottom corners move, up into the hollows either side
//             of the tip. Of the hollows on the tray, no other two moves make an upside-down
//             pyramid.
//   clue      "Four of them are already where they need to be."
//   solution  the bottom corners move up beside the tip.
// The two bottom corners are the right oranges (their names begin with "A"); the two top hollows
// are the answer panels and the two lower ones the dots. An orange placed stays put. Submit is
// right with a right orange in each answer panel, and any other submit is wrong and sets the
// tray out again.
class Stage056 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_ansPanelLeft);
    WIMBLY_FIELD(Ref<Object>, m_ansPanelRight);
    WIMBLY_FIELD(Ref<Object>, m_orangeGroup);
    WIMBLY_FIELD(Ref<Object>, m_dotGroup);
    WIMBLY_FIELD(Ref<Image>, m_dashLineImage);
    WIMBLY_FIELD(Ref<Image>, m_circle1Image);
    WIMBLY_FIELD(Ref<Image>, m_circle2Image);
    WIMBLY_FIELD(Ref<Image>, SubmitBtnImage);
    WIMBLY_FIELD(Ref<Text>, SubmitBtnText);
    std::vector<Vec3> OrangePosition;
    int movecount = 0;
    bool isInit = false;
    bool isLeftPanel = false, isRightPanel = false;
    bool IsInDots = false;

    void PrepareView() override {
        if (!isInit) {
            isInit = true;
            SetOrangePosition();
        }
        movecount = 0;
        isLeftPanel = isRightPanel = IsInDots = false;
        SetSubmitReady(false);
        m_dashLineImage->SetAlpha(0);
        for (const auto& orange : m_orangeGroup->Children()) {
            if (auto* trigger = orange->Get<EventTrigger>()) trigger->SetEnabled(true);
        }
        ResetOrangePosition();
    }

    void StartStage() override {
        PrepareView();
        BaseStage::StartStage();
        ResetOrangePosition();
    }

    void ShowExplain() override { kit::Fade(m_dashLineImage->GetObject(), 1, 0.5f, Ease::OutSine); }

    WIMBLY_HANDLER(OnDragOrange)(PointerEvent& eventData) {
        if (GetWorld().GetInput().TouchCount() > 1 || !eventData.dragged) return;
        kit::CanvasDrag(*eventData.dragged, eventData);
    }

    WIMBLY_HANDLER(OnPointerUpOrange)(PointerEvent& eventData) {
        if (GetWorld().GetInput().TouchCount() > 1) return;
        RestartRoutine(&Stage056::IfInAnswerPanel, eventData.Keep());
    }

    WIMBLY_HANDLER(OnSubmitBtnClick)() { MoveTwoOrange(); }
    WIMBLY_HANDLER(OnResetBtnClick)() { PrepareView(); }

    void SetOrangePosition() {
        OrangePosition.clear();
        for (const auto& orange : m_orangeGroup->Children())
            OrangePosition.push_back(orange->LocalPosition());
    }

    void ResetOrangePosition() {
        const auto& oranges = m_orangeGroup->Children();
        for (size_t i = 0; i < oranges.size() && i < OrangePosition.size(); ++i)
            oranges[i]->SetLocalPosition(OrangePosition[i]);
    }

    // Right with a right orange in each answer panel, whatever else was moved.
    void MoveTwoOrange() {
        if (isLeftPanel && isRightPanel) {
            AnswerRight();
            return;
        }
        AnswerWrong();
        PrepareView();
    }

private:
    // Greyed, the button and its label are dark grey and the button takes no touch; ready,
    // both are white and it takes touches again.
    void SetSubmitReady(bool ready) {
        const Color look = ready ? palette::white : Color::Bytes(68, 68, 68);
        SubmitBtnImage->SetColor(look);
        SubmitBtnImage->SetRaycastTarget(ready);
        SubmitBtnText->SetColor(look);
    }

    // Where the let-go orange lands: an answer panel (counted and locked before the glide), the
    // first dot under the finger (counted and locked after it), or home. A later release
    // restarts this and so ends a glide's wait early, which leaves an orange bound for a dot
    // uncounted and still free.
    Routine IfInAnswerPanel(std::shared_ptr<PointerEvent> eventData) {
        Object* orange = eventData->dragged.Get();
        if (!orange) co_return;
        const Vec2 finger = eventData->position;
        const float groupY = m_orangeGroup->LocalPosition().y;
        auto* trigger = orange->Get<EventTrigger>();
        const bool isRight = orange->Name().starts_with("A");
        Object* panel = nullptr;
        if (kit::ContainsScreenPoint(*m_ansPanelLeft, finger)) {
            panel = m_ansPanelLeft.Get();
            if (isRight) isLeftPanel = true;
        } else if (kit::ContainsScreenPoint(*m_ansPanelRight, finger)) {
            panel = m_ansPanelRight.Get();
            if (isRight) isRightPanel = true;
        }
        if (panel) {
            ++movecount;
            if (trigger) trigger->SetEnabled(false);
            const Vec2 at = panel->AnchoredPosition();
            kit::Move(*orange, Vec2(at.x, at.y - groupY), 0.3f, Ease::InOutSine);
            co_await Seconds(0.3f);
        } else {
            Object* dot = nullptr;
            for (const auto& candidate : m_dotGroup->Children()) {
                if (!IsInDots && kit::ContainsScreenPoint(*candidate, finger)) {
                    IsInDots = true;
                    dot = candidate.get();
                }
            }
            IsInDots = false;
            if (dot) {
                kit::Move(*orange, Vec2(dot->LocalPosition()), 0.3f, Ease::InOutSine);
                co_await Seconds(0.3f);
                if (trigger) trigger->SetEnabled(false);
                ++movecount;
            } else {
                const size_t index = size_t(orange->SiblingIndex());
                if (index < OrangePosition.size())
                    kit::Move(*orange, Vec2(OrangePosition[index]), 0.3f, Ease::InOutSine);
                co_await Seconds(0.3f);
            }
        }
        if (movecount >= 2) SetSubmitReady(true);
    }
};
WIMBLY_COMPONENT(Stage056);

}  // namespace wimbly
