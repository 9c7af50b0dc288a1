#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// A magic show: "Make the elephant disappear!"
// - Tempting: pull the curtain across the elephant, or push the elephant (or the unicycle) off
//   the stage. Every picture slides, but letting go of one is wrong and it glides back.
// - Trick: no magician does the trick in front of the audience. Turn the phone face down, so
//   that nobody sees the stage, and back up again: the elephant is gone.
// - Clue: a magician never lets anyone watch the trick.
// - Solution: turn the phone face down, then back over.
class Stage015 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, UnicycleImage);
    WIMBLY_FIELD(Ref<Object>, ElephantSImage);
    WIMBLY_FIELD(Ref<Object>, CurtainImage);
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    bool isPass = false;
    kit::StartPosition unicycleImagePos, elephantImagePos, curtainImagePos;

    void PrepareView() override {
        isPass = false;
        unicycleImagePos.Prepare(*UnicycleImage);
        elephantImagePos.Prepare(*ElephantSImage);
        curtainImagePos.Prepare(*CurtainImage);
        ExplainText->SetActive(false);
        KillTweens(*ElephantSImage);
        ElephantSImage->SetScale(Vec3(1));
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage015::DetectDirection);
    }

    void EndStage() override {
        BaseStage::EndStage();
        StopRoutine(&Stage015::DetectDirection);
        StopRoutine(&Stage015::WaitToPass);
        KillTweens(*ElephantSImage);
        KillTweens(*UnicycleImage);
        KillTweens(*CurtainImage);
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    // A picture takes the press, so that its release comes back to it; the press itself does
    // nothing (a tap bounce would be cut short by the release, which cancels the tweens).
    WIMBLY_HANDLER(OnPointerDownPicture)() {}
    WIMBLY_HANDLER(OnDragUnicycleImage)(PointerEvent& event) { Slide(*UnicycleImage, event); }
    WIMBLY_HANDLER(OnPointerUpUnicycleImage)(PointerEvent&) {
        LetGo(*UnicycleImage, unicycleImagePos);
    }
    WIMBLY_HANDLER(OnDragElephantSImage)(PointerEvent& event) { Slide(*ElephantSImage, event); }
    WIMBLY_HANDLER(OnPointerUpElephantSImage)(PointerEvent&) {
        LetGo(*ElephantSImage, elephantImagePos);
    }
    WIMBLY_HANDLER(OnDragCurtainImage)(PointerEvent& event) { Slide(*CurtainImage, event); }
    WIMBLY_HANDLER(OnPointerUpCurtainImage)(PointerEvent&) {
        LetGo(*CurtainImage, curtainImagePos);
    }

private:
    void Slide(Object& picture, const PointerEvent& event) {
        if (!isPass) kit::CanvasDrag(picture, event, {.axes = kit::Axes::X});
    }

    // Any release before the trick is wrong, a tap included, and the picture glides home.
    void LetGo(Object& picture, const kit::StartPosition& home) {
        if (isPass) return;
        AnswerWrong();
        KillTweens(picture);
        home.TweenBack(picture);
    }

    // Watches for the face-down phone whatever else goes on, pausing screens included; only the
    // view being hidden ends it.
    Routine DetectDirection() {
        return Poll(
            [this] {
                if (InEditor() || Acceleration().z < 0.75f) return;
                isPass = true;
                StopRoutine(&Stage015::DetectDirection);
                StartRoutine(&Stage015::WaitToPass);
            },
            PollGuard::ViewGuarded);
    }

    // The elephant goes once the phone is back up: the reading is tested before the first wait,
    // so a reading of exactly 0.75 counts as back at once.
    Routine WaitToPass() {
        PlayClick();
        while (m_view->ActiveSelf() && !InEditor() && Acceleration().z > 0.75f)
            co_await NextFrame();
        co_await Seconds(2.5f);
        kit::Scale(*ElephantSImage, Vec3(1.4f, 0, 0), 0.3f);
        co_await Seconds(1);
        if (m_view->ActiveSelf()) AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage015);

}  // namespace wimbly
