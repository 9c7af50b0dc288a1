/*
 * Tracks which eggs are held and treats a drag differently for one finger and for two. A press
 * fills TouchObj1, then TouchObj2; with both filled, a drag that brings the eggs close enough
 * starts the cracking. With one, the dragged egg pushes the other ahead of it, and LockObj then
 * refuses a second finger. Letting go of a held egg clears all of this and sends both eggs home,
 * unless willPass is already set.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Crack an egg!" One finger cannot do it: an egg pushed towards the other only pushes that one
// away, always 325 units apart. Held with two fingers, the eggs can be knocked together, and
// within 350 of each other the first one cracks.
class Stage079 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, EggImage1);
    WIMBLY_FIELD(Ref<Object>, EggImage2);
    WIMBLY_FIELD(Ref<Object>, EggShadowImage1);
    WIMBLY_FIELD(Ref<Object>, EggShadowImage2);
    WIMBLY_FIELD(std::string, EggBreakSpr);
    float EggImage1PosX = 0, EggImage2PosX = 0;
    bool willPass = false, isDoubleTouch = false;
    Ref<Object> TouchObj1, TouchObj2, LockObj;

    void PrepareView() override {
        StopRoutine(&Stage079::ShowPassAnimation);
        // The home positions, used for the reset and for measuring how far an egg was dragged, so
        // they must be read before any egg moves.
        EggImage1PosX = EggImage1->AnchoredPosition().x;
        EggImage2PosX = EggImage2->AnchoredPosition().x;
        willPass = isDoubleTouch = false;
        TouchObj1 = TouchObj2 = LockObj = nullptr;
        ExplainText->SetActive(false);
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainText->SetActive(true);
    }

    WIMBLY_HANDLER(OnClickDownEggImage)(PointerEvent& event) {
        if (willPass) return;
        Object* egg = event.hovered.Get();
        if (!egg) return;
        if (!TouchObj1) {
            // The first finger may take either egg; the second must take the other one, and only
            // while nothing is locked.
            TouchObj1 = egg;
        } else if (!TouchObj2 && egg != TouchObj1.Get() && !LockObj) {
            TouchObj2 = egg;
            isDoubleTouch = true;
        } else {
            return;
        }
        StartRoutine(&Stage079::ButtonClick, Ref<Object>(egg));
    }

    WIMBLY_HANDLER(OnDragEggImage)(PointerEvent& event) {
        if (willPass) return;
        Object* egg = event.dragged.Get();
        // Only an egg registered at its press may move, so a refused second finger drags nothing.
        if (!egg || (egg != TouchObj1.Get() && egg != TouchObj2.Get())) return;
        kit::CanvasDrag(*egg, event, {.axes = kit::Axes::X, .clampX = std::pair(-470.f, 470.f)});
        // Needed here for the two-finger path, which returns before the later call.
        FollowShadows();
        if (isDoubleTouch) {
            // Distance alone would not do as a test: one-finger pushing holds the eggs at 325,
            // which is also within 350. Hence the check for two fingers, and the return before any
            // pushing.
            if (Apart() <= 350) {
                willPass = true;
                StartRoutine(&Stage079::ShowPassAnimation);
            }
            return;
        }
        const bool first = egg == EggImage1.Get();
        Object& other = first ? *EggImage2 : *EggImage1;
        const float start = first ? EggImage1PosX : EggImage2PosX;
        // Once a single finger has moved its egg 5 units from home, a second finger is refused
        // until release, so the eggs cannot be brought together first and then held with two.
        if (!LockObj && std::abs(egg->AnchoredPosition().x - start) >= 5) LockObj = &other;
        Vec2 at = egg->AnchoredPosition();
        // Leaves room for the pushed egg: 145 + 325 = 470, the same bound the drag itself is held
        // to.
        at.x = first ? std::min(at.x, 145.f) : std::max(at.x, -145.f);
        egg->SetAnchoredPosition(at);
        // The pushed egg is placed exactly 325 away on its own side, and it stays there if the
        // dragged one backs off.
        if (Apart() <= 325) other.SetAnchoredPosition({at.x + (first ? 325 : -325), at.y});
        FollowShadows();
    }

    WIMBLY_HANDLER(OnClickUpEggImage)(PointerEvent& event) {
        if (willPass) return;
        Object* pressed = event.pressed.Get();
        // Releasing either held egg undoes the two-finger hold for both, so the player has to
        // press both again.
        if (pressed && (pressed == TouchObj1.Get() || pressed == TouchObj2.Get()))
            ResetTouchAndEgg();
    }

    void ResetTouchAndEgg() {
        isDoubleTouch = false;
        TouchObj1 = TouchObj2 = LockObj = nullptr;
        EggImage1->SetAnchoredPosition({EggImage1PosX, EggImage1->AnchoredPosition().y});
        EggImage2->SetAnchoredPosition({EggImage2PosX, EggImage2->AnchoredPosition().y});
        FollowShadows();
    }

private:
    float Apart() const {
        return glm::length(EggImage1->AnchoredPosition() - EggImage2->AnchoredPosition());
    }
    void FollowShadows() {
        // The shadow keeps its own height and stays 83 units to the right of its egg.
        EggShadowImage1->SetAnchoredPosition(
            {EggImage1->AnchoredPosition().x + 83, EggShadowImage1->AnchoredPosition().y});
        EggShadowImage2->SetAnchoredPosition(
            {EggImage2->AnchoredPosition().x + 83, EggShadowImage2->AnchoredPosition().y});
    }

    Routine ButtonClick(Ref<Object> egg) {
        if (!egg) co_return;
        kit::Scale(*egg, Vec3(1, 1, egg->Scale().z), 0.01f);
        co_await EndOfFrame();
        // The egg may go away during a wait, so the reference is tested after each one.
        if (!egg) co_return;
        kit::Scale(*egg, Vec3(1.2f, 1.2f, egg->Scale().z), 0.1f);
        co_await Seconds(0.1f);
        if (!egg) co_return;
        kit::Scale(*egg, Vec3(1, 1, egg->Scale().z), 0.1f);
        co_await Seconds(0.1f);
    }

    Routine ShowPassAnimation() {
        // Moves the second egg to a fixed gap, so the crack looks the same however the eggs met:
        // with the first at -100, the second ends at 225.
        kit::MoveX(*EggImage2, EggImage1->AnchoredPosition().x + 325, 0.1f);
        co_await Seconds(0.1f);
        if (auto* image = EggImage1->Get<Image>()) image->SetPicture(EggBreakSpr);
        // Leaves the cracked picture on view for half a second before the answer.
        co_await Seconds(0.5f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage079);

}  // namespace wimbly
