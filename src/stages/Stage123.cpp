#include <glm/geometric.hpp>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// Six swipes in fifteen seconds. Each round shows an arrow, green to the right or red to the
// left, and says whether to swipe with it or against it. A swipe the wrong way, a finger that
// drifts up or down, or the clock running out is wrong, and Retry starts again from round one
// with the full time; the sixth right swipe passes.
class Stage123 : public BaseStage {
public:
    enum class AccordingArrowFaceTo {
        None = 0,
        AccordingTheArrowAndArrowFaceRight = 1,    // swipe right
        AccordingTheArrowAndArrowFaceLeft = 2,     // swipe left
        NoAccordingTheArrowAndArrowFaceRight = 3,  // swipe left
        NoAccordingTheArrowAndArrowFaceLeft = 4,   // swipe right
    };

    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Text>, m_questionText);
    WIMBLY_FIELD(Ref<Text>, m_questionInitialWordText);
    WIMBLY_FIELD(Ref<Text>, m_timeText01);
    WIMBLY_FIELD(Ref<Text>, m_timeText02);
    WIMBLY_FIELD(Ref<Button>, m_retryButton);
    WIMBLY_FIELD(Ref<Object>, m_timeGroup);
    Vec2 m_screenPos{0};
    Vec3 m_firstTouchPosition{0}, m_lastTouchPosition{0};
    bool m_isWrong = false;
    bool m_isAnimation = false;
    bool m_isPass = false;
    float m_overDistance = 100;
    float m_maxLeftTime = 15;
    float m_timeLeft = 0;
    int m_currentRound = 0;
    AccordingArrowFaceTo m_currentAccordingTo = AccordingArrowFaceTo::None;

    void PrepareView() override {
        m_screenPos = Vec2(0);
        m_isWrong = m_isAnimation = m_isPass = false;
        m_overDistance = 100;
        ResetValue();
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage123::NextRound);
        StartRoutine(&Stage123::DetectTouchPosition);
    }

    void ResetValue() {
        m_timeLeft = m_maxLeftTime;
        m_currentRound = 0;
        m_currentAccordingTo = AccordingArrowFaceTo::None;
        // A retry pressed while its button still grows must not let it grow back.
        KillTweens(m_retryButton->GetObject());
        for (Object* shrunk :
             {m_timeGroup.Get(), &m_arrowImage->GetObject(),
              &m_questionInitialWordText->GetObject(), &m_retryButton->GetObject()})
            shrunk->SetScale(Vec3(0));
        m_arrowImage->GetObject().SetRotation(0);
        m_questionText->SetText("");
        m_questionText->GetObject().SetActive(false);
        m_timeText01->SetText(fmt::format("{}", int(m_timeLeft)));
        m_timeText02->SetText("0");
    }

    WIMBLY_HANDLER(OnRetryButtonPointerDown)() {
        m_isWrong = false;
        ResetValue();
        StartRoutine(&Stage123::NextRound);
    }

    void ShowAnswerWrong() {
        m_isWrong = true;
        StopRoutine(&Stage123::TimeCountDown);
        AnswerWrong([this] {
            for (Object* shrunk : {m_timeGroup.Get(), &m_arrowImage->GetObject(),
                                   &m_questionInitialWordText->GetObject()})
                shrunk->SetScale(Vec3(0));
            m_questionText->GetObject().SetActive(false);
            kit::Scale(m_retryButton->GetObject(), 1, 0.3f, Ease::InOutSine);
        });
    }

    // The hundredths of the clock: the milliseconds of what is left, in two digits. Above 99 ms
    // these are the first two of the three digits; below, "05" for 50 ms and "00" under 10 ms.
    static std::string Hundredths(float timeLeft) {
        const int milliseconds = int((timeLeft - std::floor(timeLeft)) * 1000);
        return fmt::format("{:02}", milliseconds / 10);
    }

    // The direction a round wants: true for a swipe to the right.
    static bool WantsRight(AccordingArrowFaceTo rule) {
        return rule == AccordingArrowFaceTo::AccordingTheArrowAndArrowFaceRight ||
               rule == AccordingArrowFaceTo::NoAccordingTheArrowAndArrowFaceLeft;
    }

    // A mouse variant of the swipe reading, which nothing calls.
    void DeskopInput() {
        Input& input = GetWorld().GetInput();
        if (input.TouchCount() > 0 && glm::length(input.GetTouch(0).deltaPosition) > 0 &&
            !m_isWrong)
            StartRoutine(&Stage123::NextRound);
    }

