#include "stages/Stage127.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle:
//   question  "Take out the record with the moon on it."
//   tempting  tap the covers in view, or drag the shelf about: only a few covers of the middle
//             row show, and a tap only says so.
//   trick     the shelf is seen far too close. Pinching it with two fingers zooms out, and once
//             the whole shelf fits, the moon record, on the top row, comes out of it.
//   clue      "You are standing much too close to the shelf."
//   solution  "Pinch the shelf with two fingers to zoom out: once all of it fits, the moon
//             record comes out."
//
// The shelf starts at 1.8 times its size. With two fingers down, every frame in which the second
// one moves changes the shelf's size by (dx + dy) x 0.008: dx the x movement of the finger further
// right, dy the y movement of the higher one, in screen pixels; there is no upper bound. At 0.7
// or less the moon cover leaves its slot, the record slides out, and the stage passes. A single
// tap in the window shows a speech bubble above where it ended.
//
// The input's multi-touch switch is turned on for the stage and put back as it was found when the
// stage ends or goes.
void Stage127::PrepareView() {
    m_vinylRecords->SetScale(1.8f);
    m_scaleIncrement = 0.008f;
    Object& record = m_takeVinylRecordsImage->GetObject();
    record.SetLocalPosition(Vec3(0, 305, 0));
    record.SetActive(false);
}

void Stage127::StartStage() {
    BaseStage::StartStage();
    multiTouch_.Hold(GetWorld().GetInput());
    StartRoutine(&Stage127::DetectTouchPosition);
}

void Stage127::EndStage() {
    multiTouch_.PutBack(GetWorld().GetInput());
    StopRoutine(&Stage127::DetectTouchPosition);
    BaseStage::EndStage();
}

void Stage127::OnDestroy() {
    multiTouch_.PutBack(GetWorld().GetInput());
}

float Stage127::ScaleChange(const Touch& first, const Touch& second, float increment) {
    const bool firstMoved = first.phase == Touch::Phase::Moved;
    const Vec2 firstAt = firstMoved ? first.position : Vec2(0);
    const Vec2 firstDelta = firstMoved ? first.deltaPosition : Vec2(0);
    const float dx = firstAt.x > second.position.x ? firstDelta.x : second.deltaPosition.x;
    const float dy = firstAt.y > second.position.y ? firstDelta.y : second.deltaPosition.y;
    return (dx + dy) * increment;
}

void Stage127::MobileInput() {
    const Input& input = GetWorld().GetInput();
    if (input.TouchCount() == 1) {
        const Touch& touch = input.GetTouch(0);
        if (touch.phase != Touch::Phase::Ended) return;
        const Vec2 c = kit::CanvasPoint(touch.position);
        if (c.x < -400 || c.x > 400 || c.y < -300 || c.y > 300) return;
        Object& bubble = m_talkFrameImage->GetObject();
        bubble.SetLocalPosition(Vec3(c.x, bubble.LocalPosition().y, 0));
        RestartRoutine(&Stage127::TalkFrameShowAnimation);
        return;
    }
    if (input.TouchCount() < 2) return;
    const Touch& first = input.GetTouch(0);
    const Touch& second = input.GetTouch(1);
    for (const Touch* touch : {&first, &second}) {
        if (touch->phase == Touch::Phase::Ended || touch->phase == Touch::Phase::Canceled) return;
    }
    if (second.phase != Touch::Phase::Moved) return;
    Object& shelf = *m_vinylRecords;
    const float change = ScaleChange(first, second, m_scaleIncrement);
    const Vec3 scale = shelf.Scale();
    shelf.SetScale(Vec3(scale.x + change, scale.y + change, scale.z));
    if (shelf.Scale().x <= 0.7f) {
        StopRoutine(&Stage127::DetectTouchPosition);
        StartRoutine(&Stage127::GameOverAnimation);
    }
}

Routine Stage127::DetectTouchPosition() {
    co_await Seconds(0.3f);
    for (;;) {
        co_await EndOfFrame();
        MobileInput();
    }
}

Routine Stage127::GameOverAnimation() {
    co_await Seconds(0.3f);
    m_mask->GetObject().SetActive(false);
    Object& record = m_takeVinylRecordsImage->GetObject();
    record.SetActive(true);
    const Vec3 at = record.LocalPosition();
    MoveLocal(record, Vec3(at.x, -37, at.z), 1).SetEase(Ease::InOutSine);
    co_await Seconds(1.3f);
    AnswerRight();
}

Routine Stage127::TalkFrameShowAnimation() {
    Object& bubble = m_talkFrameImage->GetObject();
    KillTweens(bubble);
    bubble.SetScale(0);
    ScaleTo(bubble, Vec3(1), 0.5f).SetEase(Ease::InOutSine);
    co_await Seconds(1);
    bubble.SetScale(0);
}

WIMBLY_COMPONENT(Stage127);

}  // namespace wimbly
