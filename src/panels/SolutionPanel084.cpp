/*
 * Loops a hand, a switch and an owl through timed tweens. kit::MoveLocal and kit::Scale are not
 * awaited, so the Seconds waits alone set the pace. PutBack restores the first picture after each
 * pass, and also before PlaySolutionAnimation hands over to PanelFamily, so a run cut off midway
 * leaves nothing behind for the next.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A finger presses the phone's power button and the owl on its screen goes out as a switched-off
// screen does: a thin line, a flare, then nothing.
class SolutionPanel084 : public PanelFamily {
public:
    SolutionPanel084() : PanelFamily("084") {}

    WIMBLY_FIELD(Ref<Image>, m_powerSwitchImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_owlImage);

    void PlaySolutionAnimation() override {
        PutBack();
        PanelFamily::PlaySolutionAnimation();
    }

private:
    Object& Switch() { return m_powerSwitchImage->GetObject(); }
    Object& Hand() { return m_handImage->GetObject(); }
    Object& Owl() { return m_owlImage->GetObject(); }

    // Sets the y values too: the slides in PlayAnimation give a new x and reuse the y they find.
    void PutBack() {
        Switch().SetLocalPosition(Vec2(100, 90));
        Hand().SetLocalPosition(Vec2(350, 50));
        Owl().SetScale(1);
    }

    Routine PlayAnimation() override {
        for (;;) {
            kit::MoveLocal(Hand(), Vec2(283, Hand().LocalPosition().y), 0.3f, Ease::OutSine);
            co_await Seconds(0.2f);
            // Starts 0.2 s into the hand's 0.3 s slide and lasts 0.1 s, so hand and switch come to
            // rest together.
            kit::MoveLocal(Switch(), Vec2(87.5f, Switch().LocalPosition().y), 0.1f, Ease::OutSine);
            co_await Seconds(0.1f);
            kit::Scale(Owl(), Vec3(1, 0.03f, 0), 0.1f, Ease::InSine);
            co_await Seconds(0.1f);
            kit::Scale(Owl(), Vec3(1.1f, 0.03f, 0), 0.1f, Ease::InSine);
            co_await Seconds(0.1f);
            kit::Scale(Owl(), Vec3(0, 0.03f, 0), 0.1f, Ease::OutSine);
            co_await Seconds(3);
            PutBack();
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel084);

}  // namespace wimbly
