/*
 * Two press flags, one per orange, decide the stage: whichever press comes second while the other
 * flag is still set answers right. Drags go through Follow, which moves the dragged object with
 * the pointer, and OnObjectPointerUp puts the other pictures back where PrepareView found them.
 * The oranges' release handlers touch only the flags, so an orange dragged aside stays there and
 * uncovers the other.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Press both oranges at the same time!" One orange shows among other orange things (a fish, a
// carrot, a pumpkin), which can be dragged about and snap back. The second orange hides behind
// the first: drag that one aside, then hold both with two fingers.
class Stage011 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainGroup);
    WIMBLY_FIELD(Ref<Object>, WrongGroup);
    WIMBLY_FIELD(Ref<Object>, Orange1Image);
    WIMBLY_FIELD(Ref<Object>, Orange2Image);
    WIMBLY_FIELD(Ref<Image>, m_nemoImage);
    WIMBLY_FIELD(Ref<Image>, m_carrotImage);
    WIMBLY_FIELD(Ref<Image>, m_pumpkinImage);
    bool isPressOrange1 = false, isPressOrange2 = false;
    Vec3 m_originalNemoImageLocalPosition{0}, m_originalCarrotImageLocalPosition{0},
        m_originalPumpkinImageLocalPosition{0};

    // These positions are the homes that OnObjectPointerUp restores, so the pictures must be in
    // place when this runs.
    void PrepareView() override {
        ExplainGroup->SetActive(false);
        m_originalNemoImageLocalPosition = m_nemoImage->GetObject().LocalPosition();
        m_originalCarrotImageLocalPosition = m_carrotImage->GetObject().LocalPosition();
        m_originalPumpkinImageLocalPosition = m_pumpkinImage->GetObject().LocalPosition();
    }

    void ShowExplain() override { StartRoutine(&Stage011::ExplainAnimation); }

    WIMBLY_HANDLER(OnPointerDownOrange1Image)(PointerEvent&) {
        isPressOrange1 = true;
        if (isPressOrange2) AnswerRight();
    }
    WIMBLY_HANDLER(OnPointerDownOrange2Image)(PointerEvent&) {
        isPressOrange2 = true;
        if (isPressOrange1) AnswerRight();
    }
    // A release clears the flag, but in the editor sets it, so a single pointer can press the
    // oranges one after the other.
    WIMBLY_HANDLER(OnPointerUpOrange1Image)(PointerEvent&) { isPressOrange1 = InEditor(); }
    WIMBLY_HANDLER(OnPointerUpOrange2Image)(PointerEvent&) { isPressOrange2 = InEditor(); }

    WIMBLY_HANDLER(OnDragOrange1Image)(PointerEvent& event) { Follow(event); }
    WIMBLY_HANDLER(OnDragObject)(PointerEvent& event) { Follow(event); }

    WIMBLY_HANDLER(OnObjectPointerUp)(PointerEvent& event) {
        // With nothing dragged the name is empty and the last branch runs, which merely sets the
        // pumpkin on its home.
        const std::string name = event.dragged ? event.dragged->Name() : std::string();
        if (name.find("Nemo") != std::string::npos) {
            m_nemoImage->GetObject().SetLocalPosition(m_originalNemoImageLocalPosition);
        } else if (name.find("Carrot") != std::string::npos) {
            m_carrotImage->GetObject().SetLocalPosition(m_originalCarrotImageLocalPosition);
        } else {
            m_pumpkinImage->GetObject().SetLocalPosition(m_originalPumpkinImageLocalPosition);
        }
    }

private:
    // Canvas-point follow, with the dragged object's y kept within [-800, 720].
    static void Follow(PointerEvent& event) {
        Object* dragged = event.dragged.Get();
        if (!dragged) return;
        kit::FollowPointer(*dragged, event);
        const Vec2 point = kit::CanvasPoint(event.position);
        // Tested after FollowPointer has moved the object: one at y 900 is put at 720 with x taken
        // from the pointer, so it still slides along the limit.
        if (dragged->AnchoredPosition().y >= 720) {
            dragged->SetAnchoredPosition({point.x, 720});
        } else if (dragged->AnchoredPosition().y <= -800) {
            dragged->SetAnchoredPosition({point.x, -800});
        }
    }

    Routine ExplainAnimation() {
        WrongGroup->SetActive(false);
        // Read before the moves so that both oranges end level, 600 apart; the wait lets them
        // arrive before the explanation shows.
        const float y = Orange2Image->AnchoredPosition().y;
        kit::Move(*Orange1Image, {-300, y}, 0.5f);
        kit::Move(*Orange2Image, {300, y}, 0.5f);
        co_await Seconds(0.5f);
        ExplainGroup->SetActive(true);
    }
};
WIMBLY_COMPONENT(Stage011);

}  // namespace wimbly
