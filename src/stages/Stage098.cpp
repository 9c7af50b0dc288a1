#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle:
//   question  "Circle every triangle."
//   tempting  tap the orange triangle (its circle is drawn, and nothing more happens), or one of
//             the other shapes that has corners too: those are wrong.
//   trick     a second, blue triangle lies right under the orange one; only its rim shows.
//   clue      "Look at the blue rim under the orange triangle. Is it really a shadow?"
//   solution  "Spread two fingers beside the triangle to pull the two apart, then tap each one."
//
// Two fingers pressed on the board (the clear panel behind the shapes) and moved from where they
// came down push the triangles apart, by the summed travel in screen pixels: past 20 they start
// to part, and at 145 they lie apart and stay there. Lifting a finger before then puts them back,
// and a press lifted without any travel is wrong. Each triangle is circled by a tap on its middle;
// the stage passes once both circles are complete, whenever the first one was drawn.
class Stage098 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, TouchPanel);
    WIMBLY_FIELD(Ref<Object>, Triangle1Image);
    WIMBLY_FIELD(Ref<Object>, Triangle2Image);
    WIMBLY_FIELD(Ref<Image>, Triangle1ImageUsImage);
    WIMBLY_FIELD(Ref<Image>, Triangle2ImageUsImage);

    Rect Triangle1RectTransform, Triangle2RectTransform;
    Vec2 TrianglePos1{0}, TrianglePos2{0};
    int pointerId = 0;
    // The two presses held, as the pointer system keeps them live: their positions are always
    // this frame's, and a release is told apart by the event itself.
    std::shared_ptr<PointerEvent> touchData1, touchData2;
    bool isMove = false;

    void PrepareView() override {
        Triangle1RectTransform = Triangle1Image->LocalRect();
        Triangle2RectTransform = Triangle2Image->LocalRect();
        TrianglePos1 = Triangle1Image->AnchoredPosition();
        TrianglePos2 = Triangle2Image->AnchoredPosition();
    }

    void StartStage() override { BaseStage::StartStage(); }

    WIMBLY_HANDLER(OnClickWrongItem)(PointerEvent& event) {
        if (IsGameOver() || FingersDown() > 1) return;
        AnswerWrong(event);
    }

    WIMBLY_HANDLER(OnClickDownTriangle1Image)(PointerEvent&) {
        ShowTickTriangle(Triangle1ImageUsImage.Get());
    }

    WIMBLY_HANDLER(OnClickDownTriangle2Image)(PointerEvent&) {
        ShowTickTriangle2(Triangle2ImageUsImage.Get());
    }

    WIMBLY_HANDLER(OnTouchPanelPointerDown)(PointerEvent& event) {
        if (!touchData1) {
            event.pointerId = ++pointerId;
            touchData1 = event.Keep();
        } else if (!touchData2) {
            event.pointerId = ++pointerId;
            touchData2 = event.Keep();
        }
        isMove = false;
    }

    WIMBLY_HANDLER(OnTouchPanelDrag)(PointerEvent&) {
        if (!touchData1 || !touchData2) return;
        const float s = glm::length(touchData1->position - touchData1->pressPosition) +
                        glm::length(touchData2->position - touchData2->pressPosition);
        if (s <= 20) return;
        const float offset = std::min((s - 20) * 2, 250.f);
        Triangle1Image->SetLocalPosition(Vec3(-offset, TrianglePos1.y, 0));
        Triangle2Image->SetLocalPosition(Vec3(offset, TrianglePos2.y, 0));
        isMove = true;
        if (offset >= 250) {
            DisableTouchEvents();
            kit::MoveX(*Triangle1Image, -250, 0.3f);
            kit::MoveX(*Triangle2Image, 250, 0.3f);
        }
    }

    WIMBLY_HANDLER(OnTouchPanelPointerUp)(PointerEvent& event) {
        if (InEditor()) {
            DisableTouchEvents();
            kit::MoveX(*Triangle1Image, -250, 0.3f);
            kit::MoveX(*Triangle2Image, 250, 0.3f);
            return;
        }
        if (&event != touchData1.get() && &event != touchData2.get()) return;
        touchData1.reset();
        touchData2.reset();
        Triangle1Image->SetAnchoredPosition(TrianglePos1);
        Triangle2Image->SetAnchoredPosition(TrianglePos2);
        if (!isMove) AnswerWrong(event);
        isMove = false;
    }

    void ShowTickTriangle(Image* circle) {
        RestartRoutine(&Stage098::ShowCircleAnimation, Ref<Image>(circle));
    }
    void ShowTickTriangle2(Image* circle) {
        RestartRoutine(&Stage098::ShowCircleAnimation2, Ref<Image>(circle));
    }

    void DisableTouchEvents() {
        TouchPanel->SetActive(false);
        touchData1.reset();
        touchData2.reset();
    }

private:
    // The fingers on the screen now, the one just lifted aside.
    int FingersDown() const {
        const auto& touches = GetWorld().GetInput().Touches();
        return int(std::count_if(touches.begin(), touches.end(), [](const Touch& touch) {
            return touch.phase != Touch::Phase::Ended && touch.phase != Touch::Phase::Canceled;
        }));
    }

    Routine DrawCircle(Ref<Image> circle) {
        while (circle && circle->FillAmount() < 1) {
            circle->SetFillAmount(circle->FillAmount() + 0.1f);
            co_await EndOfFrame();
        }
        if (circle) circle->SetFillAmount(1);
    }

    bool BothCircled() const {
        return Triangle1ImageUsImage->FillAmount() >= 1 && Triangle2ImageUsImage->FillAmount() >= 1;
    }

    Routine ShowCircleAnimation(Ref<Image> circle) {
        co_await DrawCircle(circle);
        if (!BothCircled()) co_return;
        co_await Seconds(0.2f);
        AnswerRight();
    }

    Routine ShowCircleAnimation2(Ref<Image> circle) {
        co_await DrawCircle(circle);
        if (!BothCircled()) co_return;
        co_await Seconds(0.2f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage098);

}  // namespace wimbly
