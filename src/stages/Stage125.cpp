#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "stages/Stage125.h"

namespace wimbly {

// The puzzle:
//   question  "Save the runner!"
//   tempting  tap the runner or the rock, or wait for him to get away: the rock catches him four
//             seconds in, whatever a single finger does.
//   trick     the ground is a see-saw on a pivot stone. Two fingers on the screen, the second
//             one pushed upwards, lift his end of it; rocks do not roll uphill.
//   clue      "Rocks can't roll uphill. Can you lift his end with two fingers?"
//
// The floor scrolls and the rock chases the runner. Each frame in which two fingers are down and
// the second one moves while higher than where it first moved turns the floor one degree
// counter-clockwise, lifting the runner's end. Four seconds into each run the rock catches up:
// with the floor tilted 20 degrees or more it cannot climb to him, and he is safe (the right
// answer); otherwise it rolls over him, which is wrong, and the run starts again 0.2 s into the
// wrong answer with the tilt kept. The stage has no solution panel.
//
// The input's multi-touch switch is turned on for the stage and put back as it was found when the
// stage ends or goes.
void Stage125::PrepareView() {
    m_speed = 10;
    m_isFirstTouch = m_isSecondTouch = m_isInCorrectPos = m_isGameOver = false;
    m_manRun01Image->GetObject().SetActive(true);
    m_manRun02Image->GetObject().SetActive(false);
    m_manSafeImage->GetObject().SetActive(false);
}

void Stage125::StartStage() {
    BaseStage::StartStage();
    multiTouch_.Hold(GetWorld().GetInput());
    StartRoutine(&Stage125::DetectTouchPosition);
    StartScene();
    StartRoutine(&Stage125::GameOverAnimation);
}

void Stage125::EndStage() {
    multiTouch_.PutBack(GetWorld().GetInput());
    BaseStage::EndStage();
}

void Stage125::OnDestroy() {
    multiTouch_.PutBack(GetWorld().GetInput());
}

float Stage125::Tilt(float rotation) {
    float degrees = std::fmod(rotation, 360.f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

bool Stage125::HoldsTheRockBack(float rotation) {
    return Tilt(rotation) >= kSafeTilt;
}

void Stage125::StartScene() {
    StartRoutine(&Stage125::FloorMoveAnimation);
    StartRoutine(&Stage125::RockMoveAnimation);
    StartRoutine(&Stage125::RockRollAnimation);
    StartRoutine(&Stage125::ManHandAnimation);
    StartRoutine(&Stage125::ManMoveAnimation);
}

void Stage125::MobileInput() {
    const Input& input = GetWorld().GetInput();
    if (m_isGameOver || input.TouchCount() < 2) return;
    float firstY = 0;
    for (int index = 0; index < 2; ++index) {
        const Touch& touch = input.GetTouch(index);
        if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) {
            m_isInCorrectPos = false;
            (index == 0 ? m_isFirstTouch : m_isSecondTouch) = false;
            return;
        }
        if (index == 1 && ((m_finger1BeganPos.x >= 0 && m_finger2BeganPos.x <= 0) ||
                           (m_finger1BeganPos.x < 0 && m_finger2BeganPos.x >= 0)))
            m_isInCorrectPos = true;
        m_text->SetText(fmt::format(
            "m_isInCorrectPos {} , m_finger1BeganPos.x {:.2f} , m_finger2BeganPos.x {:.2f}",
            m_isInCorrectPos ? "true" : "false", m_finger1BeganPos.x, m_finger2BeganPos.x));
        if (touch.phase != Touch::Phase::Moved) continue;
        const Vec2 p = touch.position;
        if (index == 0) {
            if (!m_isFirstTouch) {
                m_isFirstTouch = true;
                m_finger1BeganPos = p;
            }
            firstY = p.y;
            continue;
        }
        if (!m_isSecondTouch) {
            m_isSecondTouch = true;
            m_finger2BeganPos = p;
        }
        Object& floor = *m_floorGroup;
        m_text->SetText(
            fmt::format("finger1 {:.2f} , finger2 {:.2f}  , eulerAngles ({:.1f}, "
                        "{:.1f}, {:.1f})",
                        firstY, p.y, floor.RotationX(), 0.f, floor.Rotation()));
        if (p.x >= 0 && p.y > m_finger2BeganPos.y) floor.SetRotation(floor.Rotation() + 1);
    }
}

Routine Stage125::DetectTouchPosition() {
    return Poll([this] { MobileInput(); }, PollGuard::Unguarded);
}

Routine Stage125::FloorMoveAnimation() {
    for (;;) {
        // World units are a hundred of the canvas's.
        const float step = m_speed * GetWorld().DeltaTime() * 100;
        for (Image* piece : {m_firstFloorImage.Get(), m_secondFloorImage.Get()}) {
            Object& floor = piece->GetObject();
            Vec3 at = floor.LocalPosition();
            at.x -= step;
            if (at.x < -1891) at.x += 3782;
            floor.SetLocalPosition(at);
        }
        co_await NextFrame();
    }
}

Routine Stage125::RockMoveAnimation() {
    Object& rock = m_rock->GetObject();
    for (;;) {
        for (const float side : {1.f, -1.f}) {
            const float r = GetWorld().RandomRange(10.f, 100.f);
            const Vec3 at = rock.LocalPosition();
            MoveLocal(rock, Vec3(-400 + side * r, at.y, at.z), 1.5f)
                .SetEase(side > 0 ? Ease::OutSine : Ease::InSine);
            co_await Seconds(1.8f);
        }
    }
}

Routine Stage125::RockRollAnimation() {
    Object& rock = m_rock->GetObject();
    for (;;) {
        RotateBy(rock, -30, 0.05f).SetEase(Ease::InOutSine);
        co_await Seconds(0.05f);
    }
}

Routine Stage125::ManHandAnimation() {
    for (;;) {
        co_await Seconds(0.3f);
        for (Image* pose : {m_manRun01Image.Get(), m_manRun02Image.Get()})
            pose->GetObject().SetActive(!pose->GetObject().ActiveSelf());
    }
}

Routine Stage125::ManMoveAnimation() {
    Object& man = *m_manGroup;
    for (;;) {
        for (const float side : {1.f, -1.f}) {
            const float r = GetWorld().RandomRange(100.f, 200.f);
            const Vec3 at = man.LocalPosition();
            MoveLocal(man, Vec3(320 + side * r, at.y, at.z), 1)
                .SetEase(side > 0 ? Ease::OutSine : Ease::InSine);
            co_await Seconds(1);
        }
    }
}

Routine Stage125::GameOverAnimation() {
    co_await Seconds(4);
    Object& rock = m_rock->GetObject();
    Object& man = *m_manGroup;
    StopRoutine(&Stage125::RockMoveAnimation);
    StopRoutine(&Stage125::ManMoveAnimation);
    KillTweens(rock);
    if (HoldsTheRockBack(m_floorGroup->Rotation())) {
        // The rock cannot climb to him: it rolls back down the slope, and he is safe.
        StopRoutine(&Stage125::ManHandAnimation);
        StopRoutine(&Stage125::RockRollAnimation);
        KillTweens(man);
        m_manRun01Image->GetObject().SetActive(false);
        m_manRun02Image->GetObject().SetActive(false);
        m_manSafeImage->GetObject().SetActive(true);
        const Vec3 at = rock.LocalPosition();
        MoveLocal(rock, Vec3(at.x - 260, at.y, at.z), 1).SetEase(Ease::OutSine);
        RotateBy(rock, 120, 1).SetEase(Ease::OutSine);
        AnswerRight();
        co_return;
    }
    m_isGameOver = true;
    const Vec3 at = rock.LocalPosition();
    MoveLocal(rock, Vec3(1152.5f, at.y, at.z), 1).SetEase(Ease::InOutSine);
    const Vec3 scale = man.Scale();
    ScaleTo(man, Vec3(scale.x, 0, scale.z), 0.1f).SetDelay(0.4f).SetEase(Ease::InOutSine);
    co_await Seconds(1);
    StopRoutine(&Stage125::ManHandAnimation);
    StopRoutine(&Stage125::FloorMoveAnimation);
    StopRoutine(&Stage125::RockRollAnimation);
    AnswerWrong([this] { Restart(); });
}

void Stage125::Restart() {
    m_isGameOver = false;
    Object& man = *m_manGroup;
    man.SetScale(1);
    man.SetLocalPosition(Vec3(320, 58, 0));
    m_manRun01Image->GetObject().SetActive(true);
    m_manRun02Image->GetObject().SetActive(false);
    m_manSafeImage->GetObject().SetActive(false);
    m_rock->GetObject().SetLocalPosition(Vec3(-320, 358, 0));
    StartScene();
    StartRoutine(&Stage125::GameOverAnimation);
}

WIMBLY_COMPONENT(Stage125);

}  // namespace wimbly
