#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The hand presses the play screen's pause button; the pause menu's Home button comes up, and
// the hand presses that. Jack's night scene lies behind.
class SolutionPanel105 : public PanelFamily {
public:
    SolutionPanel105() : PanelFamily("105") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObject);
    WIMBLY_FIELD(Ref<Image>, m_homeButtonImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& home = m_homeButtonImage->GetObject();
        m_solutionObject->SetActive(true);
        for (;;) {
            hand.SetActive(true);
            kit::MoveLocal(hand, Vec2(-157, -3), 0.5f, Ease::InSine);
            co_await Seconds(0.8f);
            home.SetActive(true);
            kit::MoveLocal(hand, Vec2(29, -178), 0.5f, Ease::InSine);
            co_await Seconds(2.5f);
            hand.SetLocalPosition(Vec3(306, -149, hand.LocalPosition().z));
            hand.SetActive(false);
            home.SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel105);

}  // namespace wimbly
