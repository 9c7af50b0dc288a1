/*
 * Lets two hands be stretched upwards by dragging and passes when both are up at once. StartStage
 * launches three endless routines: two wave the hands and one sails the boat. While a hand's
 * action flag is true its routine sets the hand's size; OnDragHandImage clears the flag so that
 * the finger can set it instead. OnPointerUpHandImage judges the result, leading either to
 * PassStage or to a reset of the hand. The resting size and the raised mark live in each hand's
 * Stage008Hand.
 */
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "stages/Stage008Hand.h"

namespace wimbly {

namespace {

// Visits the root's own graphic first and then those of all its descendants, so a hand made of
// several pictures is treated as one.
void ForEachGraphic(Object& root, const auto& action) {
    if (Graphic* graphic = root.Get<Graphic>()) action(*graphic);
    for (const auto& child : root.Children()) ForEachGraphic(*child, action);
}

// A touch may land on a child of the hand, so descendants count as the hand. Null is accepted and
// belongs to neither hand.
bool Within(const Object* object, const Object& hand) {
    return object && (object == &hand || object->IsDescendantOf(hand));
}

}  // namespace

// Mum and the fiancee are in the water, each waving a hand while a boat goes to and fro. Who
// gets pulled out? Both: raise the two hands together. One hand raised alone is wrong.
class Stage008 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, FianceHandImage);
    WIMBLY_FIELD(Ref<Object>, MumHandImage);
    WIMBLY_FIELD(Ref<Object>, FianceImage);
    WIMBLY_FIELD(Ref<Object>, MumImage);
    WIMBLY_FIELD(Ref<Object>, FrameImage1);
    WIMBLY_FIELD(Ref<Object>, FrameImage2);
    WIMBLY_FIELD(Ref<Object>, BoatImage);
    WIMBLY_FIELD(Ref<Object>, RedHeartImage1);
    WIMBLY_FIELD(Ref<Object>, RedHeartImage2);
    bool isMumHandAction = true, isFianceHandAction = true;

    void PrepareView() override {
        ExplainText->SetActive(false);
        FianceHandImage->Add<Stage008Hand>();
        MumHandImage->Add<Stage008Hand>();
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage008::HandAnimation);
        StartRoutine(&Stage008::HandAnimation2);
        StartRoutine(&Stage008::BoatAnimation);
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    void DisableTouchEvents() {
        // The flags go down first: PassStage puts the hands back to their resting size, and a
        // routine still waving would overwrite it on its next frame.
        isMumHandAction = isFianceHandAction = false;
        for (Object* hand : {MumHandImage.Get(), FianceHandImage.Get()})
            ForEachGraphic(*hand, [](Graphic& g) { g.SetRaycastTarget(false); });
    }

    // A hand takes the press so that its release comes back to it.
    WIMBLY_HANDLER(OnPointerDownHandImage)() {}

    WIMBLY_HANDLER(OnDragHandImage)(PointerEvent& event) {
        Object* hand = HandOf(event);
        // Clearing the flag comes before the distance is looked at, so even a sideways or downward
        // drag stops the waving.
        if (!hand) return;
        (hand == MumHandImage.Get() ? isMumHandAction : isFianceHandAction) = false;
        auto* rest = hand->Get<Stage008Hand>();
        if (!rest) return;
        const float dy = GameHelper::ToCanvasPoint(event.position).y -
                         GameHelper::ToCanvasPoint(event.pressPosition).y;
        // Outside the range of 0 to 100 the hand keeps its last size instead of being clamped. A
        // rise of 40 makes it 40 taller than at rest; a jump on to 120 leaves it at that height.
        if (dy <= 0 || dy >= 100) return;
        // Stays set until this hand is released, even if the finger comes back down.
        rest->isDragUp = true;
        hand->SetSize(Vec2(rest->originSize.x, rest->originSize.y + dy));
    }

    WIMBLY_HANDLER(OnPointerUpHandImage)(PointerEvent& event) {
        Object* hand = HandOf(event);
        auto* mum = MumHandImage->Get<Stage008Hand>();
        auto* fiance = FianceHandImage->Get<Stage008Hand>();
        if (!hand || !mum || !fiance) return;
        // The pass is decided at the first release while both marks are set. It returns before the
        // code below, which would call the raise wrong and clear this hand's mark.
        if (mum->isDragUp && fiance->isDragUp) {
            DisableTouchEvents();
            StartRoutine(&Stage008::PassStage);
            return;
        }
        // Waving resumes for the hand under the finger at the moment of release, which need not be
        // the one that was pressed. Restarting the routine begins the wave again from zero.
        Object* under = event.hovered.Get();
        if (Within(under, *MumHandImage)) {
            isMumHandAction = true;
            RestartRoutine(&Stage008::HandAnimation);
        } else if (Within(under, *FianceHandImage)) {
            isFianceHandAction = true;
            RestartRoutine(&Stage008::HandAnimation2);
        }
        // A rise of more than 10 units counts as raising one hand alone. A tap or a slip of 8
        // gives no wrong answer, but the hand is still put back below.
        if (GameHelper::ToCanvasPoint(event.position).y -
                GameHelper::ToCanvasPoint(event.pressPosition).y >
            10) {
            Do_vibration();
            AnswerWrong(event);
        }
        // No null test is needed: hand is one of the two objects whose components were checked at
        // the top.
        auto* rest = hand->Get<Stage008Hand>();
        rest->isDragUp = false;
        hand->SetSize(rest->originSize);
    }

