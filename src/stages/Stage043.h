#pragma once

#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "The switch is broken. Make it dark!" The taped-up switch only bounces, and nothing here is
// wrong. A bulb that is screwed in can be screwed out: each drag event on it more than 1.5 world
// units to the right of the press point turns it a step out of its socket (4 units, 14 once it
// hangs loose below -150), a drag to the left screws it back in while it is below -125, and the
// first time it comes below -200 it drops out dark and the stage passes.
// Clue: how did the bulb get in there? Solution: drag across the bulb to the right, again and
// again, until it drops.
class Stage043 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_glowImage);
    WIMBLY_FIELD(Ref<Image>, m_lightBallOffImage);
    WIMBLY_FIELD(Ref<Image>, m_lightBallOnImage);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Image>, m_rotate1Image);
    bool m_isStagePass = false;
    bool m_animationIsWorkingNow = false;  // no handler sets it
    int m_unscrewTimes = 0;                // not read
    // World points of the press and of the last drag event.
    Vec3 m_firstTouchPosition{0}, m_lastTouchPosition{0};
    // The step of the bulb, in local units.
    float m_speed = 4;

    // The bulb is not put back: a stage is made anew for every play.
    void PrepareView() override {
        m_isStagePass = m_animationIsWorkingNow = false;
        m_unscrewTimes = 0;
        m_firstTouchPosition = m_lastTouchPosition = Vec3(0);
        m_speed = 4;
    }

    void ShowExplain() override {
        kit::FadeInExplain(m_explainText);
        kit::Fade(m_rotate1Image->GetObject(), 1, 0.3f, Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnBulbTouchDown)() {
        if (m_isStagePass || m_animationIsWorkingNow) return;
        m_firstTouchPosition = PointerWorldPoint();
    }

    WIMBLY_HANDLER(OnBulbDrag)() {
        if (m_isStagePass) return;
        const Vec3 p = PointerWorldPoint();
        m_lastTouchPosition = p;
        const Vec3 d = p - m_firstTouchPosition;
        const float m = glm::length(d);
        Object& bulb = m_lightBallOnImage->GetObject();
        const float y = bulb.LocalPosition().y;
        m_speed = y <= -150 ? 14.f : 4.f;
        // The direction is only wanted, and only defined, away from the press point.
        if (m > 1.5f) {
            const Vec3 u = d / m;
            if (-0.7f <= u.y && u.y <= 0.7f && u.x >= 0) {
                Step(bulb, y - m_speed);
            } else if (-0.5f <= u.y && u.y <= 0.7f && u.x < 0 && y < -125) {
                Step(bulb, y + m_speed);
            }
        }
        if (bulb.LocalPosition().y < -200) {
            m_isStagePass = true;
            RestartRoutine(&Stage043::DelayPassAnimation);
        }
    }

private:
    // The primary pointer where it is now, the mouse or the first finger, as a world point.
    Vec3 PointerWorldPoint() {
        World& world = GetWorld();
        return Vec3(world.MainCamera().ScreenToWorld(world.GetInput().GetTouch(0).position), 0);
    }

    static void Step(Object& bulb, float y) {
        kit::MoveLocal(bulb, Vec2(bulb.LocalPosition().x, y), 0.01f, Ease::InSine);
    }

    // The dark bulb takes the lit one's place and drops.
    Routine DelayPassAnimation() {
        Object& off = m_lightBallOffImage->GetObject();
        off.SetLocalPosition(m_lightBallOnImage->GetObject().LocalPosition());
        off.SetActive(true);
        m_lightBallOnImage->GetObject().SetActive(false);
        m_glowImage->GetObject().SetActive(false);
        kit::MoveLocal(off, Vec2(off.LocalPosition().x, -480), 0.5f, Ease::InSine);
        co_await Seconds(0.5f);
        AnswerRight();
    }
};

}  // namespace wimbly
