#include <cmath>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Win the thumb war!" Pressed at once, Fight loses: the other thumb pins yours. The trick is to
// cheat: dragging on your thumb presses it down a degree a drag, and once it was past about 35
// degrees at a drag, Fight wins, even after the thumb has sprung back (0.3 s after the release),
// for the flag keeps the last drag's reading.
class Stage124 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Object>, m_rightThumb);
    WIMBLY_FIELD(Ref<Object>, m_leftThumb);
    bool m_isAnimation = false;
    bool m_isRightThumbIsDown = false;

    // The z of a turn about z as a unit quaternion: 0.3 is about 34.9 degrees, 0.55 about 66.7.
    static float RotationZ(const Object& thumb) {
        const float degrees = std::remainder(thumb.Rotation(), 360.0f);
        return std::sin(degrees * 3.14159265f / 360.0f);
    }

    void PrepareView() override { m_isAnimation = m_isRightThumbIsDown = false; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage124::HandMoveAnimation);
    }

    // The hand's routine goes on, and starts its next move at its next step.
    WIMBLY_HANDLER(OnPointerDown)() {
        StopThumbsAndHand();
        StopRoutine(&Stage124::RollBackThumbAnimation);
        StopRoutine(&Stage124::RightThumbFakeAnimation);
        StopRoutine(&Stage124::LeftThumbFakeAnimation);
    }

    WIMBLY_HANDLER(OnDrag)() {
        if (m_isAnimation || RotationZ(*m_rightThumb) >= 0.55f) return;
        const float before = RotationZ(*m_rightThumb);
        StartRoutine(&Stage124::ThumbCheatingAnimation);
        m_isRightThumbIsDown = before > 0.3f;
    }

    WIMBLY_HANDLER(OnPointerUp)() { RestartRoutine(&Stage124::CountDown); }

    WIMBLY_HANDLER(OnFightButtonPointerDown)() {
        if (m_isAnimation) return;
        m_isAnimation = true;
        StopThumbsAndHand();
        StopRoutine(&Stage124::RollBackThumbAnimation);
        StopRoutine(&Stage124::HandMoveAnimation);
        StopRoutine(&Stage124::RightThumbFakeAnimation);
        StopRoutine(&Stage124::LeftThumbFakeAnimation);
        StopRoutine(&Stage124::CountDown);
        StartRoutine(&Stage124::ThumbLeftAnimation);
    }

private:
    void StopThumbsAndHand() {
        KillTweens(*m_rightThumb);
        KillTweens(*m_leftThumb);
        KillTweens(*m_handGroup);
    }

    Routine ThumbCheatingAnimation() {
        kit::Turn(*m_rightThumb, 1, 1.0f / 60, Ease::InOutSine);
        co_return;
    }

    Routine CountDown() {
        co_await Seconds(0.3f);
        StartRoutine(&Stage124::RollBackThumbAnimation);
    }

    // Springs the thumb back ten degrees a step; the flag of the last drag stays as it was.
    Routine RollBackThumbAnimation() {
        while (RotationZ(*m_rightThumb) >= 0) {
            kit::Turn(*m_rightThumb, -10, 1.0f / 60, Ease::InOutSine);
            co_await Seconds(1.0f / 60);
        }
    }

    Routine HandMoveAnimation() {
        constexpr float t = 0.5f;
        Object& hand = *m_handGroup;
        auto move = [&hand](float x, float seconds) {
            kit::MoveLocal(hand, Vec2(x, hand.LocalPosition().y), seconds, Ease::InOutSine);
        };
        for (int cycle = 1;; ++cycle) {
            const float d = GetWorld().RandomRange(10.0f, 100.0f);
            const float p = GetWorld().RandomRange(1.0f, 4.0f);
            move(d, t);
            co_await Seconds(t);
            move(-2 * d, 2 * t);
            co_await Seconds(2 * t);
            move(d / 2, t / 2);
            co_await Seconds(t / 2);
            if (cycle % 2 == 0) {
                move(d, t / 2);
                co_await Seconds(t / 2);
                move(-2 * d, t);
                co_await Seconds(t);
                move(d / 4, t / 4);
                co_await Seconds(t / 4);
            }
            co_await Seconds(p);
        }
    }

    Routine ThumbLeftAnimation() {
        Object& mine = *m_rightThumb;
        Object& theirs = *m_leftThumb;
        if (m_isRightThumbIsDown) {
            RotateTo(theirs, -40, 0.2f).SetEase(Ease::InOutSine);
            RotateTo(mine, 60, 0.2f).SetEase(Ease::InOutSine);
            co_await Seconds(0.5f);
            AnswerRight();
            co_return;
        }
        RotateTo(theirs, -65, 0.2f).SetEase(Ease::InOutSine);
        co_await Seconds(0.1f);
        RotateTo(mine, 50, 0.2f).SetEase(Ease::InOutSine);
        co_await Seconds(0.5f);
        AnswerWrong([this] {
            m_rightThumb->SetRotation(0);
            m_leftThumb->SetRotation(0);
            StartRoutine(&Stage124::HandMoveAnimation);
            m_isAnimation = false;
        });
        co_await Seconds(0.5f);
    }

    // Twitches of a thumb toward the other, which nothing here starts; the handlers stop them.
    Routine ThumbFake(Ref<Object> thumb, float sign) {
        for (;;) {
            const float pause = GetWorld().RandomRange(0.1f, 2.5f);
            const float angle = GetWorld().RandomRange(5.0f, 20.0f);
            if (!thumb) co_return;
            kit::Turn(*thumb, sign * angle, 0.3f, Ease::InOutSine);
            co_await Seconds(0.3f);
            if (!thumb) co_return;
            RotateTo(*thumb, 0, 0.3f).SetEase(Ease::OutBounce);
            co_await Seconds(0.3f + pause);
        }
    }
    Routine RightThumbFakeAnimation() { return ThumbFake(m_rightThumb, 1); }
    Routine LeftThumbFakeAnimation() { return ThumbFake(m_leftThumb, -1); }
};
WIMBLY_COMPONENT(Stage124);

}  // namespace wimbly
