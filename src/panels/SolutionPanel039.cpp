/*
 * Loops a ring that fills by frames, then a hand that appears, goes to the word and moves off
 * together with it. The reset uses fixed positions, so they have to agree with the layout the
 * first pass starts from.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A ring is drawn around the word "me", and a hand carries the word into the box; then it all
// goes back and plays again.
class SolutionPanel039 : public PanelFamily {
public:
    SolutionPanel039() : PanelFamily("039") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObject);
    WIMBLY_FIELD(Ref<Image>, m_roundImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Text>, m_meText);

private:
    Routine PlayAnimation() override {
        Image& round = *m_roundImage;
        Object& hand = m_handImage->GetObject();
        Object& me = m_meText->GetObject();
        m_solutionObject->SetActive(true);
        for (;;) {
            while (round.FillAmount() < 1) {
                round.SetFillAmount(round.FillAmount() + 0.03f);
                co_await NextFrame();
            }
            co_await Seconds(0.3f);
            hand.SetActive(true);
            kit::MoveLocal(hand, {-126.6f, 0}, 0.8f, Ease::OutSine);
            co_await Seconds(0.8f);
            // Hidden before the word leaves, or the ring would stay behind around an empty spot.
            round.GetObject().SetActive(false);
            kit::MoveLocal(hand, {15.9f, -193.2f}, 0.8f, Ease::OutSine);
            // The word travels about as far as the hand, 143.4 across and 189 down against 142.5
            // and 193.2, in the same time, so it seems to be held.
            kit::MoveLocal(me, {-5.6f, -100}, 0.8f, Ease::OutSine);
            // The moves take 0.8 seconds, which leaves the word in the box for 1.2.
            co_await Seconds(2);
            me.SetLocalPosition(Vec2(-149, 89));
            round.SetFillAmount(0);
            round.GetObject().SetActive(true);
            hand.SetLocalPosition(Vec2(-216, -134.25f));
            hand.SetActive(false);
            co_await Seconds(0.3f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel039);

}  // namespace wimbly
