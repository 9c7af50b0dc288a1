#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuAnimation.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Drive the nail all the way in!" The nail sticks out of the beam overhead, head down; the
// cement blocks lie on the floor. The hammer drives the nail half way in with its first blow and
// breaks on the second. The answer is to turn the phone upside down (a y reading of 0.8 or
// more): the floor is then overhead, and the blocks fall onto the nail and drive it home. The
// nail hangs in a turned-over group, so that in its own units "down" is up the screen.
class Stage122 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_cementBlocksGroup);
    WIMBLY_FIELD(Ref<Object>, m_hammerGroup);
    WIMBLY_FIELD(Ref<Object>, m_hammerBrokenOutGroup);
    WIMBLY_FIELD(Ref<Image>, m_hammerImage);
    WIMBLY_FIELD(Ref<Image>, m_nailImage);
    WIMBLY_FIELD(Ref<Image>, m_leftOffTheHammerImage);
    WIMBLY_FIELD(Ref<Image>, m_rightOffTheHammerImage);
    bool m_isHammerIsBroken = false, m_isAnimation = false;
    int m_hammerHitNailMaxCount = 0, m_hammerHitNailCount = 0;

    void PrepareView() override {
        m_isHammerIsBroken = false;
        m_isAnimation = true;
        m_hammerHitNailMaxCount = 1;
        m_hammerHitNailCount = 0;
        Object& nail = Nail();
        nail.SetLocalPosition(Vec2(nail.LocalPosition().x, 990));
        m_hammerBrokenOutGroup->SetActive(false);
        m_hammerGroup->SetLocalPosition(Vec2(245, 175));
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage122::OpeningAnimation);
    }

    void EndStage() override {
        StopRoutine(&Stage122::DetectDirection);
        BaseStage::EndStage();
    }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        if (m_isHammerIsBroken || m_isAnimation) return;
        Object* dragged = eventData.dragged.Get();
        if (!dragged) return;
        kit::CanvasDrag(*dragged, eventData);
        Object* hammerHit = dragged->Find("Hit Position Image");
        Object* nailHit = Nail().Find("Hit Position Image");
        if (!hammerHit || !nailHit || !kit::WorldOverlap(*hammerHit, *nailHit, 0.01f)) return;
        m_isAnimation = true;
        if (m_hammerHitNailCount < m_hammerHitNailMaxCount) {
            StartRoutine(&Stage122::HammerHitNailAnimation);
        } else {
            ZuAnimation::Instance()->Shake(m_hammerGroup.Get(), 0.1f, 0.5f, false);
            StartRoutine(&Stage122::HammerBrokenAnimation);
        }
        ++m_hammerHitNailCount;
    }

private:
    Object& Nail() const { return m_nailImage->GetObject(); }

    Routine OpeningAnimation() {
        co_await Seconds(0.5f);
        Object& nail = Nail();
        kit::MoveLocal(nail, Vec2(nail.LocalPosition().x, 295), 0.1f, Ease::InOutBack);
        co_await Seconds(0.3f);
        m_isAnimation = false;
        StartRoutine(&Stage122::DetectDirection);
    }

    Routine HammerHitNailAnimation() {
        Object& nail = Nail();
        const Vec3 at = nail.LocalPosition();
        const float sink = nail.Size().y / 2 / float(m_hammerHitNailMaxCount);
        kit::MoveLocal(nail, Vec2(at.x, at.y - sink), 0.1f, Ease::InOutSine);
        co_await Seconds(0.1f);
        m_hammerGroup->SetLocalPosition(Vec2(0, 175));
        m_isAnimation = false;
    }

    Routine HammerBrokenAnimation() {
        m_isHammerIsBroken = true;
        ZuAnimation::Instance()->Shake(&m_hammerImage->GetObject(), 0.1f, 0.5f, false);
        co_await Seconds(0.5f);
        m_hammerImage->GetObject().SetActive(false);
        m_hammerBrokenOutGroup->SetActive(true);
        Object& left = m_leftOffTheHammerImage->GetObject();
        Object& right = m_rightOffTheHammerImage->GetObject();
        kit::Turn(left, 90, 0.3f, Ease::InOutSine);
        kit::Turn(right, -90, 0.3f, Ease::InOutSine);
        kit::MoveLocal(left, Vec2(-200, left.LocalPosition().y), 0.3f, Ease::InOutSine);
        kit::MoveLocal(right, Vec2(200, right.LocalPosition().y), 0.3f, Ease::InOutSine);
        co_await Seconds(0.3f);
        Object& hammer = *m_hammerGroup;
        kit::Scale(hammer, 0.75f, 0.3f, Ease::OutBack);
        kit::MoveLocal(hammer, Vec2(hammer.LocalPosition().x, -750), 0.3f, Ease::OutBack);
    }

    Routine DetectDirection() {
        while (Acceleration().y < 0.8f) co_await EndOfFrame();
        co_await Seconds(0.3f);
        Object& blocks = *m_cementBlocksGroup;
        const float x = blocks.LocalPosition().x;
        kit::MoveLocal(blocks, Vec2(x, 651), 0.3f, Ease::InOutSine);
        co_await Seconds(0.5f);
        kit::MoveLocal(blocks, Vec2(x, 740), 0.05f, Ease::OutSine);
        Object& nail = Nail();
        kit::MoveLocal(nail, Vec2(nail.LocalPosition().x, 72), 0.05f, Ease::InOutSine);
        co_await Seconds(1);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage122);

}  // namespace wimbly
