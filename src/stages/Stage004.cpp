/*
 * Runs a two-finger pull against a looping fight scene. StartStage launches two endless routines:
 * FlyItem throws copies of template pieces out of the cloud, and ShakeAnimal keeps both animals
 * trembling until the first press. The pointer handlers share two finger slots: OnPointerDown
 * fills them, OnDrag turns the fingers' travel into a distance between the animals, and
 * OnPointerUp empties them. At full distance OnDrag calls Pass, which ends the loops and plays
 * PassAnimation up to the right answer.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuAnimation.h"
#include "game/BaseStage.h"

namespace wimbly {

namespace {

// A shown copy of a dust piece: the same rectangle, picture and words, taking no touches.
Object& CopyPiece(const Object& source, Object& parent) {
    Object& copy = source.GetWorld().Create(source.Name() + " Copy", &parent);
    copy.SetAnchors(source.AnchorMin(), source.AnchorMax());
    copy.SetPivot(source.Pivot());
    copy.SetSizeDelta(source.SizeDelta());
    copy.SetRotation(source.Rotation());
    copy.SetScale(source.Scale());
    copy.SetAnchoredPosition(source.AnchoredPosition());
    if (const Image* image = source.Get<Image>()) {
        Image& drawn = copy.Add<Image>();
        drawn.SetPicture(image->PictureName());
        drawn.SetColor(image->GetColor());
        drawn.SetCornerRadius(image->CornerRadius());
        // Copies fly about while fingers are on the screen, so their images must not catch a press
        // or a drag.
        drawn.SetRaycastTarget(false);
    }
    if (const Text* text = source.Get<Text>()) {
        Text& drawn = copy.Add<Text>();
        // A text that has a term is copied by that term; the literal words are used only when the
        // term is empty.
        if (!text->Term().empty())
            drawn.SetTerm(text->Term());
        else
            drawn.SetText(text->GetText());
        drawn.SetFontSize(text->FontSize());
        drawn.SetColor(text->GetColor());
    }
    // Children are copied recursively, skipping those already being destroyed. Each recursive call
    // ends by activating its copy, so the child's own active state has to be applied afterwards,
    // or parts hidden in the source would appear.
    for (const auto& child : source.Children()) {
        if (!child->IsDestroying()) CopyPiece(*child, copy).SetActive(child->ActiveSelf());
    }
    // The top piece is shown even if its source is inactive, so the store can keep its pieces
    // hidden.
    copy.SetActive(true);
    return copy;
}

bool HasGraphic(const Object& object) {
    return object.Get<Graphic>() != nullptr;
}

}  // namespace

// A cat and a dog fight inside a dust cloud that throws out fish, bones and shouts. Two fingers
// pulled apart separate them; one finger only stops their trembling.
class Stage004 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, Cat2Image);
    WIMBLY_FIELD(Ref<Object>, Dog2Image);
    WIMBLY_FIELD(Ref<Object>, TouchPanel);
    WIMBLY_FIELD(Ref<Object>, SmokeGroup);
    WIMBLY_FIELD(Ref<Object>, AnimalGroup1);
    WIMBLY_FIELD(Ref<Object>, SmokeGroup2);
    WIMBLY_FIELD(Ref<Object>, RedHeartImage);
    Rect catRectTransform, dogRectTransform;
    int pointerId = 0;
    // The fingers held, by the pointer system's finger number; -1 when free. Their live events
    // come from the pointer system, so the positions are always this frame's.
    int touchData1 = -1, touchData2 = -1;

    void PrepareView() override {
        ExplainText->SetActive(false);
        catRectTransform = Cat2Image->LocalRect();
        dogRectTransform = Dog2Image->LocalRect();
    }

    // FlyItem leaves its loop when the game is over, but ShakeAnimal has to be stopped from
    // outside, by OnPointerDown or by Pass. A release does not start the trembling again.
    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage004::FlyItem);
        StartRoutine(&Stage004::ShakeAnimal);
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    WIMBLY_HANDLER(OnPointerDown)(PointerEvent& event) {
        StopRoutine(&Stage004::ShakeAnimal);
        // A shake in progress would put the animal back where it began, over the pull.
        if (auto* shaker = ZuAnimation::Instance()) {
            shaker->StopShake(Cat2Image.Get());
            shaker->StopShake(Dog2Image.Get());
        }
        // A finger already held must not take the second slot as well, or one finger would count
        // as two. A third finger finds both slots taken and is ignored.
        if (event.pointerId == touchData1 || event.pointerId == touchData2) return;
        if (touchData1 < 0)
            touchData1 = event.pointerId;
        else if (touchData2 < 0)
            touchData2 = event.pointerId;
        else
            return;
        ++pointerId;
    }

    // The event's own data is not used: whichever finger moved, both held fingers are looked up
    // again, and nothing moves unless both are found.
    WIMBLY_HANDLER(OnDrag)(PointerEvent&) {
        if (IsGameOver() || touchData1 < 0 || touchData2 < 0) return;
        const PointerEvent* first = GetWorld().Pointers().Find(touchData1);
        const PointerEvent* second = GetWorld().Pointers().Find(touchData2);
        if (!first || !second) return;
        // Each distance runs straight from the finger's press point, and the two are added. One
        // finger may therefore do most of the travelling, and the direction plays no part in the
        // sum.
        const float d1 = glm::length(first->position - first->pressPosition);
        const float d2 = glm::length(second->position - second->pressPosition);
        if (d1 + d2 <= 20) return;
        // The first 20 units are a dead zone, and beyond it the animals move two units for each
        // unit of travel. A sum of 80 gives (80 - 20) * 2 = 120 to either side; a sum of 145 gives
        // 250, the cap and also the pass mark.
        const float s = std::min((d1 + d2 - 20) * 2, 250.f);
        Cat2Image->SetLocalPosition(Vec2(-s, 0));
        Dog2Image->SetLocalPosition(Vec2(s, 0));
        if (s >= 250) Pass();
    }

    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& event) {
        if (event.pointerId != touchData1 && event.pointerId != touchData2) return;
        // Lifting either finger frees both slots, so a finger still down counts again only after a
        // new press. Since Pass has already emptied the slots, the releases that follow it return
        // above and do not pull the separated animals back to the middle.
        ForgetFingers();
        if (IsGameOver()) return;
        Cat2Image->SetAnchoredPosition(Vec2(0));
        Dog2Image->SetAnchoredPosition(Vec2(0));
    }

    void Update() override {
        // A release that went astray (focus lost, the finger slid off the screen) must not leave
        // a finger held.
        if (GetWorld().GetInput().TouchCount() == 0) ForgetFingers();
    }

private:
    void ForgetFingers() { touchData1 = touchData2 = -1; }

    void Pass() {
        TouchPanel->SetActive(false);
        ForgetFingers();
        // This must come before PassAnimation is started, since it would stop that routine too. It
        // may also cut FlyItem off before it destroys its copies, so the group that holds them is
        // hidden next.
        StopAllRoutines();
        SmokeGroup2->SetActive(false);
        StartRoutine(&Stage004::PassAnimation);
    }

    Routine ShakeAnimal() {
        for (;;) {
            if (auto* shaker = ZuAnimation::Instance()) {
                shaker->Shake(Cat2Image.Get(), 0.07f, 0.3f, false);
                shaker->Shake(Dog2Image.Get(), 0.07f, 0.3f, false);
            }
            // The wait equals the 0.3 given to Shake, so one shake follows another. The shaker is
            // looked up on each round because Instance may return null.
            co_await Seconds(0.3f);
        }
    }

    Routine FlyItem() {
        co_await Seconds(0.2f);
        if (IsGameOver()) co_return;
        World& world = GetWorld();
        Object& store = *SmokeGroup;
        Object& cloud = *AnimalGroup1;
        // The store holds puffs at 0 and 1, things at 2 and 3 and shouts at 5 to 7; a template
        // with fewer pieces throws nothing rather than reading past the end.
        if (store.ChildCount() < 8 || cloud.ChildCount() < 2) co_return;
        for (;;) {
            // The upper bound is excluded: 2 to 4 picks child 2 or 3, and 5 to 8 picks child 5, 6
            // or 7, which is why eight children are required above.
            Object& itemA = CopyPiece(*store.Child(size_t(world.RandomRange(2, 4))), *SmokeGroup2);
            Object& itemB = CopyPiece(*store.Child(size_t(world.RandomRange(5, 8))), *SmokeGroup2);
            // The copies can disappear while the routine waits, so after each wait they are
            // reached through these references, which are tested first.
            Ref<Object> a(&itemA), b(&itemB);
            for (Object* item : {&itemA, &itemB}) {
                item->SetAnchoredPosition(Vec2(0));
                item->SetScale(1);
            }
            const float angleA = float(world.RandomRange(0, 360)) * 57.29578f;
            const float angleB = float(world.RandomRange(0, 360)) * 57.29578f;
            cloud.SetRotation(std::fmod(angleA + 90, 360.f));
            Object& jiggleY = *cloud.Child(0);
            Object& jiggleX = *cloud.Child(1);
            // The cloud's first two children are pushed 50 units here and brought back by the same
            // 50 after the wait, so the jiggle does not add up from round to round.
            MoveAnchoredY(jiggleY, jiggleY.AnchoredPosition().y - 50, 0.2f);
            MoveAnchoredX(jiggleX, jiggleX.AnchoredPosition().x + 50, 0.2f);
            MoveAnchored(itemA, Vec2(600 * std::cos(angleA), 600 * std::sin(angleA)), 0.2f);
            co_await Seconds(0.2f);
            // The two copies overlap in time: the first flies until 0.2 s and fades until 0.4 s,
            // while the second sets off at 0.2 s and fades from 0.4 s to 0.6 s. Both are removed
            // at 0.6 s and the next round begins at 0.8 s.
            if (a) FadeTo(*a, 0, 0.2f);
            if (b) MoveAnchored(*b, Vec2(-600 * std::cos(angleB), -600 * std::sin(angleB)), 0.2f);
            MoveAnchoredY(jiggleY, jiggleY.AnchoredPosition().y + 50, 0.2f);
            MoveAnchoredX(jiggleX, jiggleX.AnchoredPosition().x - 50, 0.2f);
            co_await Seconds(0.2f);
            if (b) FadeTo(*b, 0, 0.2f);
            co_await Seconds(0.2f);
            for (Ref<Object>* item : {&a, &b}) {
                if (!*item) continue;
                // Tweens are ended before their target is destroyed, so that none is left working
                // on a removed object.
                KillTweens(**item);
                world.Destroy(**item);
            }
            // Tested after the clean-up, so leaving the loop here leaves no copies behind.
            if (IsGameOver()) co_return;
            co_await Seconds(0.2f);
        }
    }

    Routine PassAnimation() {
        MoveAnchoredX(*Cat2Image, -250, 0.3f);
        MoveAnchoredX(*Dog2Image, 250, 0.3f);
        FadeTo(*Cat2Image, 1, 0.3f);
        FadeTo(*Dog2Image, 1, 0.3f);
        // The raw pointers are used up before the first wait below, while the pieces they point to
        // still exist.
        std::vector<Object*> dust;
        for (Object* group : {SmokeGroup.Get(), AnimalGroup1.Get()}) Gather(*group, dust);
        for (Object* piece : dust) FadeTo(*piece, 0, 0.3f);
        co_await Seconds(0.3f);
        RedHeartImage->SetActive(true);
        co_await Seconds(0.3f);
        AnswerRight();
    }

    // Walks the tree depth first and collects the objects that carry a graphic, at whatever depth.
    // The group itself is not added, only what lies under it.
    static void Gather(const Object& group, std::vector<Object*>& out) {
        for (const auto& child : group.Children()) {
            if (HasGraphic(*child)) out.push_back(child.get());
            Gather(*child, out);
        }
    }
};
WIMBLY_COMPONENT(Stage004);

}  // namespace wimbly
