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

// "Shake up a cocktail!" Shaking the phone as it is throws the cap off and spills the drink: that
// is wrong. A bartender keeps a hand on the cap: with a finger held on it, three strong frames of
// shaking (2 g or more) mix the drink and pass at once. A second finger neither starts nor ends
// the hold.
class Stage054 : public BaseStage {
public:
    Stage054() : m_acclerationThreshold(2), m_passStageConditions(3) {}

    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Image>, m_drink01Image);
    WIMBLY_FIELD(Ref<Image>, m_drink02Image);
    WIMBLY_FIELD(Ref<Image>, m_drinkSpillImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    float m_acclerationThreshold;
    bool m_isPass = false, m_isBlockDrink = false, m_isAnimation = false;
    int m_shakeTimes = 0;
    int m_passStageConditions;

    void PrepareView() override {
        m_isPass = m_isBlockDrink = m_isAnimation = false;
        m_shakeTimes = 0;
        m_passStageConditions = 3;
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage054::DetectDirection);
    }

    void ShowExplain() override { RestartRoutine(&Stage054::ExplainAnimation); }

    WIMBLY_HANDLER(OnBlockPointerDown)() {
        if (m_isPass || GetWorld().GetInput().TouchCount() > 1) return;
        Object& drink = m_drink01Image->GetObject();
        KillTweens(drink);
        kit::Scale(drink, 1.2f, 0.2f, Ease::InOutSine);
        m_isBlockDrink = true;
    }

    WIMBLY_HANDLER(OnBlockPointerUp)() {
        if (m_isPass || GetWorld().GetInput().TouchCount() > 1) return;
        Object& drink = m_drink01Image->GetObject();
        KillTweens(drink);
        kit::Scale(drink, 1, 0.2f, Ease::InOutSine);
        m_isBlockDrink = false;
        m_shakeTimes = 0;
    }

private:
    Routine DetectDirection() {
        return Poll(
            [this] {
                if (glm::length(Acceleration()) >= m_acclerationThreshold) {
                    if (m_isBlockDrink) {
                        ++m_shakeTimes;
                        PlayClick();
                    } else if (!m_isAnimation) {
                        AnswerWrong();
                        m_shakeTimes = 0;
                        m_isAnimation = true;
                        StartRoutine(&Stage054::DrinkSpillAnimation);
                    }
                }
                if (m_shakeTimes >= m_passStageConditions) {
                    m_isPass = true;
                    StopRoutine(&Stage054::DetectDirection);
                    m_drink01Image->GetObject().SetActive(false);
                    m_drink02Image->GetObject().SetActive(true);
                    AnswerRight();
                }
            },
            PollGuard::Unguarded, true);
    }

    // While the spill shows, shaking without the finger on the cap gives no further wrong answer.
    Routine DrinkSpillAnimation() {
        Object& spill = m_drinkSpillImage->GetObject();
        spill.SetActive(true);
        co_await Seconds(1);
        spill.SetActive(false);
        m_isAnimation = false;
    }

    Routine ExplainAnimation() {
        m_drink01Image->GetObject().SetActive(false);
        Object& mixed = m_drink02Image->GetObject();
        mixed.SetActive(true);
        kit::MoveLocal(mixed, Vec2(mixed.LocalPosition().x, -200), 0.3f, Ease::InSine);
        co_await Seconds(0.8f);
        for (Image* image : {m_circleImage.Get(), m_arrowImage.Get()}) {
            while (image->FillAmount() < 1) {
                image->SetFillAmount(image->FillAmount() + 0.05f);
                co_await NextFrame();
            }
            co_await Seconds(0.5f);
        }
        kit::FadeInExplain(m_explainText);
    }
};
WIMBLY_COMPONENT(Stage054);

}  // namespace wimbly
