#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAnimation.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/components/StageReaction.h"

namespace wimbly {

// "Make only the little pumpkin dizzy!" Shaking the phone (above 2.5 g for more than 0.25 s in
// all) shakes both pumpkins silly, which is wrong. A finger held on the big one keeps it steady:
// shaken like that, once the phone has settled (1 g or less), only the little one reels, and the
// pass follows 2.5 s later. The result waits for the phone to settle, so a finger lifted before
// then spoils it.
class Stage112 : public BaseStage {
public:
    Stage112() : m_acclerationThreshold(2.5f), m_totalShakeTimeThreshold(0.25f) {}

    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, PumpkinImageLeft);
    WIMBLY_FIELD(Ref<Object>, PumpkinImageRight);
    WIMBLY_FIELD(Ref<Object>, Dizzy1ImageLeft);
    WIMBLY_FIELD(Ref<Object>, Dizzy2ImageLeft);
    WIMBLY_FIELD(Ref<Object>, Dizzy1ImageRight);
    WIMBLY_FIELD(Ref<Object>, Dizzy2ImageRight);
    WIMBLY_FIELD(Ref<Text>, m_showAlertText);
    WIMBLY_FIELD(Ref<Object>, RightPanel);
    WIMBLY_FIELD(Ref<Object>, WrongPanel);
    bool isPassing = false;
    float m_acclerationThreshold;
    float m_totalShakeTime = 0;
    float m_totalShakeTimeThreshold;
    bool m_isShowShake = false;
    bool IsHoldLeftPumpkin = false;

    void PrepareView() override {
        isPassing = false;
        ExplainText->SetActive(false);
        m_totalShakeTime = 0;
        IsHoldLeftPumpkin = false;
        m_showAlertText->SetAlpha(0);
        if (InEditor()) {
            RightPanel->SetActive(true);
            WrongPanel->SetActive(true);
        }
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage112::DetectDirection);
    }

    void EndStage() override {
        StopRoutine(&Stage112::DetectDirection);
        BaseStage::EndStage();
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    WIMBLY_HANDLER(OnPointerDownPumpkinLeftImage)() {
        if (isPassing) return;
        Steady(*PumpkinImageLeft);
        IsHoldLeftPumpkin = true;
    }

    WIMBLY_HANDLER(OnPointerUpPumpkinLeftImage)() {
        if (isPassing) return;
        IsHoldLeftPumpkin = false;
    }

    WIMBLY_HANDLER(OnPointerDownPumpkinRightImage)() {
        if (isPassing) return;
        Steady(*PumpkinImageRight);
    }

    WIMBLY_HANDLER(OnclickRightPanel)(PointerEvent&) {
        if (m_isShowShake) return;
        m_isShowShake = true;
        RightResult();
    }

    WIMBLY_HANDLER(OnclickWrongPanel)(PointerEvent&) {
        if (m_isShowShake) return;
        m_isShowShake = true;
        WrongResult();
    }

private:
    // A press on a pumpkin: its own tweens end, it bounces, and it is back at its true size.
    void Steady(Object& pumpkin) {
        KillTweens(pumpkin);
        StageReaction::New(pumpkin)->OnClick();
        pumpkin.SetScale(1);
    }

    Routine DetectDirection() {
        while (!isPassing) {
            if (!m_isShowShake) {
                if (glm::length(Acceleration()) > m_acclerationThreshold) {
                    m_totalShakeTime += GetWorld().DeltaTime();
                    PlayClick();
                }
                // The result waits until the phone has settled.
                if (m_totalShakeTime > m_totalShakeTimeThreshold &&
                    glm::length(Acceleration()) <= 1) {
                    m_isShowShake = true;
                    if (IsHoldLeftPumpkin) {
                        RightResult();
                    } else {
                        WrongResult();
                    }
                    m_totalShakeTime = 0;
                }
            }
            co_await NextCycle();
        }
    }

    // The shakes are the shake service's, but they are of the stage's pumpkins and end with them.
    void RightResult() {
        ZuAnimation::Instance()->Shake(PumpkinImageRight.Get(), 1, 1, true);
        RestartRoutine(&Stage112::ShowPass);
        StopRoutine(&Stage112::ShowStarLeft);
        StopRoutine(&Stage112::ShowStarRight);
        StartRoutine(&Stage112::ShowStarRight);
    }

    void WrongResult() {
        ZuAnimation::Instance()->Shake(PumpkinImageLeft.Get(), 1, 1, true);
        ZuAnimation::Instance()->Shake(PumpkinImageRight.Get(), 1, 1, true);
        StartRoutine(&Stage112::WrongShake, 1.f);
        StopRoutine(&Stage112::ShowStarLeft);
        StopRoutine(&Stage112::ShowStarRight);
        StartRoutine(&Stage112::ShowStarLeft);
        StartRoutine(&Stage112::ShowStarRight);
    }

    Routine ShowPass() {
        isPassing = true;
        co_await Seconds(2.5f);
        AnswerRight();
    }

    Routine WrongShake(float time) {
        co_await Seconds(time + 0.1f);
        AnswerWrong([this] { m_isShowShake = false; });
        RestartRoutine(&Stage112::showTextAnimation);
    }

    Routine ShowStarLeft() { return Stars(Dizzy1ImageLeft, Dizzy2ImageLeft, false); }
    // The little pumpkin's stars go on turning while the pass is on its way.
    Routine ShowStarRight() { return Stars(Dizzy1ImageRight, Dizzy2ImageRight, true); }

    Routine Stars(Ref<Object> first, Ref<Object> second, bool whilePassing) {
        do {
            for (int turn = 0; turn < 2; ++turn) {
                first->SetActive(true);
                second->SetActive(false);
                co_await Seconds(0.25f);
                second->SetActive(true);
                first->SetActive(false);
                co_await Seconds(0.25f);
            }
        } while (whilePassing && isPassing);
        second->SetActive(false);
        co_await NextFrame();
    }

    Routine showTextAnimation() { co_await kit::ShowAlert(m_showAlertText); }

    // One cycle a frame: the engine resumes a next-frame wait begun during input or an update
    // later in that same frame, so wait on until the frame has turned.
    Routine NextCycle() {
        const int64_t frame = GetWorld().FrameCount();
        do {
            co_await NextFrame();
        } while (GetWorld().FrameCount() == frame);
    }
};
WIMBLY_COMPONENT(Stage112);

}  // namespace wimbly
