#pragma once

#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The two counters that stages 061 and 092 fill, each by its own press, up to 10: a press on a
// full counter only wobbles it, and both full pass. There is no wrong answer.
class TenCountersStage : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_counterNumber01Text);
    WIMBLY_FIELD(Ref<Text>, m_counterNumber02Text);
    WIMBLY_FIELD(Ref<Object>, m_counter01Group);
    WIMBLY_FIELD(Ref<Object>, m_counter02Group);
    bool m_isPlaying = true;
    int m_answer01Index = 0, m_answer02Index = 0;

protected:
    // How the second counter stands at rest: 180 where it is drawn upside down.
    float m_counter02Rest = 0;

    // Whether a press for counter 1 or 2 counts: not once the stage has passed, and not on a
    // full counter, which wobbles instead (one wobble at a time, for either counter).
    bool Takes(int counter) {
        if (!m_isPlaying) return false;
        if ((counter == 1 ? m_answer01Index : m_answer02Index) <= 9) return true;
        RestartRoutine(&TenCountersStage::FrameShakeAnimation,
                       counter == 1 ? m_counter01Group : m_counter02Group);
        return false;
    }
    // One more on the counter, and the pass once both are full.
    void CountUp(int counter) {
        int& count = counter == 1 ? m_answer01Index : m_answer02Index;
        ++count;
        (counter == 1 ? m_counterNumber01Text : m_counterNumber02Text)
            ->SetText(std::to_string(count));
        if (m_answer01Index <= 9 || m_answer02Index <= 9) return;
        m_isPlaying = false;
        AnswerRight();
    }

private:
    // A full counter wobbles and settles back where it rests.
    Routine FrameShakeAnimation(Ref<Object> target) {
        if (!target) co_return;
        const float rest = target.Get() == m_counter02Group.Get() ? m_counter02Rest : 0.f;
        KillTweens(*target);
        target->SetRotation(rest);
        // Turns about the axis pointing away from the viewer: a positive one is clockwise.
        for (const float degrees : {20.f, -20.f, 20.f}) {
            kit::Turn(*target, -degrees, 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
        }
        target->SetRotation(rest);
    }
};

}  // namespace wimbly
