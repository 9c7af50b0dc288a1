/*
 * Runs a stage in which a touch sends the mosquito flying and a loop judges each frame where it
 * has got to. The touch handlers start and cancel the flight, while DetectMosquitoPosition
 * compares the body panel with the swatter's panel and the last finger point, and hands over to
 * PassAnimation or WrongAnimation. Two flags tie these together: m_isPass shuts out further input,
 * and m_isAnswerWrong suspends judging while a wrong answer plays. PrepareView has to come before
 * play, since it records the home position used later.
 */
#include "stages/Stage057.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "framework/Singleton.h"
#include "framework/ZuAnimation.h"
#include "framework/ZuGameUtil.h"

namespace wimbly {

namespace {
// Canvas units to world units: 100 on the canvas are 1 in the world.
constexpr float kWorldPerUnit = 0.01f;
}

void Stage057::Bind(Binder& b) {
    BaseStage::Bind(b);
    b.Field("m_explainText", m_explainText);
    b.Field("m_mosquitoGroup", m_mosquitoGroup);
    b.Field("m_mosquitoKillerImage", m_mosquitoKillerImage);
    b.Field("m_mosquitoUpperWingImage", m_mosquitoUpperWingImage);
    b.Field("m_mosquitoBottomWingImage", m_mosquitoBottomWingImage);
    b.Field("m_mosquitoEyeImage", m_mosquitoEyeImage);
    b.Field("m_mosquitoHeartEyeImage", m_mosquitoHeartEyeImage);
    b.Field("m_mosquitoDeathEyeImage", m_mosquitoDeathEyeImage);
    b.Field("m_mosquitoBodyImage", m_mosquitoBodyImage);
    b.Field("m_whiteCoverImage", m_whiteCoverImage);
    b.Field("m_hitMosquitoKillerPanel", m_hitMosquitoKillerPanel);
    b.Field("m_detectPanel", m_detectPanel);
    b.Field("m_showAlertText", m_showAlertText);
    b.Handler("OnAttractTouchPanelPointerDown", &Stage057::OnAttractTouchPanelPointerDown);
    b.Handler("OnAttractTouchPanelPointerUp", &Stage057::OnAttractTouchPanelPointerUp);
    b.Handler("OnMosquitoKillerPointerDown", &Stage057::OnMosquitoKillerPointerDown);
    b.Handler("OnMosquitoKillerHandlePointerDown", &Stage057::OnMosquitoKillerHandlePointerDown);
    b.Handler("OnMosquitoPointerDown", &Stage057::OnMosquitoPointerDown);
}

void Stage057::PrepareView() {
    m_isPass = m_isAnswerWrong = false;
    // Wherever the group stands now becomes its home after a released touch or a wrong answer, so
    // it must be at rest here.
    m_originalMosquitoGroupPosition = m_mosquitoGroup->LocalPosition();
    m_mosquitoMovePosition = Vec2(0);
}

void Stage057::StartStage() {
    BaseStage::StartStage();
    RestartRoutine(&Stage057::MosquitoWingAnimation);
    RestartRoutine(&Stage057::DetectMosquitoPosition);
}

void Stage057::ShowExplain() {
    m_mosquitoGroup->SetActive(false);
    m_mosquitoKillerImage->GetObject().SetActive(false);
    FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
}

void Stage057::OnAttractTouchPanelPointerDown(PointerEvent& event) {
    if (m_isPass) return;
    m_mosquitoMovePosition = GameHelper::ToCanvasPoint(event.position);
    // A flight still under way from an earlier touch would compete with the new one.
    KillTweens(*m_mosquitoGroup);
    RestartRoutine(&Stage057::MosquitoFlyAnimation, m_mosquitoMovePosition);
}

void Stage057::OnAttractTouchPanelPointerUp(PointerEvent&) {
    // During a wrong answer WrongAnimation places the group and brings it home itself.
    if (m_isPass || m_isAnswerWrong) return;
    // Both stops are needed: the routine may still be in its opening wait, or it may have ended
    // and left its tween running.
    StopRoutine(&Stage057::MosquitoFlyAnimation);
    KillTweens(*m_mosquitoGroup);
    m_mosquitoGroup->SetLocalPosition(m_originalMosquitoGroupPosition);
}

void Stage057::OnMosquitoKillerPointerDown(PointerEvent&) {
    if (m_isPass) return;
    Do_vibration();
    AnswerWrong();
    RestartRoutine(&Stage057::MosquitoKillerAnimation);
}

void Stage057::OnMosquitoKillerHandlePointerDown(PointerEvent&) {
    if (m_isPass) return;
    // Unlike the handler above, this only bounces the swatter and costs no wrong answer.
    RestartRoutine(&Stage057::MosquitoKillerAnimation);
}

void Stage057::OnMosquitoPointerDown() {
    if (m_isPass) return;
    // Raised before the routine starts, so the detector judges nothing in the meantime.
    m_isAnswerWrong = true;
    RestartRoutine(&Stage057::WrongAnimation);
}

bool Stage057::Overlap(Vec3 k, Vec2 kSize, Vec3 d, Vec2 dSize) {
    // Positions are already in world units, so only the sizes are scaled. Widths of 200 and 100
    // give half widths of 1 and 0.5: centres 1.4 apart in x overlap, 1.6 apart do not. Depth and
    // rotation are ignored.
    const Vec2 kw = kSize * kWorldPerUnit, dw = dSize * kWorldPerUnit;
    return k.x - kw.x / 2 <= d.x + dw.x / 2 && k.x + kw.x / 2 >= d.x - dw.x / 2 &&
           k.y - kw.y / 2 <= d.y + dw.y / 2 && k.y + kw.y / 2 >= d.y - dw.y / 2;
}

Routine Stage057::MosquitoFlyAnimation(Vec2 point) {
    // A touch released within this half second never sets the mosquito moving.
    co_await Seconds(0.5f);
    // Points above 270 get the longer flight: y = 300 takes 2 seconds, y = 270 takes 1.5.
    MoveLocal(*m_mosquitoGroup, Vec3(point, m_mosquitoGroup->LocalPosition().z),
              point.y > 270 ? 2.f : 1.5f)
        .SetEase(Ease::InSine);
}

Routine Stage057::DetectMosquitoPosition() {
    while (!m_isPass) {
        const Object& killer = *m_hitMosquitoKillerPanel;
        const Object& body = *m_detectPanel;
        const Vec3 d = body.WorldPosition();
        if (!m_isAnswerWrong && Overlap(killer.WorldPosition(), killer.Size(), d, body.Size())) {
            StopRoutine(&Stage057::MosquitoWingAnimation);
            // Halts the mosquito where it was hit, leaving the group free for the fall in
            // PassAnimation.
            KillTweens(*m_mosquitoGroup);
            m_isPass = true;
            StartRoutine(&Stage057::PassAnimation);
            StopRoutine(&Stage057::DetectMosquitoPosition);
        }
        // The finger point is scaled to world units first. A finger at canvas (200, 300) is (2,
        // 3), so a body at (2.3, 3.3) is about 0.42 away and counts as arrived.
        if (!m_isAnswerWrong &&
            glm::distance(Vec2(d), m_mosquitoMovePosition * kWorldPerUnit) < 0.5f) {
            m_isAnswerWrong = true;
            RestartRoutine(&Stage057::WrongAnimation);
        }
        co_await EndOfFrame();
    }
}

Routine Stage057::MosquitoWingAnimation() {
    Object& upper = m_mosquitoUpperWingImage->GetObject();
    Object& lower = m_mosquitoBottomWingImage->GetObject();
    // Has no end of its own; the detector stops it on a hit.
    for (;;) {
        lower.SetActive(true);
        upper.SetActive(false);
        co_await Seconds(0.05f);
        upper.SetActive(true);
        lower.SetActive(false);
        co_await Seconds(0.05f);
    }
}

Routine Stage057::MosquitoKillerAnimation() {
    Object& killer = m_mosquitoKillerImage->GetObject();
    KillTweens(killer);
    // A bounce cut short may have left the swatter partly shrunk.
    killer.SetScale(1);
    ScaleTo(killer, 0.95f, 0.1f).SetEase(Ease::InSine);
    co_await Seconds(0.1f);
    ScaleTo(killer, 1, 0.1f).SetEase(Ease::InSine);
    co_await Seconds(0.1f);
}

Routine Stage057::PassAnimation() {
    if (auto* shaker = Singleton<ZuAnimation>::Instance())
        shaker->Shake(&m_mosquitoKillerImage->GetObject(), 0.5f, 0.5f, false);
    // The zap buzzes whatever the vibration setting says.
    GetWorld().GetPlatform().device.Vibrate(0.25f);
    co_await Seconds(0.25f);
    Object& cover = m_whiteCoverImage->GetObject();
    FadeTo(cover, 1, 0.12f).SetEase(Ease::InOutSine);
    ColorTo(cover, Color{1, 1, 1, 1}, 0.12f).SetEase(Ease::InOutSine);
    co_await Seconds(0.12f);
    FadeTo(cover, 0, 0.1f).SetEase(Ease::InOutSine);
    co_await Seconds(0.1f);
    // Either wing may be the one left showing when the flapping stopped, so both are faded.
    FadeTo(m_mosquitoUpperWingImage->GetObject(), 0.19f, 0.3f).SetEase(Ease::InSine);
    FadeTo(m_mosquitoBottomWingImage->GetObject(), 0.19f, 0.3f).SetEase(Ease::InSine);
    m_mosquitoBodyImage->SetColor(ZuGameUtil::HexToColor("907441").value_or(Color{1, 1, 1, 1}));
    m_mosquitoEyeImage->GetObject().SetActive(false);
    m_mosquitoDeathEyeImage->GetObject().SetActive(true);
    co_await Seconds(0.25f);
    Object& group = *m_mosquitoGroup;
    MoveLocal(group, Vec3(group.LocalPosition().x, -600, group.LocalPosition().z), 0.5f)
        .SetEase(Ease::InSine);
    RotateTo(group, group.Rotation() - 150, 0.5f).SetEase(Ease::InSine);
    // The fall takes half of this second; the rest is a pause before the stage passes.
    co_await Seconds(1);
    AnswerRight();
}

Routine Stage057::WrongAnimation() {
    Object& group = *m_mosquitoGroup;
    Object& killer = m_mosquitoKillerImage->GetObject();
    // Both callers have raised m_isAnswerWrong already. Ending the flight here keeps it from
    // dragging the group out of the close-up below.
    KillTweens(group);
    group.SetActive(false);
    killer.SetActive(false);
    co_await Seconds(0.1f);
    Do_vibration();
    AnswerWrong();
    RestartRoutine(&Stage057::ShowAlertAnimation);
    group.SetActive(true);
    m_mosquitoHeartEyeImage->GetObject().SetActive(true);
    group.SetScale(3);
    group.SetLocalPosition(Vec2(-106, -121));
    co_await Seconds(2);
    m_mosquitoHeartEyeImage->GetObject().SetActive(false);
    killer.SetActive(true);
    group.SetLocalPosition(m_originalMosquitoGroupPosition);
    group.SetScale(1);
    co_await EndOfFrame();
    // Lowered last, a frame after the group is back home at normal size, so the close-up position
    // is never judged.
    m_isAnswerWrong = false;
}

Routine Stage057::ShowAlertAnimation() {
    Object& alert = m_showAlertText->GetObject();
    KillTweens(alert);
    // Starting from invisible lets a repeated alert fade in afresh.
    m_showAlertText->SetAlpha(0);
    FadeTo(alert, 1, 0.3f).SetEase(Ease::InSine);
    co_await Seconds(1.5f);
    FadeTo(alert, 0, 0.1f).SetEase(Ease::InSine);
}

WIMBLY_COMPONENT(Stage057);

}  // namespace wimbly