private:
    Routine NextRound() {
        m_isWrong = false;
        m_isAnimation = true;
        StopRoutine(&Stage123::TimeCountDown);
        Object& word = m_questionInitialWordText->GetObject();
        Object& arrow = m_arrowImage->GetObject();
        Object& question = m_questionText->GetObject();
        word.SetScale(Vec3(0));
        arrow.SetScale(Vec3(0));
        question.SetActive(false);
        if (m_currentRound >= 6) {
            AnswerRight();
            StopRoutine(&Stage123::NextRound);
            co_return;
        }
        m_currentAccordingTo = ChooseRule();
        const bool against =
            m_currentAccordingTo == AccordingArrowFaceTo::NoAccordingTheArrowAndArrowFaceRight ||
            m_currentAccordingTo == AccordingArrowFaceTo::NoAccordingTheArrowAndArrowFaceLeft;
        const bool facesLeft =
            m_currentAccordingTo == AccordingArrowFaceTo::AccordingTheArrowAndArrowFaceLeft ||
            m_currentAccordingTo == AccordingArrowFaceTo::NoAccordingTheArrowAndArrowFaceLeft;
        question.SetLocalPosition(Vec3(108, 700, 0));
        m_questionText->SetTerm(against ? "Stage123_QuestionText2" : "Stage123_QuestionText1");
        word.SetLocalPosition(Vec3(against ? -508 : -387, 700, 0));
        if (auto colour = ZuGameUtil::HexToColor(facesLeft ? "D34040" : "4EC43D"))
            m_arrowImage->SetColor(*colour);
        arrow.SetRotation(facesLeft ? 180 : 0);

        co_await Seconds(0.1f);
        question.SetActive(true);
        kit::Scale(word, 1.1f, 0.1f, Ease::OutBounce);
        co_await Seconds(0.1f);
        kit::Scale(arrow, 1, 0.1f, Ease::OutBounce);
        co_await Seconds(0.1f);
        kit::Scale(word, 1, 0.1f, Ease::OutBounce);
        m_isAnimation = false;
        if (m_currentRound == 0) {
            StartRoutine(&Stage123::TimerGroupShowAnimation);
            co_await Seconds(0.1f);
        }
        StartRoutine(&Stage123::TimeCountDown);
        ++m_currentRound;
    }

    // Round one always wants a swipe with a right-facing arrow; later ones draw their rule.
    AccordingArrowFaceTo ChooseRule() {
        if (m_currentRound == 0) return AccordingArrowFaceTo::AccordingTheArrowAndArrowFaceRight;
        const float r = GetWorld().RandomRange(0.0f, 1000.0f);
        if (r >= 750) return AccordingArrowFaceTo::AccordingTheArrowAndArrowFaceRight;
        if (r >= 500) return AccordingArrowFaceTo::AccordingTheArrowAndArrowFaceLeft;
        if (r >= 250) return AccordingArrowFaceTo::NoAccordingTheArrowAndArrowFaceRight;
        return AccordingArrowFaceTo::NoAccordingTheArrowAndArrowFaceLeft;
    }

    // While a round is presented no touch is read, so a swipe begun then is measured from the
    // start of the one before.
    Routine DetectTouchPosition() {
        return Poll(
            [this] {
                if (!m_isAnimation) MobileInput();
            },
            PollGuard::Unguarded);
    }

    void MobileInput() {
        Input& input = GetWorld().GetInput();
        if (input.TouchCount() != 1 || m_isWrong) return;
        const Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case Touch::Phase::Began: m_screenPos = touch.position; break;
            case Touch::Phase::Moved:
                if (touch.position.y > m_screenPos.y * 1.3f ||
                    touch.position.y < m_screenPos.y * 0.7f)
                    ShowAnswerWrong();
                break;
            case Touch::Phase::Ended: {
                const Vec2 offset = touch.position - m_screenPos;
                if (glm::length(offset) < m_overDistance ||
                    std::abs(offset.x) <= std::abs(offset.y) ||
                    m_currentAccordingTo == AccordingArrowFaceTo::None)
                    break;
                if ((offset.x >= 0) == WantsRight(m_currentAccordingTo))
                    StartRoutine(&Stage123::NextRound);
                else
                    ShowAnswerWrong();
                break;
            }
            default: break;
        }
    }

    Routine TimeCountDown() {
        return Poll(
            [this] {
                m_timeLeft -= GetWorld().DeltaTime();
                if (m_timeLeft <= 0) {
                    m_timeText01->SetText("0");
                    m_timeText02->SetText("0");
                    StopRoutine(&Stage123::TimeCountDown);
                    ShowAnswerWrong();
                    return;
                }
                m_timeText01->SetText(fmt::format("{}", int(m_timeLeft)));
                m_timeText02->SetText(Hundredths(m_timeLeft));
            },
            PollGuard::Unguarded, true);
    }

    Routine TimerGroupShowAnimation() {
        m_timeLeft = m_maxLeftTime;
        m_timeText01->SetText(fmt::format("{}", int(m_timeLeft)));
        m_timeText02->SetText("0");
        m_timeGroup->SetScale(Vec3(0));
        kit::Scale(*m_timeGroup, 1, 0.2f, Ease::OutBounce);
        co_await NextFrame();
    }
};
WIMBLY_COMPONENT(Stage123);

}  // namespace wimbly
