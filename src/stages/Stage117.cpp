#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "game/StageScene.h"
#include "stages/components/StageReaction.h"

namespace wimbly {

// "The little monster is scared to sleep alone." Its one eye stays wide open, and rolls as the
// phone is turned sideways (turned by the roll, against the way the screen turns, so that it
// looks about twice as far round). It sleeps only when taken to bed: a finger kept on it (a lifted
// finger still counts for 2 s) while the phone is held up over the face as in bed, its screen
// tipped towards the floor (a pitch of 270 to 330 degrees). Then the eye closes, and the pass
// comes once the phone is back in the hand as for reading (a pitch of 30 to 90 degrees). Nothing
// here is wrong; tipped only a little (330 to 360 degrees) with the finger on, a hint says so.
class Stage117 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, EyeImage);
    WIMBLY_FIELD(Ref<Object>, TouchPanel);
    WIMBLY_FIELD(Ref<Text>, XAngleText);
    WIMBLY_FIELD(Ref<Text>, m_showAlertText);
    bool isRightAngle = false, isTryHarder = false, IsDeviceBack = false, IsTouchEyes = false,
         isPassing = false, isTryHarderIng = false;
    WIMBLY_FIELD(Ref<Object>, TestImage);
    bool isReseting = false;

    // The pitch in degrees, 0 to 360: 90 lying face up, 270 face down, 360 (or 0) upright.
    static float Pitch(Vec3 reading) {
        return float(std::atan2(reading.z, reading.y) * 180 / std::numbers::pi) + 180;
    }
    // The sideways turn in degrees, positive with the right edge down.
    static float Roll(Vec3 reading) {
        const float level = std::sqrt(reading.y * reading.y + reading.z * reading.z);
        return float(std::atan2(reading.x, level) * 180 / std::numbers::pi);
    }

    void PrepareView() override {
        isPassing = false;
        ExplainText->SetActive(false);
        isRightAngle = isTryHarder = IsDeviceBack = false;
        XAngleText->GetObject().SetActive(false);
        m_showAlertText->SetAlpha(0);
        TestImage->SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        if (!InEditor()) StartRoutine(&Stage117::DetectDirection);
        StartRoutine(&Stage117::CheckAnswer);
    }

    void EndStage() override {
        StopRoutine(&Stage117::DetectDirection);
        StopRoutine(&Stage117::CheckAnswer);
        BaseStage::EndStage();
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    WIMBLY_HANDLER(OnPointerDownTouchPanel)(PointerEvent&) {
        if (isPassing) return;
        Touched();
    }

    WIMBLY_HANDLER(OnPointerDownEyeImage)(PointerEvent&) {
        if (isPassing) return;
        StageReaction::New(*EyeImage)->OnClick();
        Touched();
    }

private:
    void Touched() {
        StopRoutine(&Stage117::ResetTouch);
        isReseting = false;
        IsTouchEyes = true;
        if (DevToolsShown()) TestImage->SetActive(true);
    }

    // Whether the play screen shows its developer tools (never outside the development editor).
    // The screen is looked up once: it outlives the stage.
    bool DevToolsShown() {
        if (!playScreen_) playScreen_ = GetWorld().FindComponent<StageScene>();
        const StageScene* screen = playScreen_.Get();
        return screen && screen->DevToolGroup && screen->DevToolGroup->ActiveInHierarchy();
    }
    Ref<StageScene> playScreen_;

    Routine ResetTouch() {
        isReseting = true;
        co_await Seconds(2);
        IsTouchEyes = false;
        if (DevToolsShown()) TestImage->SetActive(false);
    }

    Routine DetectDirection() {
        float pitch = 0;
        while (!isPassing) {
            const Vec3 reading = Acceleration();
            pitch = Pitch(reading);
            EyeImage->SetRotation(-Roll(reading));
            Object& readOut = XAngleText->GetObject();
            if (DevToolsShown()) {
                readOut.SetActive(true);
                XAngleText->SetText(fmt::format("Angle {:03}", int(std::lround(pitch))));
            } else {
                readOut.SetActive(false);
            }
            isRightAngle = 270 <= pitch && pitch <= 330;
            isTryHarder = 330 <= pitch && pitch <= 360;
            co_await NextCycle();
        }
        for (;;) {
            pitch = Pitch(Acceleration());
            if (30 <= pitch && pitch <= 90) {
                IsDeviceBack = true;
                co_return;
            }
            co_await NextCycle();
        }
    }

    Routine CheckAnswer() {
        while (!isPassing) {
            if (!InEditor() && GetWorld().GetInput().TouchCount() == 0 && IsTouchEyes &&
                !isReseting)
                StartRoutine(&Stage117::ResetTouch);
            if (IsTouchEyes) {
                if (isRightAngle) {
                    isPassing = true;
                    EyeImage->SetActive(false);
                    StopRoutine(&Stage117::showTextAnimation);
                    KillTweens(m_showAlertText->GetObject());
                    m_showAlertText->SetAlpha(0);
                    StartRoutine(&Stage117::DetectDirectionBack);
                    co_return;
                }
                if (isTryHarder && !isTryHarderIng) RestartRoutine(&Stage117::showTextAnimation);
            }
            co_await NextCycle();
        }
    }

    Routine DetectDirectionBack() {
        while (isPassing) {
            if (IsDeviceBack) {
                AnswerRight();
                co_return;
            }
            co_await NextCycle();
        }
    }

    Routine showTextAnimation() {
        isTryHarderIng = true;
        co_await kit::ShowAlert(m_showAlertText);
        isTryHarderIng = false;
    }

    // One cycle a frame: the engine resumes a next-frame wait begun during input or an update
    // later in that same frame, so wait on until the frame has turned.
    Routine NextCycle() {
        const int64_t frame = GetWorld().FrameCount();
        do {
            co_await NextFrame();
        } while (GetWorld().FrameCount() == frame);
    }
};
WIMBLY_COMPONENT(Stage117);

}  // namespace wimbly
