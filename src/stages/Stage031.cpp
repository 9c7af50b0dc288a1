/*
 * Drops the apples once enough strong shaking has added up, and judges a number the player sets by
 * hand. StartStage starts a routine that sums the shake time frame by frame and ends by calling
 * DropApples, which leads on to the explanation text. The OK handler reads the same shake time to
 * tell a miscount from an answer given before any shake. PrepareView has to run first, since the
 * drop moves the apples to the places it stored.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAudioMgr.h"
#include "game/Audios.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageData.h"

namespace wimbly {

// "How many apples are on the tree?" None shows until the phone is shaken: then seven drop out
// of the leaves. Count them with + and -, then OK.
class Stage031 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_hideAppleImageGroup);
    WIMBLY_FIELD(Ref<Object>, m_treeImageGroup);
    WIMBLY_FIELD(Ref<Text>, m_numberText);
    WIMBLY_FIELD(Ref<Text>, m_showAlertText);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_readingText);
    std::vector<Vec2> m_initPos;
    Vec3 m_lastAcceleration{0};
    bool m_isInit = false;
    bool m_answerRightOrNot = false;
    // Seconds of strong shaking so far, not a number of shakes.
    float m_shakeCount = 0;
    int m_numberCount = 0;

    // Strong shaking, in g, and how long of it drops the apples.
    static constexpr float kShakeG = 1.5f;
    static constexpr float kShakeSeconds = 0.5f;

    void PrepareView() override {
        m_answerRightOrNot = false;
        m_numberCount = 0;
        m_numberText->SetText("0");
        m_readingText->SetText("");
        m_lastAcceleration = GetObject().GetWorld().GetInput().Acceleration();
        // The apples' own places are read once, before the loop below moves them to zero. Read
        // again on a later reset, they could come out as zeros and the drop would go nowhere.
        if (!m_isInit) {
            m_isInit = true;
            m_initPos.clear();
            for (const auto& apple : m_hideAppleImageGroup->Children()) {
                m_initPos.push_back(apple->AnchoredPosition());
                apple->SetActive(false);
            }
        }
        for (const auto& apple : m_hideAppleImageGroup->Children()) {
            apple->SetAnchoredPosition(Vec2(0));
            apple->SetScale(1);
        }
        m_shakeCount = 0;
        m_showAlertText->SetAlpha(0);
        m_explainText->SetAlpha(0);
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage031::DetectShake);
    }

    WIMBLY_HANDLER(OnPlusButton)() {
        ++m_numberCount;
        m_numberText->SetText(std::to_string(m_numberCount));
    }
    WIMBLY_HANDLER(OnMinusButton)() {
        if (m_numberCount != 0) --m_numberCount;
        m_numberText->SetText(std::to_string(m_numberCount));
    }
    WIMBLY_HANDLER(OnOKButton)() {
        const int number = std::atoi(m_numberText->GetText().c_str());
        // A single strong frame is enough here, well short of the half second that drops the
        // apples. On a stage solved before, 7 is accepted without a shake.
        if (m_shakeCount != 0 || SolvedBefore()) {
            if (number == 7) return AnswerRight();
            Do_vibration();
            AnswerWrong();
            return;
        }
        // Counting before any shake: the tree looks bare, so say what is missing.
        Do_vibration();
        AnswerWrong();
        RestartRoutine(&Stage031::ShowTextAnimation);
    }

private:
    static bool SolvedBefore() {
        const GameDb::Stage* record = StageData::Get();
        return record && record->isSolved;
    }

    Routine DetectShake() {
        if (!m_view || !m_view->ActiveSelf() || IsGameOver()) co_return;
        World& world = GetObject().GetWorld();
        for (;;) {
            const Vec3 reading = world.GetInput().Acceleration();
            // Calm frames do not reset the sum, so separate shakes add up. A phone at rest reads
            // about 1 g, below the limit; at 60 frames a second it takes some 30 strong frames.
            if (glm::length(reading) > kShakeG) m_shakeCount += world.DeltaTime();
            if (reading.y < 0 && reading.z <= -0.5f)
                m_readingText->SetText("");
            else
                m_readingText->SetText(
                    fmt::format("x:{},y:{},z:{}", reading.x, reading.y, reading.z));
            // On a stage solved before this holds on the first pass, so the apples fall without a
            // shake.
            if ((m_shakeCount > kShakeSeconds && !m_answerRightOrNot) || SolvedBefore()) {
                DropApples();
                co_return;
            }
            co_await EndOfFrame();
        }
    }

    void DropApples() {
        m_answerRightOrNot = true;
        StopRoutine(&Stage031::DetectShake);
        StartRoutine(&Stage031::ShowExplainText);
        size_t i = 0;
        for (const auto& apple : m_hideAppleImageGroup->Children()) {
            apple->SetActive(true);
            if (i < m_initPos.size()) MoveAnchored(*apple, m_initPos[i], 0.2f);
            ++i;
        }
        for (const auto& part : m_treeImageGroup->Children()) MoveAnchoredY(*part, -357, 0.2f);
        GameMgr* game = GM::GameMgr();
        auto* audio = Singleton<ZuAudioMgr>::Instance();
        if (game && game->Audios && audio) audio->PlaySfx(game->Audios->BtnClickSFX);
    }

    Routine ShowExplainText() {
        // The 0.2 s drop is over before the text starts to fade in.
        co_await Seconds(0.5f);
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    Routine ShowTextAnimation() {
        Object& alert = m_showAlertText->GetObject();
        // Another OK can restart this routine while an earlier fade still runs, and the two would
        // pull the alpha against each other.
        KillTweens(alert);
        m_showAlertText->SetAlpha(0);
        FadeTo(alert, 1, 0.5f).SetEase(Ease::InSine);
        // Counted from the start of the fade-in, so the text stands at full strength for about 4
        // s.
        co_await Seconds(4.5f);
        FadeTo(alert, 0, 0.1f).SetEase(Ease::InSine);
    }
};
WIMBLY_COMPONENT(Stage031);

}  // namespace wimbly
