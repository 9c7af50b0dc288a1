#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Take the elevator up to the roof." The call button has only a down arrow, and pressing it
// takes the elevator down: wrong. The door, the floor display and the plant are no way up either
// (wrong, every time). The trick: down is only down as you hold the phone. Upside down (a reading
// of y 0.2 or more at the press) the arrow points up, and the button pressed then passes: the
// display turns from the lobby to the roof, and the pass follows half a second later.
// Clue: down depends on where you stand. Solution: turn the phone over, press the button.
class Stage074 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, Text2);  // hidden at the pass
    WIMBLY_FIELD(Ref<Object>, Text1);  // shown at the pass
    WIMBLY_FIELD(Ref<Object>, MonitorImage);
    WIMBLY_FIELD(Ref<Object>, DoorImage);
    WIMBLY_FIELD(Ref<Object>, TreeImage);
    WIMBLY_FIELD(Ref<Object>, ButtonImage);
    // The latest reading had y of 0.2 or more.
    bool m_isUpsideDown = false;
    bool m_isGamePass = false;
    // A bounce is playing: one at a time.
    bool isButtonAct = false;

    void PrepareView() override { m_isUpsideDown = m_isGamePass = false; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage074::DetectDirection);
    }

    WIMBLY_HANDLER(OnClickButtonImage)(PointerEvent& event) {
        if (m_isGamePass || isButtonAct) return;
        if (InEditor()) m_isUpsideDown = true;
        // Judged at the press, not at the end of the bounce.
        if (!m_isUpsideDown) {
            StartRoutine(&Stage074::ButtonImageError, Keep(event));
        } else {
            m_isGamePass = true;
            StartRoutine(&Stage074::ButtonClickPass, Keep(event));
        }
    }
    WIMBLY_HANDLER(OnClickTreeImage)(PointerEvent& event) {
        if (!isButtonAct) StartRoutine(&Stage074::TreeImageError, Keep(event));
    }
    WIMBLY_HANDLER(OnClickDoorImage)(PointerEvent& event) {
        if (!isButtonAct) StartRoutine(&Stage074::DoorImageError, Keep(event));
    }
    WIMBLY_HANDLER(OnClickMonitorImage)(PointerEvent& event) {
        if (!isButtonAct) StartRoutine(&Stage074::MonitorImageError, Keep(event));
    }

private:
    using Event = std::shared_ptr<PointerEvent>;
    static Event Keep(PointerEvent& event) { return event.Keep(); }

    Routine DetectDirection() {
        if (InEditor()) co_return;
        for (;;) {
            m_isUpsideDown = Acceleration().y >= 0.2f;
            co_await EndOfFrame();
        }
    }

    // The bounce of a picture: 0.6 s and a frame, during which no other picture bounces.
    Routine Bounce(Ref<Object> picture) {
        isButtonAct = true;
        Object* p = picture.Get();
        if (!p) co_return;
        kit::Scale(*p, Vec3(1, 1, 1), 0.01f);
        co_await EndOfFrame();
        kit::Scale(*p, Vec3(1.05f, 1.05f, 1), 0.1f);
        co_await Seconds(0.1f);
        kit::Scale(*p, Vec3(1, 1, 1), 0.1f);
        co_await Seconds(0.5f);
    }

    // A bounce that ends in a wrong answer at the finger.
    Routine Error(Ref<Object> picture, Event event) {
        co_await Bounce(picture);
        AnswerWrong(*event);
        isButtonAct = false;
    }
    Routine ButtonImageError(Event event) { co_await Error(ButtonImage, event); }
    Routine TreeImageError(Event event) { co_await Error(TreeImage, event); }
    Routine DoorImageError(Event event) { co_await Error(DoorImage, event); }
    Routine MonitorImageError(Event event) { co_await Error(MonitorImage, event); }

    Routine ButtonClickPass(Event event) {
        co_await Bounce(ButtonImage);
        RestartRoutine(&Stage074::PassAnimation, event);
        isButtonAct = false;
    }

    Routine PassAnimation(Event event) {
        Text2->SetActive(false);
        Text1->SetActive(true);
        co_await Seconds(0.5f);
        AnswerRight(*event);
    }
};
WIMBLY_COMPONENT(Stage074);

}  // namespace wimbly
