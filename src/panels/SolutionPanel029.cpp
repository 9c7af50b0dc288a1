#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The candles' panel: the match lights the middle candle, the phone turns a quarter over, the
// middle flame, still pointing up, lights the next candle; then back, and again. The phone turns
// about the middle wick, so the middle flame stays on it.
class SolutionPanel029 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Object>, m_phoneGroup);
    WIMBLY_FIELD(Ref<Object>, m_fireAGroup);
    WIMBLY_FIELD(Ref<Object>, m_fireBGroup);
    WIMBLY_FIELD(Ref<Object>, m_matchGroup);

    std::string GetSolutionText() override {
        return "We need 2 candles lighted up! Light up the middle candle with the match, then "
               "tilt device 90 degrees to the left to light up the next candle.";
    }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel029::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel029::PlayAnimation); }

private:
    static void TurnAround(Object& target, float by) {
        RotateTo(target, target.Rotation() + by, 1).SetEase(Ease::OutSine);
    }

    Routine PlayAnimation() {
        const float step = 1;
        m_solutionGroup->SetActive(true);
        for (;;) {
            MoveLocal(*m_matchGroup, Vec3(0, 100, 0), step).SetEase(Ease::OutSine);
            co_await Seconds(step);
            m_matchGroup->SetActive(false);
            m_fireBGroup->SetActive(true);
            co_await Seconds(step);
            TurnAround(*m_phoneGroup, -90);
            TurnAround(*m_fireBGroup, 2);
            co_await Seconds(step);
            m_fireAGroup->SetActive(true);
            co_await Seconds(step);
            TurnAround(*m_phoneGroup, 90);
            TurnAround(*m_fireAGroup, -2);
            TurnAround(*m_fireBGroup, -2);
            co_await Seconds(3);
            m_matchGroup->SetActive(true);
            m_fireAGroup->SetActive(false);
            m_fireBGroup->SetActive(false);
            m_matchGroup->SetLocalPosition(Vec2(60, 170));
            m_phoneGroup->SetRotation(0);
            m_fireBGroup->SetRotation(0);
            // A quarter turn about the forward axis, the unit form of (0, 0, 1, 1).
            m_fireAGroup->SetRotation(90);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel029);

}  // namespace wimbly
