#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// One disc of the box: it knows its name, its home, and the slot it sits in.
class Stage103Circle : public Component {
public:
    WIMBLY_FIELD(std::string, CircleName);
    Ref<Object> PutPanel;
    Vec2 OriginAnchoredPosition{0};
    // Taken out of a slot by this gesture's press: its drag and release do nothing more.
    bool isRestorePosition = false;
    bool isInit = false;

    void Start() override {
        if (isInit) return;
        isInit = true;
        OriginAnchoredPosition = GetObject().AnchoredPosition();
    }
};
WIMBLY_COMPONENT(Stage103Circle);

// One slot of the box. It expects the disc whose name is the slot's object name.
class Stage103Panel : public Component {
public:
    std::string PutCircleName;
};
WIMBLY_COMPONENT(Stage103Panel);

// "Put the numbers back on the clock." The clock hangs in a mirror, and its four loose discs
// show their numbers back to front.
//   Tempting: 12 at the top, 3 on the right, 6 at the bottom, 9 on the left, as on any clock.
//   Trick: the clock is a reflection, so left and right swap: the back-to-front 3 goes on the
//   left and the 9 on the right. A full face laid out the usual way is wrong and empties.
//   Clue: the numbers are back to front. Where have you seen writing like that?
//   Solution: 12 top, 6 bottom, the 3 on the left and the 9 on the right.
// A tap on a placed disc sends it home; a disc dropped on no empty slot goes home.
class Stage103 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, CircleImageGroup);
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(std::vector<Ref<Stage103Circle>>, Circles);
    WIMBLY_FIELD(Ref<Object>, BoxImage);
    WIMBLY_FIELD(Ref<Object>, CircleImages);
    WIMBLY_FIELD(Ref<Object>, ExplainGroup);
    WIMBLY_FIELD(Ref<Object>, QuestionText);
    bool isPassing = false;
    bool isCheckAnswer = false;

    void PrepareView() override {
        isPassing = false;
        QuestionText->SetActive(true);
        ExplainText->SetActive(false);
        ExplainGroup->SetActive(false);
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        QuestionText->SetActive(false);
        ExplainText->SetActive(true);
        ExplainGroup->SetActive(true);
    }

    // The tap bounce, for the decorations.
    WIMBLY_HANDLER(OnPointerDownItem)(PointerEvent& event) { OnPointerDownStageItem(event); }

    WIMBLY_HANDLER(OnPointerDownCircleImage)(PointerEvent& event) {
        if (isPassing || isCheckAnswer) return;
        Stage103Circle* circle = CircleOf(event.pressed.Get());
        if (!circle || !circle->PutPanel) return;
        if (auto* slot = circle->PutPanel->Get<Stage103Panel>()) slot->PutCircleName.clear();
        circle->PutPanel = {};
        circle->isRestorePosition = true;
        SendHome(*circle);
    }

    WIMBLY_HANDLER(OnDragCircleImage)(PointerEvent& event) {
        if (isPassing || isCheckAnswer) return;
        Stage103Circle* circle = CircleOf(event.dragged.Get());
        if (!circle || circle->PutPanel || circle->isRestorePosition) return;
        kit::FollowPointer(circle->GetObject(), event);
    }

    WIMBLY_HANDLER(OnPointerUpCircleImage)(PointerEvent& event) {
        if (isPassing || isCheckAnswer) return;
        Stage103Circle* circle = CircleOf(event.pressed.Get());
        if (!circle || circle->PutPanel) return;
        Object& disc = circle->GetObject();
        for (Stage103Panel* slot : Slots()) {
            if (circle->isRestorePosition) {
                circle->isRestorePosition = false;
                return;
            }
            Object& place = slot->GetObject();
            if (slot->PutCircleName.empty() && kit::ContainsScreenPoint(place, event.position)) {
                slot->PutCircleName = circle->CircleName;
                circle->PutPanel = Ref<Object>(&place);
                disc.SetAnchoredPosition(place.AnchoredPosition());
                disc.SetParent(BoxImage.Get(), true);
                RestartRoutine(&Stage103::CheckAnswer);
                return;
            }
        }
        disc.SetAnchoredPosition(circle->OriginAnchoredPosition);
    }

    // Every slot empty, every disc back home.
    void ResetStage() {
        for (Stage103Panel* slot : Slots()) slot->PutCircleName.clear();
        for (auto& circle : Circles) {
            if (!circle) continue;
            circle->PutPanel = {};
            circle->isRestorePosition = false;
            SendHome(*circle);
        }
        isCheckAnswer = false;
    }

private:
    static Stage103Circle* CircleOf(Object* object) {
        return object ? object->Get<Stage103Circle>() : nullptr;
    }

    // The active slots of the box, in hierarchy order.
    std::vector<Stage103Panel*> Slots() const {
        std::vector<Stage103Panel*> slots;
        CircleImageGroup->GetAllInChildren(slots, false);
        return slots;
    }

    void SendHome(Stage103Circle& circle) const {
        Object& disc = circle.GetObject();
        disc.SetParent(CircleImages.Get(), true);
        disc.SetAnchoredPosition(circle.OriginAnchoredPosition);
    }

    Routine CheckAnswer() {
        isPassing = true;
        isCheckAnswer = true;
        for (Stage103Panel* slot : Slots()) {
            if (slot->PutCircleName != slot->GetObject().Name()) isPassing = false;
        }
        if (isPassing) {
            co_await Seconds(0.5f);
            AnswerRight();
            co_return;
        }
        for (auto& circle : Circles) {
            if (circle && !circle->PutPanel) {
                isCheckAnswer = false;
                co_return;
            }
        }
        // Full and wrong: the box empties once the wrong mark is gone.
        Ref<Stage103> self(this);
        AnswerWrong([self] {
            if (self) self->ResetStage();
        });
    }
};
WIMBLY_COMPONENT(Stage103);

}  // namespace wimbly