private:
    // The hand that took this finger's press.
    Object* HandOf(const PointerEvent& event) const {
        // The press may be recorded in any of these three references, so they are tried in turn
        // and the first that lies within a hand decides.
        for (const Ref<Object>& held : {event.pressHit, event.pressed, event.dragged}) {
            if (Within(held.Get(), *MumHandImage)) return MumHandImage.Get();
            if (Within(held.Get(), *FianceHandImage)) return FianceHandImage.Get();
        }
        return nullptr;
    }

    Routine HandAnimation() {
        Object& hand = *MumHandImage;
        float delta = 0, direction = 1;
        co_await Seconds(0.2f);
        for (;;) {
            auto* rest = hand.Get<Stage008Hand>();
            // While a finger has the hand, the routine only looks in again after each 0.2 s pause.
            // The waits are essential, as a bare continue would spin without ever giving up the
            // frame.
            if (!isMumHandAction || !rest) {
                co_await EndOfFrame();
                co_await Seconds(0.2f);
                continue;
            }
            Wave(delta, direction);
            hand.SetSize(Vec2(rest->originSize.x, rest->originSize.y + delta));
            co_await EndOfFrame();
        }
    }

    Routine HandAnimation2() {
        Object& hand = *FianceHandImage;
        float delta = 0, direction = 1;
        // Starting 0.2 s after the other routine keeps the two hands out of step.
        co_await Seconds(0.4f);
        for (;;) {
            auto* rest = hand.Get<Stage008Hand>();
            if (!isFianceHandAction || !rest) {
                co_await EndOfFrame();
                co_await Seconds(0.4f);
                continue;
            }
            Wave(delta, direction);
            // The wave is scaled by 1.5, so this hand reaches 45 units where the other reaches 30.
            hand.SetSize(Vec2(rest->originSize.x, rest->originSize.y + delta * 1.5f));
            co_await EndOfFrame();
        }
    }

    // Up to 30 units and back at 50 units a second.
    void Wave(float& delta, float& direction) const {
        // Clamping to the limit before turning round keeps the next step inside the range. At 29.5
        // a frame of 0.02 s adds 1, the result of 30.5 becomes 30, and the next such frame gives
        // 29. A rise takes 0.6 s.
        delta += GetWorld().DeltaTime() * direction * 50;
        if (delta > 30) {
            delta = 30;
            direction = -direction;
        } else if (delta < 0) {
            delta = 0;
            direction = -direction;
        }
    }

    // Each wait matches the tween before it, so crossing and turning never overlap. A round trip
    // takes 12.2 s, and the negative x scale mirrors the boat for the way back.
    Routine BoatAnimation() {
        Object& boat = *BoatImage;
        for (;;) {
            MoveAnchoredX(boat, 480, 6).SetEase(Ease::Linear);
            co_await Seconds(6);
            ScaleXTo(boat, -1, 0.1f).SetEase(Ease::Linear);
            co_await Seconds(0.1f);
            MoveAnchoredX(boat, -480, 6).SetEase(Ease::Linear);
            co_await Seconds(6);
            ScaleXTo(boat, 1, 0.1f).SetEase(Ease::Linear);
            co_await Seconds(0.1f);
        }
    }

    Routine PassStage() {
        FrameImage1->SetActive(false);
        FrameImage2->SetActive(false);
        Object* hands[] = {MumHandImage.Get(), FianceHandImage.Get()};
        float restY[2];
        for (int i = 0; i < 2; ++i) {
            Object& hand = *hands[i];
            // Any stretch left from the drag is removed before the hand rises as a whole.
            if (auto* rest = hand.Get<Stage008Hand>()) hand.SetSize(rest->originSize);
            ForEachGraphic(
                hand, [](Graphic& g) { FadeTo(g.GetObject(), 0, 0.5f).SetEase(Ease::Linear); });
            restY[i] = hand.LocalPosition().y;
            MoveAnchoredY(hand, restY[i] + 100, 0.2f).SetEase(Ease::Linear);
        }
        FadeTo(*FianceImage, 1, 0.5f).SetEase(Ease::Linear);
        FadeTo(*MumImage, 1, 0.5f).SetEase(Ease::Linear);
        co_await Seconds(0.2f);
        BoatImage->SetActive(false);
        // The hands drop back after 0.2 s while their 0.5 s fade is still running, so they vanish
        // on the way. The hearts then stay for 0.8 s before the answer is reported.
        for (int i = 0; i < 2; ++i) MoveAnchoredY(*hands[i], restY[i], 0.1f).SetEase(Ease::Linear);
        RedHeartImage1->SetActive(true);
        RedHeartImage2->SetActive(true);
        co_await Seconds(0.8f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage008);

}  // namespace wimbly
