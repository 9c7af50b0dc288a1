/*
 * Places the hand and the front owl at their start, then lets PanelFamily run the looping routine.
 * In a round the hand rises, presses, and moves together with the owl, after which both jump back.
 * The start positions appear both before the routine and at the end of a round, and the two places
 * must agree.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A hand presses an owl and pushes it aside: another owl sat behind it.
class SolutionPanel010 : public PanelFamily {
public:
    SolutionPanel010() : PanelFamily("010") {}

    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Image>, m_owl02Image);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handPressImage);

    void PlaySolutionAnimation() override {
        // A run stopped midway can leave the hand and the owl displaced, so they are put back
        // before the routine starts.
        m_handGroup->SetLocalPosition(Vec2(44, -180));
        m_handGroup->SetActive(true);
        m_owl02Image->GetObject().SetLocalPosition(Vec2(0, 150));
        PanelFamily::PlaySolutionAnimation();
    }

private:
    void Press(bool down) {
        m_handImage->GetObject().SetActive(!down);
        m_handPressImage->GetObject().SetActive(down);
    }

    Routine PlayAnimation() override {
        Object& hand = *m_handGroup;
        Object& owl = m_owl02Image->GetObject();
        for (;;) {
            hand.SetActive(true);
            kit::MoveLocal(hand, Vec2(hand.LocalPosition().x, 17), 0.3f, Ease::InSine);
            co_await Seconds(0.4f);
            Press(true);
            co_await Seconds(0.3f);
            // Hand and owl share the duration and the ease and cover nearly the same distance: the
            // hand goes from (44, 17) by (-149, -138), the owl from (0, 150) by (-147, -135). That
            // makes the hand seem to hold the owl.
            kit::MoveLocal(hand, Vec2(-105, -121), 0.3f, Ease::InSine);
            kit::MoveLocal(owl, Vec2(-147, 15), 0.3f, Ease::InSine);
            co_await Seconds(1);
            Press(false);
            hand.SetLocalPosition(Vec2(44, -180));
            owl.SetLocalPosition(Vec2(0, 150));
            hand.SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel010);

}  // namespace wimbly
