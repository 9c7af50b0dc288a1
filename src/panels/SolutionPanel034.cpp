/*
 * Places the word for the current language, remembers that place, then loops through ring, drag
 * and zoom, with the remembered place as the point each pass returns to. Moves and scalings run
 * beside the routine, and the waits after them are as long or longer, so a change to a duration
 * needs the same change to its wait.
 */
#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/widgets/WordAnchor.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A circle is drawn round the word in the question, a hand carries the word onto the camera's
// screen, and the fingers spread: the word and the focus frame grow. Then all is put back.
class SolutionPanel034 : public PanelFamily {
public:
    SolutionPanel034() : PanelFamily("034") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handCloseImage);
    WIMBLY_FIELD(Ref<Image>, m_handOpenImage);
    WIMBLY_FIELD(Ref<Image>, m_lensImage);
    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    WIMBLY_FIELD(Ref<Text>, m_questionText);
    WIMBLY_FIELD(Ref<Text>, m_answerText);
    // Where the word stands in the question outside zh-TW, kept there by a word anchor.
    WIMBLY_FIELD(Ref<Object>, m_answerPlace);
    Vec3 m_originalAnswerTextPosition{0};

private:
    static void SetLocalX(Object& object, float x) {
        object.SetLocalPosition(Vec3(x, object.LocalPosition().y, 0));
    }

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& answer = m_answerText->GetObject();
        Object& circle = m_circleImage->GetObject();
        Object& lens = m_lensImage->GetObject();
        // The code only has to contain zh-TW. In other languages the word takes the anchor's
        // place, but only if there is an anchor and its Follow succeeds; otherwise it stays where
        // it stands.
        if (Localization::Current().CurrentCode().find("zh-TW") != std::string_view::npos) {
            SetLocalX(m_questionText->GetObject(), -69);
            SetLocalX(answer, 139);
            SetLocalX(circle, 140);
        } else if (auto* anchor = m_answerPlace->Get<WordAnchor>(); anchor && anchor->Follow()) {
            answer.SetLocalPosition(m_answerPlace->LocalPosition());
        }
        // Read after the language has moved the word and before any drag, since the end of each
        // pass puts the word back here.
        m_originalAnswerTextPosition = answer.LocalPosition();
        co_await FixedStep();
        m_solutionGroup->SetActive(true);
        for (;;) {
            // At 0.03 a frame an empty ring needs 34 steps (33 give 0.99), so the drawing time
            // follows the frame rate.
            while (m_circleImage->FillAmount() < 1) {
                m_circleImage->SetFillAmount(m_circleImage->FillAmount() + 0.03f);
                co_await NextFrame();
            }
            co_await Seconds(0.1f);
            hand.SetActive(true);
            const Vec3 word = answer.LocalPosition();
            // The hand stops 90 units below the word: for a word at y 50 it goes to y -40.
            kit::MoveLocal(hand, {word.x, word.y - 90}, 0.8f, Ease::OutSine);
            co_await Seconds(0.8f);
            circle.SetActive(false);
            kit::MoveLocal(hand, {73, -226}, 0.8f, Ease::OutSine);
            // Same length and easing as the hand's move, so word and hand set off and arrive
            // together.
            kit::MoveLocal(answer, {50.7f, -120}, 0.8f, Ease::OutSine);
            co_await Seconds(0.8f);
            m_handCloseImage->GetObject().SetActive(true);
            hand.SetActive(false);
            co_await Seconds(0.1f);
            m_handCloseImage->GetObject().SetActive(false);
            m_handOpenImage->GetObject().SetActive(true);
            kit::Scale(lens, 1, 0.3f);
            kit::Scale(answer, 1.3f, 0.3f);
            // Covers the 0.3 second growth and leaves the enlarged word in view for 2 seconds.
            co_await Seconds(2.3f);
            m_handOpenImage->GetObject().SetActive(false);
            hand.SetActive(false);
            hand.SetLocalPosition(Vec2(251.2f, -137));
            answer.SetLocalPosition(m_originalAnswerTextPosition);
            answer.SetScale(1);
            lens.SetScale(0.7f);
            circle.SetActive(true);
            // The fill has to go back to 0, or the next pass would skip the drawing loop and show
            // a full ring at once.
            m_circleImage->SetFillAmount(0);
            co_await Seconds(0.3f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel034);

}  // namespace wimbly
