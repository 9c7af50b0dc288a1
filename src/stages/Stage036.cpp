/*
 * Turns the phone's tilt into the direction and speed of two tear streams, until enough tilt plays
 * the ending. Update sets the flip and the speed, and one routine per stream reads that speed to
 * slide its picture. Once isStagePass is set, Update stops steering and taps do nothing, though
 * the streams slide on while PassAnimation empties them and then reports the right answer.
 */
#include <cmath>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"

namespace wimbly {

// The crying stone head: tapping it only gets a wrong mark; turning the phone upside down makes
// the tears run back up into its eyes.
class Stage036 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Image>, TearImage1);
    WIMBLY_FIELD(Ref<Image>, TearImage2);
    bool isStagePass = false;
    bool isGameStart = false;
    float speed = 0.02f;
    Vec2 TearRT1{0}, TearRT2{0};

    void PrepareView() override {
        TearRT1 = TearImage1->GetObject().Size();
        TearRT2 = TearImage2->GetObject().Size();
    }

    void StartStage() override {
        BaseStage::StartStage();
        isGameStart = true;
        StartRoutine(&Stage036::TearAnimation, TearImage1);
        StartRoutine(&Stage036::TearAnimation, TearImage2);
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    WIMBLY_HANDLER(OnPointerDownMoaiImage)(PointerEvent& event) {
        if (isStagePass) return;
        Do_vibration();
        AnswerWrong(event);
    }

    // Shuts off more than taps: Update stops as well, so turning the phone no longer passes the
    // stage.
    WIMBLY_HANDLER(DisableTouchEvents)() { isStagePass = true; }

    void PassStage() { StartRoutine(&Stage036::PassAnimation); }

    void Update() override {
        if (!isGameStart || IsGameOver() || isStagePass || Pausing()) return;
        const float y = GetWorld().GetInput().Acceleration().y;
        // From -0.1 to 0.3 the last direction stays, so a hand wavering there does not flip the
        // tears back and forth.
        if (y > 0.3f)
            SetTearScale(Vec3(1, -1, 1));
        else if (y < -0.1f)
            SetTearScale(Vec3(1, 1, 1));
        if (y > 0.6f) {
            // Set before the ending starts, or the next frame could start a second one.
            isStagePass = true;
            PassStage();
        } else if (y >= -0.3f && y <= 0.1f) {
            speed = 0.02f;
        } else {
            // y = -1 gives -0.05 and y = 0.5 gives 0.025. TearAnimation drops the sign, as the
            // flip alone sets the direction.
            speed = y * 0.05f;
        }
    }

private:
    static bool Pausing() {
        const GameMgr* manager = GM::GameMgr();
        return manager && manager->IsPausing();
    }

    void SetTearScale(Vec3 scale) {
        TearImage1->GetObject().SetScale(scale);
        TearImage2->GetObject().SetScale(scale);
    }

    // The stream's picture repeats down its height, and half of it is shown: sliding that half
    // over the other keeps the parts drawn inside the picture, which every renderer can do.
    Routine TearAnimation(Ref<Image> image) {
        float offset = 0;
        for (;;) {
            // Waiting first means that the continue below still gives up a frame during a pause
            // instead of spinning.
            co_await NextFrame();
            if (!image) co_return;
            if (Pausing()) continue;
            offset += std::fabs(speed);
            if (offset > 2) offset = 0;
            // An offset of 1.2 shows heights 0.3 to 0.8; 2 is the limit because the window then
            // ends at 1.
            image->SetUv({{0, offset * 0.25f}, {1, offset * 0.25f + 0.5f}});
        }
    }

    Routine PassAnimation() {
        SetTearScale(Vec3(1, -1, 1));
        co_await Seconds(0.3f);
        co_await PassAnimation2();
        AnswerRight();
    }

    Routine PassAnimation2() {
        float fill = 0.97f;
        TearImage1->SetFillAmount(fill);
        TearImage2->SetFillAmount(fill);
        // Takes 33 frames from 0.97, the last step landing just below zero.
        while (fill > 0) {
            co_await NextFrame();
            fill -= 0.03f;
            TearImage1->SetFillAmount(fill);
            TearImage2->SetFillAmount(fill);
        }
        co_await Seconds(0.3f);
    }
};
WIMBLY_COMPONENT(Stage036);

}  // namespace wimbly
