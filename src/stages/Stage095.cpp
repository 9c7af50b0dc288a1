#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuAnimation.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "The lamps are all off. Which one was on a minute ago?" Three bulbs that look alike, and the
// answer buttons A, B and C. Looking tells nothing; feeling does: held for 1.5 s, the third bulb
// turns out still hot (a shaking heat frame), and from then on C is right. Until the heat has
// been found, every answer is wrong and brings up a hint for 4.5 s.
class Stage095 : public BaseStage {
public:
    WIMBLY_FIELD(float, moveY) = 40;
    WIMBLY_FIELD(Ref<Object>, FrameImage);
    WIMBLY_FIELD(Ref<Object>, LightBallOnImage1);
    WIMBLY_FIELD(Ref<Object>, LightBallOnImage2);
    WIMBLY_FIELD(Ref<Object>, LightBallOnImage3);
    WIMBLY_FIELD(Ref<Object>, ButtonGroup);
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Text>, m_showAlertText);
    float LightBallOnImagePosY = 0;
    bool isShowHot = false;

    void PrepareView() override {
        FrameImage->SetActive(false);
        LightBallOnImagePosY = LightBallOnImage1->LocalPosition().y;
        isShowHot = false;
        m_showAlertText->SetAlpha(0);
        ButtonGroup->SetActive(true);
        // The explanation stands in for the buttons, which stay on screen here.
        ExplainText->SetActive(!ButtonGroup->ActiveSelf());
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        FrameImage->SetActive(false);
        m_showAlertText->GetObject().SetActive(false);
        ExplainText->SetActive(!ButtonGroup->ActiveSelf());
    }

    WIMBLY_HANDLER(OnClickButtonA)(PointerEvent& eventData) { WrongButton(eventData); }
    WIMBLY_HANDLER(OnClickButtonB)(PointerEvent& eventData) { WrongButton(eventData); }
    WIMBLY_HANDLER(OnClickButtonC)(PointerEvent& eventData) {
        if (IsGameOver()) return;
        FrameImage->SetActive(false);
        if (isShowHot) {
            AnswerRight(eventData);
            return;
        }
        AnswerWrong(eventData);
        ShowWrongAction();
    }

    WIMBLY_HANDLER(OnClickDownLightBallOnImage1)(PointerEvent&) {
        MoveLightBallOnImagePos(*LightBallOnImage1, moveY);
    }
    WIMBLY_HANDLER(OnClickUpLightBallOnImage1)(PointerEvent&) {
        MoveLightBallOnImagePos(*LightBallOnImage1, 0);
    }
    WIMBLY_HANDLER(OnClickDownLightBallOnImage2)(PointerEvent&) {
        MoveLightBallOnImagePos(*LightBallOnImage2, moveY);
    }
    WIMBLY_HANDLER(OnClickUpLightBallOnImage2)(PointerEvent&) {
        MoveLightBallOnImagePos(*LightBallOnImage2, 0);
    }
    WIMBLY_HANDLER(OnClickDownLightBallOnImage3)(PointerEvent&) {
        MoveLightBallOnImagePos(*LightBallOnImage3, moveY);
        RestartRoutine(&Stage095::SetFrameImageVisable);
    }
    WIMBLY_HANDLER(OnClickUpLightBallOnImage3)(PointerEvent&) {
        MoveLightBallOnImagePos(*LightBallOnImage3, 0);
        StopRoutine(&Stage095::SetFrameImageVisable);
        FrameImage->SetActive(false);
    }

    void MoveLightBallOnImagePos(Object& obj, float offsetY) {
        KillTweens(obj);
        kit::MoveY(obj, LightBallOnImagePosY + offsetY, 0.1f);
    }

    void ShowWrongAction() { RestartRoutine(&Stage095::showTextAnimation); }

private:
    void WrongButton(PointerEvent& eventData) {
        if (IsGameOver()) return;
        FrameImage->SetActive(false);
        AnswerWrong(eventData);
        if (!isShowHot) ShowWrongAction();
    }

    Routine SetFrameImageVisable() {
        co_await Seconds(1.5f);
        isShowHot = true;
        FrameImage->SetActive(true);
        // The shake ends with the frame, should the stage be left while it runs.
        if (auto* shaker = Singleton<ZuAnimation>::Instance())
            shaker->Shake(FrameImage.Get(), 0.3f, 0.3f, false);
    }

    Routine showTextAnimation() { co_await kit::ShowAlert(m_showAlertText); }
};
WIMBLY_COMPONENT(Stage095);

}  // namespace wimbly
