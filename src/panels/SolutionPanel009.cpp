/*
 * Supplies the looping routine for PanelFamily: the hand comes up, presses, rubs from side to side
 * while the smoke fades, and withdraws. Swapping the cigarette's picture marks it as out or lit.
 * The smoke fade runs alongside the rubbing moves, so their lengths belong together.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A finger rubs the smoke away and the cigarette goes out; 3 s later it is lit again.
class SolutionPanel009 : public PanelFamily {
public:
    SolutionPanel009() : PanelFamily("009") {}

    WIMBLY_FIELD(Ref<Object>, m_HandGroup);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handPressImage);
    WIMBLY_FIELD(Ref<Image>, m_smokingImage);
    WIMBLY_FIELD(Ref<Image>, m_cigaretteImage);
    WIMBLY_FIELD(std::string, CigaretteSprite);
    WIMBLY_FIELD(std::string, CigaretteOffSprite);

private:
    // Shows one hand picture and hides the other, so the two are never both visible after a call.
    void Press(bool down) {
        m_handImage->GetObject().SetActive(!down);
        m_handPressImage->GetObject().SetActive(down);
    }

    Routine PlayAnimation() override {
        Object& hand = *m_HandGroup;
        for (;;) {
            kit::MoveY(hand, -111, 0.3f, Ease::InOutSine);
            co_await Seconds(0.3f);
            Press(true);
            co_await Seconds(0.3f);
            // The fade spans the whole rub: the first move to -140 and the five in the list below
            // make six moves of 0.3 s, or 1.8 s. If the number of strokes changes, this length has
            // to change with it.
            kit::Fade(m_smokingImage->GetObject(), 0, 1.8f, Ease::InOutSine);
            kit::MoveX(hand, -140, 0.3f, Ease::InOutSine);
            co_await Seconds(0.3f);
            for (float x : {-70.f, -140.f, -70.f, -140.f, -70.f}) {
                kit::MoveX(hand, x, 0.3f, Ease::InOutSine);
                co_await Seconds(0.3f);
            }
            m_cigaretteImage->SetPicture(CigaretteOffSprite);
            Press(false);
            co_await Seconds(0.3f);
            kit::MoveY(hand, -190, 0.3f, Ease::InOutSine);
            co_await Seconds(3);
            m_cigaretteImage->SetPicture(CigaretteSprite);
            // Full alpha undoes the fade at once, so the next round has smoke to rub away again.
            m_smokingImage->SetColor(Color(1, 1, 1, 1));
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel009);

}  // namespace wimbly
