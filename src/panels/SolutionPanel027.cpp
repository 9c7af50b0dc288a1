#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A hand comes up to the napkin that swears there is nothing under it and slides it aside: the
// ace of hearts lies beneath. The napkin comes back, and the hand slides it again.
class SolutionPanel027 : public PanelFamily {
public:
    SolutionPanel027() : PanelFamily("027") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Text>, m_questionText);    // not used
    WIMBLY_FIELD(Ref<Image>, m_heartAceImage);  // not used
    WIMBLY_FIELD(Ref<Image>, m_coverImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);

private:
    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& cover = m_coverImage->GetObject();
        m_solutionGroup->SetActive(true);
        kit::MoveLocal(hand, Vec2(hand.LocalPosition().x, -76.5f), 0.5f, Ease::OutSine);
        co_await Seconds(0.5f);
        for (;;) {
            kit::MoveLocal(hand, Vec2(-200, hand.LocalPosition().y), 0.5f, Ease::OutSine);
            kit::MoveLocal(cover, Vec2(-215, cover.LocalPosition().y), 0.5f, Ease::OutSine);
            co_await Seconds(2.5f);
            hand.SetLocalPosition(Vec2(21, -185));
            cover.SetLocalPosition(Vec2(0, 19.25f));
            co_await Seconds(0.5f);
            kit::MoveLocal(hand, Vec2(hand.LocalPosition().x, -76.5f), 0.5f, Ease::OutSine);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel027);

}  // namespace wimbly
