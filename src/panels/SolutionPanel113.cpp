#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A hand slides the closed umbrella across into the block of ice, where it stands as the stick
// of an ice pop; then it starts over from the left.
class SolutionPanel113 : public PanelFamily {
public:
    SolutionPanel113() : PanelFamily("113") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObject);
    WIMBLY_FIELD(Ref<Image>, m_umbrella02Image);
    WIMBLY_FIELD(Ref<Image>, m_handImage);

    Routine PlayAnimation() override {
        Object& umbrella = m_umbrella02Image->GetObject();
        Object& hand = m_handImage->GetObject();
        m_solutionObject->SetActive(true);
        for (;;) {
            hand.SetActive(true);
            co_await Seconds(0.5f);
            kit::MoveLocal(umbrella, {199, umbrella.LocalPosition().y}, 0.5f, Ease::InSine);
            kit::MoveLocal(hand, {229, hand.LocalPosition().y}, 0.5f, Ease::InSine);
            co_await Seconds(2.5f);
            umbrella.SetLocalPosition(Vec2(-200, umbrella.LocalPosition().y));
            hand.SetLocalPosition(Vec2(-170, hand.LocalPosition().y));
            hand.SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel113);

}  // namespace wimbly
