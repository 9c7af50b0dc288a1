/*
 * Loops a pointing hand and a shaken drink, each move being started and then waited out for its
 * own length. The hand goes back to a fixed point at the end of a round, so later rounds begin
 * from the same place.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A hand moves onto the shaker's cap, then hand and shaker bob up and down three times.
class SolutionPanel054 : public PanelFamily {
public:
    SolutionPanel054() : PanelFamily("054") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObject);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Image>, m_drinkImage);

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& drink = m_drinkImage->GetObject();
        Object& arrow = m_arrowImage->GetObject();
        m_solutionObject->SetActive(true);
        for (;;) {
            hand.SetActive(true);
            arrow.SetActive(true);
            // Only x is given; y is the hand's own, so after the first round it slides level from
            // (330, 240) to (76, 240).
            kit::MoveLocal(hand, Vec2(76, hand.LocalPosition().y), 0.5f, Ease::InSine);
            co_await Seconds(0.5f);
            arrow.SetActive(false);
            for (int shakes = 0; shakes <= 2; ++shakes) {
                for (float step : {100.f, -100.f}) {
                    for (Object* part : {&hand, &drink}) {
                        // Read anew for each step, because the target is counted from where the
                        // part stands: y 240 goes to 340, then back by the same 100.
                        const Vec3 at = part->LocalPosition();
                        kit::MoveLocal(*part, Vec2(at.x, at.y + step), 0.1f, Ease::InSine);
                    }
                    co_await Seconds(0.1f);
                }
            }
            co_await Seconds(2.5f);
            hand.SetLocalPosition(Vec2(330, 240));
            hand.SetActive(false);
            arrow.SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel054);

}  // namespace wimbly
