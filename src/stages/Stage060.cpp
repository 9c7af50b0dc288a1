/*
 * Sends a mouse back and forth across the screen and counts the catches down to a pass.
 * RandomMousePosition opens each run by setting the direction and allowing one tap; the tap
 * handler reads both to choose between a catch and a wrong answer. Running mice and the one on the
 * text both end in Caught, which passes the stage at zero.
 */
#include "stages/Stage060.h"

#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/GM.h"
#include "game/GameMgr.h"

namespace wimbly {

namespace {
constexpr float kRunSeconds = 1.3f;
}

void Stage060::Bind(Binder& b) {
    BaseStage::Bind(b);
    b.Field("m_mouseGroup", m_mouseGroup);
    b.Field("m_mouseImage", m_mouseImage);
    b.Field("m_mouseOnTextImage", m_mouseOnTextImage);
    b.Field("m_alertFrameImage", m_alertFrameImage);
    b.Field("m_explainText", m_explainText);
    b.Field("m_counterText", m_counterText);
    b.Handler("OnMousePointerDown", &Stage060::OnMousePointerDown);
    b.Handler("OnTextPointerDown", &Stage060::OnTextPointerDown);
}

void Stage060::PrepareView() {
    m_isTextTouch = m_canTouch = m_isGamePass = m_isFromLeft = false;
    // Six catches from runs plus one from the text: the run loop ends on m_mouseCount, the stage
    // on m_totalCount.
    m_totalCount = 7;
    m_mouseCount = 6;
}

void Stage060::StartStage() {
    BaseStage::StartStage();
    RestartRoutine(&Stage060::StartAnimation);
}

void Stage060::ShowExplain() {
    FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
}

void Stage060::OnMousePointerDown(PointerEvent&) {
    if (!m_canTouch || m_isGamePass) return;
    // One tap per run: touch stays off until the loop starts the next one, so a mouse can't count
    // twice.
    m_canTouch = false;
    if (!m_isFromLeft) {
        // Running away from the cat: it stops where it was tapped.
        KillTweens(*m_mouseGroup);
        // WrongAnimation starts this loop again at its end; left running, there would be two
        // moving the same mouse.
        StopRoutine(&Stage060::RandomMousePosition);
        RestartRoutine(&Stage060::WrongAnimation);
        return;
    }
    --m_mouseCount;
    m_mouseImage->GetObject().SetActive(false);
    Caught();
}

void Stage060::OnTextPointerDown(PointerEvent&) {
    if (m_isTextTouch || m_isGamePass) return;
    m_isTextTouch = true;
    m_mouseOnTextImage->GetObject().SetActive(false);
    Caught();
}

void Stage060::Caught() {
    --m_totalCount;
    m_counterText->SetText(std::to_string(m_totalCount));
    if (m_totalCount > 0) return;
    m_isGamePass = true;
    AnswerRight();
}

Routine Stage060::StartAnimation() {
    co_await Seconds(0.5f);
    StartRoutine(&Stage060::RandomMousePosition);
}

Routine Stage060::RandomMousePosition() {
    m_mouseGroup->SetActive(true);
    while (m_mouseCount > 0) {
        GameMgr* game = GM::GameMgr();
        if (!game || !game->IsPausing()) {
            m_mouseImage->GetObject().SetActive(true);
            m_canTouch = true;
            // PrepareView leaves this false, so the first run flips it to true and is catchable.
            m_isFromLeft = !m_isFromLeft;
            const float y = GetWorld().RandomRange(-550.f, 500.f);
            // For example, y -300 gives 1.2, y 0 gives 0.75 and y 400 gives 0.5.
            const float scale = GetScale(y);
            Object& group = *m_mouseGroup;
            // The picture faces left; mirrored, it runs to the right.
            m_mouseImage->GetObject().SetScale(Vec3(m_isFromLeft ? scale : -scale, scale, 1));
            group.SetAnchoredPosition(Vec2(m_isFromLeft ? 1200.f : -1200.f, y));
            MoveAnchoredX(group, m_isFromLeft ? -1200.f : 1200.f, kRunSeconds)
                .SetEase(Ease::InOutSine);
        }
        // Lasts as long as the run, even after a catch; while pausing, it only delays the next
        // check.
        co_await Seconds(kRunSeconds);
    }
}

Routine Stage060::WrongAnimation() {
    Do_vibration();
    AnswerWrong();
    // The next run flips this, so it goes away from the cat.
    m_isFromLeft = true;
    m_alertFrameImage->GetObject().SetActive(true);
    co_await Seconds(1.5f);
    m_alertFrameImage->GetObject().SetActive(false);
    StartRoutine(&Stage060::RandomMousePosition);
}

WIMBLY_COMPONENT(Stage060);

}  // namespace wimbly
