#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

namespace {

bool Holds(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

}  // namespace

// "Toast both slices with one press of a lever!" A thick slice stands in the left slot and a thin
// one in the right, each slot with its own lever, so any press toasts one slice only and is
// wrong. Dragged onto the other, a slice slips into that slot beside it; then that slot's lever
// ("01" for the thick slice's, "02" for the thin one's) toasts the pair, which pops up. A slice
// let go anywhere else goes back and is wrong.
class Stage115 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Object>, m_toastGroup);
    WIMBLY_FIELD(Ref<Object>, m_toastThickGroup);
    WIMBLY_FIELD(Ref<Object>, m_toastThinGroup);
    bool m_isPass = false;
    bool m_isInTheToast = false;
    bool m_isToastThickGroupInToast = false;
    bool m_isToastThinGroupInToast = false;
    int m_addToastCounter = 0;
    Vec3 m_originalToastThickGroupPosition{0}, m_originalToastThinGroupPosition{0};

    void PrepareView() override {
        m_isPass = false;
        m_isInTheToast = false;
        m_isToastThickGroupInToast = false;
        m_isToastThinGroupInToast = false;
        m_addToastCounter = 0;
        m_originalToastThickGroupPosition = m_toastThickGroup->LocalPosition();
        m_originalToastThinGroupPosition = m_toastThinGroup->LocalPosition();
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        if (m_isPass || m_isInTheToast) return;
        Object* dragged = eventData.dragged.Get();
        Object* moved = dragged ? dragged->Parent() : nullptr;
        if (!moved) return;
        kit::FollowPointer(*moved, eventData);
        if (kit::WorldOverlap(*m_toastThickGroup, *moved, 0.01f) &&
            !Holds(moved->Name(), "Toast Thick Group")) {
            m_isToastThickGroupInToast = true;
            PutInto(*moved, *m_toastThickGroup);
        }
        if (kit::WorldOverlap(*m_toastThinGroup, *moved, 0.01f) &&
            !Holds(moved->Name(), "Toast Thin Group")) {
            m_isToastThinGroupInToast = true;
            PutInto(*moved, *m_toastThinGroup);
        }
    }

    WIMBLY_HANDLER(OnButtonPointerDown)(PointerEvent& eventData) {
        if (m_isPass) return;
        Object* under = eventData.pressHit.Get();
        Object* lever = under ? under->Parent() : nullptr;
        const std::string name = lever ? lever->Name() : std::string();
        if (m_isInTheToast && ((Holds(name, "01") && m_isToastThickGroupInToast) ||
                               (Holds(name, "02") && m_isToastThinGroupInToast))) {
            m_isPass = true;
            RestartRoutine(&Stage115::DelayPass);
            return;
        }
        AnswerWrong();
    }

    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& eventData) {
        if (m_isPass || m_isInTheToast) return;
        // A plain tap on something that takes no drags has no slice to send back.
        Object* dragged = eventData.dragged.Get();
        if (Object* released = dragged ? dragged->Parent() : nullptr) {
            if (Holds(released->Name(), "Toast Thick Group"))
                m_toastThickGroup->SetLocalPosition(m_originalToastThickGroupPosition);
            if (Holds(released->Name(), "Toast Thin Group"))
                m_toastThinGroup->SetLocalPosition(m_originalToastThinGroupPosition);
        }
        AnswerWrong();
    }

private:
    // The moved group's slice goes into the receiving group, behind the slice already there and
    // beside it; what the slice leaves behind shows, and takes no presses.
    void PutInto(Object& moved, Object& receiving) {
        m_isInTheToast = true;
        ++m_addToastCounter;
        if (moved.ChildCount() < 2) return;
        Object& slice = *moved.Child(0);
        Object& left = *moved.Child(1);
        left.SetScale(1);
        if (auto* image = left.Get<Image>()) image->SetRaycastTarget(false);
        slice.SetParent(&receiving, true);
        // Counted as the images under the group: the group itself carries none.
        std::vector<Image*> images;
        receiving.GetAllInChildren(images, true);
        const int last = int(images.size()) - 1;
        if (last >= 0 && size_t(last) < receiving.ChildCount())
            receiving.Child(size_t(last))->SetSiblingIndex(0);
        if (receiving.ChildCount() > 0)
            receiving.Child(0)->SetLocalPosition(Vec3(50.f * float(m_addToastCounter), 0, 0));
    }

    Routine DelayPass() {
        Object* group = m_isToastThickGroupInToast  ? m_toastThickGroup.Get()
                        : m_isToastThinGroupInToast ? m_toastThinGroup.Get()
                                                    : nullptr;
        if (group) MoveLocal(*group, Vec3(0, 138, 0), 0.5f).SetEase(Ease::OutSine);
        co_await Seconds(0.8f);
        AnswerRight();
    }

    // A press bounce for the stage's objects; the slices and levers do without one.
    Routine ScaleAnimation(Ref<Object> scaleObject) {
        co_await kit::PressBounce(scaleObject, 0.3f);
    }
};
WIMBLY_COMPONENT(Stage115);

}  // namespace wimbly
