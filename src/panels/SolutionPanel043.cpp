#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A finger drags sideways across the lit bulb three times, the bulb a little lower after each
// drag; after the third the dark bulb takes its place and drops. Each round starts from the
// template's picture: both bulbs back in the socket, the finger back below.
class SolutionPanel043 : public PanelFamily {
public:
    SolutionPanel043() : PanelFamily("043") {}

    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handPressImage);
    WIMBLY_FIELD(Ref<Image>, m_glowImage);
    WIMBLY_FIELD(Ref<Image>, m_lightBallOffImage);
    WIMBLY_FIELD(Ref<Image>, m_lightBallOnImage);

private:
    void Press(bool pressed) {
        m_handImage->GetObject().SetActive(!pressed);
        m_handPressImage->GetObject().SetActive(pressed);
    }
    // The lit bulb a step lower.
    void Lower(float seconds) {
        Object& bulb = m_lightBallOnImage->GetObject();
        const Vec3 at = bulb.LocalPosition();
        kit::MoveLocal(bulb, Vec2(at.x, at.y - 20), seconds, Ease::InSine);
    }

    Routine PlayAnimation() override {
        Object& hand = *m_handGroup;
        Object& on = m_lightBallOnImage->GetObject();
        Object& off = m_lightBallOffImage->GetObject();
        const Vec3 handStart = hand.LocalPosition();
        for (;;) {
            int drags = 0;
            kit::MoveLocal(hand, Vec2(hand.LocalPosition().x, -200), 0.5f);
            co_await Seconds(0.5f);
            for (;;) {
                Press(true);
                co_await Seconds(0.3f);
                if (drags >= 2) break;
                kit::MoveLocal(hand, Vec2(130, hand.LocalPosition().y), 0.5f, Ease::InOutSine);
                Lower(0.3f);
                co_await Seconds(0.5f);
                Press(false);
                co_await Seconds(0.5f);
                Press(false);
                hand.SetLocalPosition(Vec2(-70, -200));
                ++drags;
                co_await Seconds(0.5f);
            }
            kit::MoveLocal(hand, Vec2(130, hand.LocalPosition().y), 0.5f, Ease::InOutSine);
            Lower(0.5f);
            co_await Seconds(0.5f);
            on.SetActive(false);
            off.SetActive(true);
            m_glowImage->GetObject().SetActive(false);
            off.SetLocalPosition(on.LocalPosition());
            kit::MoveLocal(off, Vec2(off.LocalPosition().x, off.LocalPosition().y - 100), 0.3f,
                           Ease::InSine);
            co_await Seconds(3);
            // Back to the first picture for the next round.
            Press(false);
            hand.SetLocalPosition(handStart);
            on.SetLocalPosition(Vec2(0, -181));
            off.SetLocalPosition(Vec2(0, -181));
            on.SetActive(true);
            off.SetActive(false);
            m_glowImage->GetObject().SetActive(true);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel043);

}  // namespace wimbly
