/*
 * Runs a stage whose answer is a tap on a frame laid over the question rather than on one of the
 * round buttons. PrepareView picks the frame for the current language and shows it. The tap
 * handler and the explanation both reach that frame through FrameImage, so the choice must be made
 * before either runs. A press on a round button counts as wrong and swaps its picture until the
 * release.
 */
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

namespace {
const Color kFrameYellow(1, 0.92f, 0.016f, 1);
}

// You overtake the runner in 2nd place: what place are you in? The round buttons offer every
// place but the right one, which is the word "2nd" in the question itself, under a hidden frame.
// The English and Chinese layouts have frames of their own; any other language keeps the
// template's frame, laid over its own wording.
class Stage083 : public BaseStage {
public:
    Ref<Object> FrameENImage, FrameZHImage;
    Ref<Text> QuestionText, QuestionDisplayText;
    Ref<Object> ExplainText;
    std::string BigRoundBtnSprite, BigRoundPressBtnSprite;
    Ref<Object> FrameImage;

    void Bind(Binder& b) override {
        BaseStage::Bind(b);
        b.Field("FrameENImage", FrameENImage);
        b.Field("FrameZHImage", FrameZHImage);
        b.Field("QuestionText", QuestionText);
        b.Field("QuestionDisplayText", QuestionDisplayText);
        b.Field("ExplainText", ExplainText);
        b.Field("BigRoundBtnSprite", BigRoundBtnSprite);
        b.Field("BigRoundPressBtnSprite", BigRoundPressBtnSprite);
        b.Field("FrameImage", FrameImage);
        // Three template names share one method, which therefore learns from the event which
        // button to redraw.
        for (const char* name :
             {"OnPointerDownFirstBigRoundBtnImage", "OnPointerDownSecondBigRoundBtnImage",
              "OnPointerDownFourthBigRoundBtnImage"})
            b.Handler(name, &Stage083::OnPointerDownBigRoundBtnImage);
        for (const char* name :
             {"OnPointerUpFirstBigRoundBtnImage", "OnPointerUpSecondBigRoundBtnImage",
              "OnPointerUpFourthBigRoundBtnImage"})
            b.Handler(name, &Stage083::OnPointerUpBigRoundBtnImage);
        b.Handler("OnPointerDownFrameImage", &Stage083::OnPointerDownFrameImage);
    }

    void PrepareView() override {
        ExplainText->SetActive(false);
        FrameENImage->SetActive(false);
        FrameZHImage->SetActive(false);
        const std::string_view code = Localization::Current().CurrentCode();
        // A substring test, so "en-US" counts as English too, while Chinese needs exactly "zh".
        // With neither, FrameImage is left as it was.
        if (code.find("en") != std::string_view::npos)
            FrameImage = FrameENImage;
        else if (code == "zh")
            FrameImage = FrameZHImage;
        // Comes after both language frames are switched off, because FrameImage may now be one of
        // them.
        FrameImage->SetActive(true);
    }

    void ShowExplain() override {
        ExplainText->SetActive(true);
        StartRoutine(&Stage083::ShowblinkExplainCirle);
    }

    void OnPointerDownBigRoundBtnImage(PointerEvent& event) {
        Do_vibration();
        AnswerWrong(event);
        if (Object* pressed = event.hovered.Get()) SetPicture(*pressed, BigRoundPressBtnSprite);
    }
    void OnPointerUpBigRoundBtnImage(PointerEvent& event) {
        // Goes by the pressed object, not the hovered one, since the finger may have slid off the
        // button before lifting.
        if (Object* pressed = event.pressed.Get()) SetPicture(*pressed, BigRoundBtnSprite);
    }
    void OnPointerDownFrameImage(PointerEvent& event) {
        AnswerRight(event);
        if (auto* frame = FrameImage->Get<Image>()) frame->SetColor(kFrameYellow);
    }

private:
    static void SetPicture(Object& object, const std::string& picture) {
        if (auto* image = object.Get<Image>()) image->SetPicture(picture);
    }

    Routine ShowblinkExplainCirle() {
        Object& frame = *FrameImage;
        // The colour has alpha 1, so the frame turns opaque at once, before the blinking starts.
        if (auto* image = frame.Get<Image>()) image->SetColor(kFrameYellow);
        co_await Seconds(0.3f);
        // Pairs of target alpha and wait. Each fade lasts 0.1 s, so the 0.2 s wait holds the frame
        // visible for a further 0.1 s; the last step leaves it visible.
        const float steps[][2] = {{0, 0.1f}, {1, 0.2f}, {0, 0.1f}, {1, 0.1f}};
        for (const auto& [alpha, wait] : steps) {
            FadeTo(frame, alpha, 0.1f);
            co_await Seconds(wait);
        }
        co_await NextFrame();
    }
};
WIMBLY_COMPONENT(Stage083);

}  // namespace wimbly
