#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Tap the red apple!" A torch hangs on its cord right in front of the shelf, glaring, and the
// apple behind it is the red one; the green and yellow apples and the tomato on the table tempt.
// While the torch glares, every tap is a guess and wrong ("Too bright to tell!"). The torch always
// hangs toward the floor: hold the phone upside down once and it swings away, and from then on a
// tap on the red apple passes; the others are still wrong.
// Clue: the torch hangs wherever down is. Solution: upside down, then tap the red apple.
class Stage069 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Image>, m_showAlertImage);
    WIMBLY_FIELD(Ref<Image>, m_lightLongImage);
    WIMBLY_FIELD(Ref<Image>, m_lightMiddleImage);
    WIMBLY_FIELD(Ref<Image>, m_lightShortImage);
    WIMBLY_FIELD(Ref<Object>, m_flashLightGroup);
    bool m_isUpsideDown = false;
    // A move of the torch was issued less than 0.1 s ago.
    bool m_isAnimation = false;
    bool m_isPassGame = false;

    void PrepareView() override { m_isUpsideDown = m_isAnimation = m_isPassGame = false; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage069::DetectDirection);
        RestartRoutine(&Stage069::TurnOnLightAnimation);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnPointerDown)(PointerEvent& event) {
        if (m_isPassGame) return;
        Object* tapped = event.pressHit.Get();
        if (!tapped) return;
        if (!m_isUpsideDown) {
            RestartRoutine(&Stage069::showTextAnimation, tapped->LocalPosition());
            AnswerWrong();
        } else if (tapped->Name().find("Red") != std::string::npos) {
            m_isPassGame = true;
            StopRoutine(&Stage069::DetectDirection);
            AnswerRight();
        } else {
            AnswerWrong();
        }
    }

private:
    Routine TurnOnLightAnimation() {
        co_await Seconds(0.5f);
        m_lightLongImage->GetObject().SetActive(true);
        co_await Seconds(0.5f);
        m_lightShortImage->GetObject().SetActive(true);
        co_await Seconds(0.5f);
        m_lightMiddleImage->GetObject().SetActive(true);
    }

    // The torch follows the posture, one move at most every 0.1 s: far off upside down (which
    // is remembered for good), back in front of the shelf otherwise.
    Routine DetectDirection() {
        if (!KeepPolling()) co_return;
        for (;;) {
            if (!IsPausing()) {
                float target = -100;
                if (Acceleration().y >= 0.3f) {
                    target = -1200;
                    m_isUpsideDown = true;
                }
                if (!m_isAnimation) {
                    m_isAnimation = true;
                    StartRoutine(&Stage069::FlashLightAnimation);
                    Object& torch = *m_flashLightGroup;
                    KillTweens(torch);
                    const Vec3 at = torch.LocalPosition();
                    kit::MoveLocal(torch, Vec2(at.x, target), 0.1f, Ease::InOutSine);
                }
            }
            co_await EndOfFrame();
        }
    }

    Routine FlashLightAnimation() {
        co_await Seconds(0.1f);
        m_isAnimation = false;
    }

    // The alert under the tapped object: in at once, kept 2 s, out.
    Routine showTextAnimation(Vec3 pos) {
        Object& alert = m_showAlertImage->GetObject();
        Object* words = alert.Child(0);
        KillTweens(alert);
        if (words) KillTweens(*words);
        m_showAlertImage->SetAlpha(0);
        if (Text* text = words ? words->Get<Text>() : nullptr) text->SetAlpha(0);
        const Vec3 at = alert.LocalPosition();
        alert.SetLocalPosition(Vec3(pos.x, at.y, 0));
        kit::Fade(alert, 1, 0.3f, Ease::InSine);
        if (words) kit::Fade(*words, 1, 0.3f, Ease::InSine);
        co_await Seconds(2);
        kit::Fade(alert, 0, 0.1f, Ease::InSine);
        if (words) kit::Fade(*words, 0, 0.1f, Ease::InSine);
    }
};
WIMBLY_COMPONENT(Stage069);

}  // namespace wimbly
