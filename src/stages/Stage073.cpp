/*
 * Turns the change in distance between two fingers into a scale for the phone picture, frame by
 * frame, and answers right once that scale would fall to 0.5 or less. StartStage starts the
 * polling routine, which leaves its loop when m_isPass is set. The pointer handlers work beside it
 * and cannot pass the stage: one slides a word aside, the other shows an alert for a second.
 */
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"

namespace wimbly {

// A phone held by a thumb: "make it a micro phone". Pinching it small passes; spreading never
// makes it bigger, and sliding the word "phone" away is only a joke.
class Stage073 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_wordMicroText);
    WIMBLY_FIELD(Ref<Text>, m_wordPhoneText);
    WIMBLY_FIELD(Ref<Image>, m_phoneImage);
    WIMBLY_FIELD(Ref<Image>, m_thumbImage);
    WIMBLY_FIELD(Ref<Image>, m_alertFrameImage);
    bool m_isPass = false, m_isAnimation = false;
    float m_zoomIn_zoomInSpeed = 0.01f;
    float m_lastDeltaMagnitudeDiff = 0;
    Vec3 m_lastScale{0};
    Vec2 m_textPosition{0};

    void PrepareView() override {
        m_isAnimation = false;
        // With zero here, the first pinch frame that yields a positive target counts as growth: it
        // scales nothing and only records the baseline for the next.
        m_lastScale = Vec3(0);
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage073::DetectTouch);
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnTouchTextPointerDown)(PointerEvent& event) { m_textPosition = event.position; }

    WIMBLY_HANDLER(OnTouchTextDrag)(PointerEvent& event) {
        // Distance is taken from the press, so a finger that wanders by 50 or less moves nothing.
        if (glm::length(event.position - m_textPosition) <= 50) return;
        Object& word = m_wordPhoneText->GetObject();
        KillTweens(word);
        MoveLocal(word, Vec3(350, word.LocalPosition().y, word.LocalPosition().z), 0.1f)
            .SetEase(Ease::OutSine);
    }

    WIMBLY_HANDLER(OnAlertPointerDown)() {
        // Presses during the alert's second are dropped; ShowAlertMessage clears the flag when it
        // hides the frame.
        if (m_isAnimation) return;
        m_isAnimation = true;
        RestartRoutine(&Stage073::ShowAlertMessage);
    }

private:
    Routine DetectTouch() {
        Object& phone = m_phoneImage->GetObject();
        while (!m_isPass) {
            // The wait comes first so that each continue below still gives up a frame instead of
            // spinning.
            co_await EndOfFrame();
            const Input& input = GetWorld().GetInput();
            const GameMgr* game = GM::GameMgr();
            if ((game && game->IsPausing()) || input.TouchCount() != 2) continue;
            const Touch& a = input.GetTouch(0);
            const Touch& b = input.GetTouch(1);
            const float now = glm::length(a.position - b.position);
            // Each position less its latest movement gives the earlier separation, so no finger
            // positions are kept between frames.
            const float before =
                glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
            const float d = now - before;
            // A change below the last one is only recorded: after -4, a frame of -10 is skipped,
            // and a second -10 goes on.
            if (d < m_lastDeltaMagnitudeDiff) {
                m_lastDeltaMagnitudeDiff = d;
                continue;
            }
            // Fingers closing by 10 give d = -10: scale 1 leads to a target of 0.9, and 0.55 leads
            // to 0.45, which passes if the last target was no smaller.
            const Vec3 target = phone.Scale() + Vec3(d) * m_zoomIn_zoomInSpeed;
            if (target.x > m_lastScale.x) {
                KillTweens(phone);
            } else if (target.x > 0.5f) {
                ScaleTo(phone, target, 0.01f);
            } else {
                m_isPass = true;
                ScaleTo(phone, 0.2f, 0.1f).SetEase(Ease::OutSine);
                co_await Seconds(0.1f);
                AnswerRight();
            }
            // A phone grown past its holder is drawn over the thumb.
            if (phone.Scale().x > 1.2f) {
                phone.SetSiblingIndex(4);
            } else {
                phone.SetSiblingIndex(3);
                m_thumbImage->GetObject().SetSiblingIndex(4);
            }
            m_lastScale = target;
            m_lastDeltaMagnitudeDiff = d;
        }
    }

    Routine ShowAlertMessage() {
        Object& frame = m_alertFrameImage->GetObject();
        frame.SetActive(true);
        co_await Seconds(1);
        frame.SetActive(false);
        m_isAnimation = false;
    }
};
WIMBLY_COMPONENT(Stage073);

}  // namespace wimbly
