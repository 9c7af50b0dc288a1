#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Help two bats take off!" Three bats doze on a branch, drawn the way the phone shows them: on
// top of it, heads up. A bat takes off by letting go and dropping, so the phone must first be
// turned over (a y reading above 0.2, after which the branch is above them) and then shaken hard
// (1.5 g or more) for more than 0.4 s in all. Two bats wake and drop away, toward the top of the
// screen, which is down by then. The third, in its nightcap, sleeps on. Tapping a bat is wrong.
//
// Once the y reading has been above 0.2 the stage remembers it for good, and the shaking time
// adds up over the whole stage: every strong frame after that counts, clicking as it does.
class Stage108 : public BaseStage {
public:
    Stage108() : m_acclerationThreshold(1.5f), m_totalShakeTimeThreshold(0.4f) {}

    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, BatImage1);
    WIMBLY_FIELD(Ref<Object>, BatImage2);
    WIMBLY_FIELD(Ref<Object>, BatImage3);
    WIMBLY_FIELD(Ref<Object>, DropImage1);
    WIMBLY_FIELD(Ref<Object>, DropImage3);
    WIMBLY_FIELD(Ref<Object>, EyePanel1);
    WIMBLY_FIELD(Ref<Object>, EyePanel2);
    WIMBLY_FIELD(Ref<Object>, EyePanel3);
    WIMBLY_FIELD(Ref<Object>, EyePanel4);
    WIMBLY_FIELD(Ref<Object>, BlcakPanel2);
    WIMBLY_FIELD(Ref<Object>, BlcakPanel3);
    WIMBLY_FIELD(Ref<Text>, Bat1ZText1);
    WIMBLY_FIELD(Ref<Text>, Bat1ZText2);
    WIMBLY_FIELD(Ref<Text>, Bat1ZText3);
    WIMBLY_FIELD(Ref<Text>, Bat2ZText1);
    WIMBLY_FIELD(Ref<Text>, Bat2ZText2);
    WIMBLY_FIELD(Ref<Text>, Bat2ZText3);
    WIMBLY_FIELD(Ref<Text>, Bat3ZText1);
    WIMBLY_FIELD(Ref<Text>, Bat3ZText2);
    WIMBLY_FIELD(Ref<Text>, Bat3ZText3);
    bool IsBatDrop = false;
    bool isPassing = false;
    std::vector<Ref<Object>> EyePanels;
    float m_acclerationThreshold;
    float m_totalShakeTimeThreshold;
    float m_totalShakeTime = 0;
    bool m_isUpsideDown = false;
    WIMBLY_FIELD(Ref<Text>, m_showAlertText);

    void PrepareView() override {
        ExplainText->SetActive(false);
        EyePanels = {EyePanel1, EyePanel2, EyePanel3, EyePanel4};
        m_showAlertText->SetAlpha(0);
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage108::DetectDirection);
        StartRoutine(&Stage108::ShowBatDrop);
        StartRoutine(&Stage108::EyeChange);
        StartRoutine(&Stage108::Sleep);
    }

    void EndStage() override {
        StopRoutine(&Stage108::DetectDirection);
        StopRoutine(&Stage108::ShowBatDrop);
        StopRoutine(&Stage108::EyeChange);
        StopRoutine(&Stage108::Sleep);
        BaseStage::EndStage();
    }

    void ShowExplain() override {
        m_showAlertText->GetObject().SetActive(false);
        ExplainText->SetActive(true);
    }

    WIMBLY_HANDLER(OnPointerDownBatImage)(PointerEvent& eventData) {
        if (isPassing) return;
        OnPointerDownStageItem(eventData);
        AnswerWrong(eventData);
        RestartRoutine(&Stage108::showTextAnimation);
    }

