#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Put out the cigarette!" The no-smoking sign is only a sign: a press on it is wrong. Rubbing
// the smoke away is the answer: every drag event on the smoke thins it, and the 54th from full
// opacity clears the air and puts the cigarette out.
class Stage009 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_upperMaskImage);
    WIMBLY_FIELD(Ref<Image>, m_smokingImage);
    WIMBLY_FIELD(Ref<Image>, m_cigaretteImage);
    WIMBLY_FIELD(std::string, CigaretteSprite);
    WIMBLY_FIELD(std::string, CigaretteOffSprite);

    void PrepareView() override {
        Object& smoke = m_smokingImage->GetObject();
        m_smokingImage->SetColor(Color(1, 1, 1, 1));
        smoke.SetScale(1);
        smoke.SetLocalPosition(kSmokeStart);
        m_upperMaskImage->GetObject().SetActive(true);
        m_cigaretteImage->SetPicture(CigaretteSprite);
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage009::SmokingAnimation);
    }

    // Thinner by 2/255 an event while still thick, then by 5/255.
    WIMBLY_HANDLER(OnDropCigarettesOff)(PointerEvent& event) {
        const float alpha = m_smokingImage->Alpha();
        const float next = alpha - (alpha <= 0.9f ? 0.019607844f : 0.007843138f);
        m_smokingImage->SetColor(Color(1, 1, 1, next));
        if (next > 0.1f) return;
        m_smokingImage->SetColor(Color(1, 1, 1, 0));
        m_cigaretteImage->SetPicture(CigaretteOffSprite);
        AnswerRight(event);
    }

    WIMBLY_HANDLER(OnPointerUpNoSign)(PointerEvent& event) { AnswerWrong(event); }

private:
    static constexpr Vec3 kSmokeStart{-443, 95, 0};

    Routine SmokingAnimation() {
        Object& smoke = m_smokingImage->GetObject();
        for (;;) {
            kit::MoveLocal(smoke, Vec2(smoke.LocalPosition().x, 195), 2);
            co_await Seconds(2);
            smoke.SetLocalPosition(kSmokeStart);
        }
    }
};
WIMBLY_COMPONENT(Stage009);

}  // namespace wimbly
