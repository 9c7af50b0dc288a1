#include "stages/Stage105.h"

#include <string>

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"

namespace wimbly {

void Stage105::PrepareView() {
    m_isPass = false;
    m_originalJackPosition = m_jackImage->LocalPosition();
}

void Stage105::ShowExplain() {
    kit::FadeInExplain(m_explainText);
}

void Stage105::OnBgPointerDown(PointerEvent& event) {
    if (m_isPass) return;
    AnswerWrong();
    RestartRoutine(&Stage105::ScaleAnimation, event.pressed);
}

void Stage105::OnSkeletonPointerDown(PointerEvent& event) {
    if (m_isPass) return;
    RestartRoutine(&Stage105::ScaleAnimation, event.pressed);
}

void Stage105::OnSkeletonDrag(PointerEvent& event) {
    if (m_isPass) return;
    if (Object* dragged = event.dragged.Get()) kit::FollowPointer(*dragged, event);
}

// Letting go of Jack is wrong and puts him back. A release with nothing dragged (a press that
// landed where no figure takes drags) reads no figure.
void Stage105::OnSkeletonPointerUp(PointerEvent& event) {
    if (m_isPass) return;
    Object* dragged = event.dragged.Get();
    if (!dragged || dragged->Name().find("Jack Image") == std::string::npos) return;
    AnswerWrong();
    m_jackImage->SetLocalPosition(m_originalJackPosition);
}

void Stage105::DelayPassStage() {
    if (m_isPass) return;
    m_isPass = true;
    RestartRoutine(&Stage105::DelayPass);
}

Routine Stage105::DelayPass() {
    Object& jack = *m_jackImage;
    co_await Seconds(0.5f);
    kit::Scale(jack, 1.2f, 0.1f, Ease::OutSine);
    co_await Seconds(0.5f);
    // Off to the top-left corner of the screen, shrinking to nothing.
    MoveLocal(jack, Vec3(-640, 1136, 0), 0.2f).SetEase(Ease::OutSine);
    kit::Scale(jack, 0, 0.2f, Ease::OutSine);
    co_await Seconds(0.5f);
    AnswerRight();
}

// A squeeze: the figure dips to 0.9 and comes back. A squeeze started on another figure first
// puts the one it leaves back at its size.
Routine Stage105::ScaleAnimation(Ref<Object> scaleObj) {
    if (!scaleObj) co_return;
    if (lastScaled_ && lastScaled_.Get() != scaleObj.Get()) {
        KillTweens(*lastScaled_);
        lastScaled_->SetScale(Vec3(1));
    }
    lastScaled_ = scaleObj;
    KillTweens(*scaleObj);
    scaleObj->SetScale(Vec3(1));
    co_await EndOfFrame();
    if (!scaleObj) co_return;
    kit::Scale(*scaleObj, 0.9f, 0.1f, Ease::OutSine);
    co_await Seconds(0.1f);
    if (scaleObj) kit::Scale(*scaleObj, 1, 0.3f, Ease::OutSine);
}

WIMBLY_COMPONENT(Stage105);

}  // namespace wimbly