private:
    Routine DetectDirection() {
        while (!isPassing) {
            const Vec3 reading = Acceleration();
            if (reading.y > 0.2f) m_isUpsideDown = true;
            if (m_isUpsideDown && glm::length(reading) >= m_acclerationThreshold) {
                m_totalShakeTime += GetWorld().DeltaTime();
                PlayClick();
                if (m_totalShakeTime > m_totalShakeTimeThreshold) {
                    IsBatDrop = isPassing = true;
                    co_return;
                }
            }
            co_await NextCycle();
        }
    }

    Routine ShowBatDrop() {
        while (!IsBatDrop) co_await NextCycle();
        StopRoutine(&Stage108::DetectDirection);
        StopRoutine(&Stage108::EyeChange);
        for (const Ref<Object>& panel : EyePanels) panel->SetActive(false);
        for (Text* z : ZTexts()) z->GetObject().SetActive(false);
        for (Object* pupils : {BlcakPanel2.Get(), BlcakPanel3.Get()})
            pupils->SetLocalPosition(Vec2(0, pupils->LocalPosition().y));
        EyePanel2->SetActive(true);
        EyePanel3->SetActive(true);
        co_await Seconds(0.5f);
        DropImage1->SetActive(true);
        DropImage3->SetActive(true);
        kit::MoveY(*BatImage1, 1157, 1);
        kit::MoveY(*BatImage3, 1157, 1);
        co_await Seconds(1);
        AnswerRight();
    }

    Routine EyeChange() {
        World& world = GetWorld();
        while (!isPassing) {
            for (const Ref<Object>& panel : EyePanels) panel->SetActive(false);
            co_await Seconds(world.RandomRange(0.f, 2.f) + 0.5f);
            EyePanels[size_t(world.RandomRange(0, 4))]->SetActive(true);
            co_await Seconds(world.RandomRange(0.f, 2.f) + 0.5f);
        }
    }

    Routine Sleep() {
        constexpr float in = 0.6f, out = 0.3f;
        const auto fade = [](std::initializer_list<Text*> texts, float alpha, float seconds) {
            for (Text* text : texts) kit::Fade(text->GetObject(), alpha, seconds);
        };
        for (;;) {
            fade({Bat1ZText1.Get(), Bat2ZText1.Get(), Bat3ZText1.Get()}, 1, in);
            co_await Seconds(0.3f);
            fade({Bat1ZText2.Get(), Bat2ZText2.Get(), Bat3ZText2.Get()}, 1, in);
            co_await Seconds(0.3f);
            fade({Bat1ZText1.Get(), Bat2ZText1.Get(), Bat3ZText1.Get()}, 0, out);
            fade({Bat1ZText3.Get(), Bat2ZText3.Get(), Bat3ZText3.Get()}, 1, in);
            co_await Seconds(0.3f);
            fade({Bat1ZText2.Get(), Bat2ZText2.Get(), Bat3ZText2.Get()}, 0, out);
            co_await Seconds(0.3f);
            fade({Bat1ZText3.Get(), Bat2ZText3.Get(), Bat3ZText3.Get()}, 0, out);
            co_await Seconds(in * 2);
        }
    }

    Routine showTextAnimation() { co_await kit::ShowAlert(m_showAlertText); }

    std::vector<Text*> ZTexts() const {
        return {Bat1ZText1.Get(), Bat1ZText2.Get(), Bat1ZText3.Get(),
                Bat2ZText1.Get(), Bat2ZText2.Get(), Bat2ZText3.Get(),
                Bat3ZText1.Get(), Bat3ZText2.Get(), Bat3ZText3.Get()};
    }

    // One cycle a frame: the engine resumes a next-frame wait begun during input or an update
    // later in that same frame, so wait on until the frame has turned.
    Routine NextCycle() {
        const int64_t frame = GetWorld().FrameCount();
        do {
            co_await NextFrame();
        } while (GetWorld().FrameCount() == frame);
    }
};
WIMBLY_COMPONENT(Stage108);

}  // namespace wimbly
