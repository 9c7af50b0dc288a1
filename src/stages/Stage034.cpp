#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/widgets/WordAnchor.h"
#include "framework/ZuAudioMgr.h"
#include "game/Audios.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle:
//   question  "Take a close-up of the cheese!"
//   tempting  wait for the camera's self-timer, or tap the camera: neither takes a picture.
//   trick     there is no cheese on screen but the word in the question: drag it onto the
//             camera's screen, then zoom in on it with two fingers.
//   clue      "Where on this screen is there any cheese at all?"
//   solution  "Drag the word "cheese" onto the camera's screen, then spread two fingers on it to
//             zoom in until the camera flashes."
//
// The zoom follows the spread frame by frame while exactly two fingers are down, and only in
// frames where they part at least as fast as in the last two-finger frame; at twice its size the
// word is in close-up and the camera flashes.
class Stage034 : public BaseStage {
public:
    float m_zoomIn_zoomInSpeed = 0.03f;

    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_answerText);
    WIMBLY_FIELD(Ref<Text>, m_countdownText);
    WIMBLY_FIELD(Ref<Object>, m_countDownGroup);
    // The self-timer's ring, drawn by its fill.
    WIMBLY_FIELD(Ref<Image>, m_countDownImage);
    WIMBLY_FIELD(Ref<Image>, m_flashLightImage);
    WIMBLY_FIELD(Ref<Image>, m_cameraImage);
    WIMBLY_FIELD(Ref<Image>, m_cameraLensImage);
    WIMBLY_FIELD(Ref<Object>, m_cameraFramePanel);
    // Where the word stands in the question, kept there by a word anchor: the answer word starts
    // on it in every language but zh-TW, whose place is fixed.
    WIMBLY_FIELD(Ref<Object>, m_answerPlace);

    bool m_isInThePanel = false;
    bool m_levelPass = false;
    float m_lastDeltaMagnitudeDiff = 0;
    Vec3 m_lastScale{0};

    void PrepareView() override {
        m_isInThePanel = false;
        m_levelPass = false;
        m_lastScale = Vec3(0);
        m_cameraLensImage->GetObject().SetScale(0.7f);
        m_flashLightImage->GetObject().SetActive(false);
        Object& answer = m_answerText->GetObject();
        if (Localization::Current().CurrentCode().find("zh-TW") != std::string_view::npos) {
            answer.SetLocalPosition(Vec3(40, 809, 0));
        } else if (auto* anchor = m_answerPlace->Get<WordAnchor>(); anchor && anchor->Follow()) {
            answer.SetLocalPosition(m_answerPlace->LocalPosition());
        }
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage034::CountDownAnimation);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText, 0.3f, Ease::OutSine); }

    WIMBLY_HANDLER(OnDragWord)(PointerEvent& event) {
        if (m_isInThePanel) return;
        StopRoutine(&Stage034::CountDownAnimation);
        StopCountDown();
        Object* word = event.dragged.Get();
        if (!word) return;
        kit::FollowPointer(*word, event);
        if (IsWordIncameraFrame(*m_cameraFramePanel, Vec3(word->AnchoredPosition(), 0))) {
            m_isInThePanel = true;
            kit::MoveLocal(m_answerText->GetObject(), {150, -70}, 0.1f, Ease::OutSine);
            RestartRoutine(&Stage034::DetectTouch);
        }
    }

    bool IsWordIncameraFrame(const Object& panel, Vec3 pos) const {
        return kit::HalfOpenContains(panel, Vec2(pos));
    }

private:
    void StopCountDown() {
        m_countDownGroup->SetActive(false);
        m_countdownText->GetObject().SetActive(false);
        m_cameraImage->SetColor(palette::white);
    }

    // The self-timer: the ring drains, "2" shows while it fills, "1" while it drains again, and
    // then it is gone. It takes no picture.
    Routine CountDownAnimation() {
        int count = 2;
        co_await DrainRing();
        for (;;) {
            m_countdownText->SetText(std::to_string(count));
            if (count == 0) {
                StopCountDown();
                co_return;
            }
            const bool even = count % 2 == 0;
            --count;
            if (even) {
                co_await FillRing();
            } else {
                co_await DrainRing();
            }
        }
    }

    Routine DrainRing() {
        Image& ring = *m_countDownImage;
        while (ring.FillAmount() > 0) {
            ring.SetFillClockwise(false);
            ring.SetFillAmount(ring.FillAmount() - 0.02f);
            co_await EndOfFrame();
        }
        co_await Seconds(0.01f);
    }

    Routine FillRing() {
        Image& ring = *m_countDownImage;
        while (ring.FillAmount() < 1) {
            ring.SetFillClockwise(true);
            ring.SetFillAmount(ring.FillAmount() + 0.02f);
            co_await EndOfFrame();
        }
        co_await Seconds(0.01f);
    }

    // Watches the fingers once the word is in the frame. Not paused, and no other guard: it ends
    // with the pass.
    Routine DetectTouch() {
        if (InEditor()) {
            co_await Seconds(0.5f);
            PassStep();
            co_return;
        }
        Object& word = m_answerText->GetObject();
        Object& lens = m_cameraLensImage->GetObject();
        while (!m_levelPass) {
            const Input& input = GetWorld().GetInput();
            if (input.TouchCount() == 2) {
                const Touch& a = input.GetTouch(0);
                const Touch& b = input.GetTouch(1);
                const float d =
                    glm::length(a.position - b.position) -
                    glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
                // Only a spread that does not slow grows the word: a frame in which the
                // fingers part more slowly than in the last one leaves it as it is.
                if (d >= m_lastDeltaMagnitudeDiff) {
                    const Vec3 target = word.Scale() + Vec3(d * m_zoomIn_zoomInSpeed);
                    const Vec3 lensTarget = lens.Scale() + Vec3(d * 0.01f);
                    if (target.x <= m_lastScale.x) {
                        KillTweens(word);
                    } else if (target.x >= 2) {
                        PassStep();
                    } else {
                        ScaleTo(word, target, 0.01f);
                        ScaleTo(lens, lensTarget, 0.01f);
                    }
                    m_lastScale = target;
                }
                m_lastDeltaMagnitudeDiff = d;
            }
            co_await EndOfFrame();
        }
    }

    void PassStep() {
        m_levelPass = true;
        m_answerText->GetObject().SetScale(2);
        m_cameraLensImage->GetObject().SetScale(1);
        RestartRoutine(&Stage034::DelayPassAnimation);
    }

    Routine DelayPassAnimation() {
        GameMgr* game = GM::GameMgr();
        auto* audio = Singleton<ZuAudioMgr>::Instance();
        if (game && game->Audios && audio) audio->PlaySfx(game->Audios->BtnClickSFX);
        m_flashLightImage->GetObject().SetActive(true);
        co_await Seconds(0.1f);
        m_flashLightImage->GetObject().SetActive(false);
        co_await Seconds(0.5f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage034);

}  // namespace wimbly
