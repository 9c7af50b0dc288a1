/*
 * Plays a looping scene in two halves, the strokes and then the lighting of the candle, by
 * switching objects on and off around short moves. The match keeps one offset from the hand
 * throughout, 22 to the left and 99 up, so any change to a position of one needs the same change
 * to the other. The end of a round restores what the next one starts from.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The hand strikes the match along the sandpaper, the match catches fire, and the hand carries
// it to the candle, whose wick lights. Hand and match always move together, 0.3 s a move.
class SolutionPanel067 : public PanelFamily {
public:
    SolutionPanel067() : PanelFamily("067") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_candleGroup);
    WIMBLY_FIELD(Ref<Object>, m_wickGroup);
    WIMBLY_FIELD(Ref<Text>, m_questionText);
    WIMBLY_FIELD(Ref<Image>, m_matchImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_sandpaperImage);
    WIMBLY_FIELD(Ref<Image>, m_fireOnMatchImage);
    WIMBLY_FIELD(Ref<Image>, m_fireOnCandleImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);

private:
    // Hand and match to their x (the strokes) or to a place, together.
    void Stroke(float handX, float matchX) {
        Object& hand = m_handImage->GetObject();
        Object& match = m_matchImage->GetObject();
        kit::MoveLocal(hand, Vec2(handX, hand.LocalPosition().y), 0.3f, Ease::OutSine);
        kit::MoveLocal(match, Vec2(matchX, match.LocalPosition().y), 0.3f, Ease::OutSine);
    }
    void Show(const Ref<Image>& image, bool shown) { image->GetObject().SetActive(shown); }

    Routine PlayAnimation() override {
        Object& hand = m_handImage->GetObject();
        Object& match = m_matchImage->GetObject();
        for (;;) {
            m_solutionObjectGroup->SetActive(true);
            Show(m_arrowImage, true);
            // Five strokes between the two ends, 224 apart. A new round starts at the left end, so
            // this first one is a full stroke too.
            Stroke(129, 107);
            co_await Seconds(0.3f);
            Stroke(-95, -117);
            co_await Seconds(0.3f);
            Stroke(129, 107);
            co_await Seconds(0.3f);
            Stroke(-95, -117);
            co_await Seconds(0.3f);
            Stroke(129, 107);
            // The stroke takes 0.3 s of this; the other 0.2 s is a rest before the scene changes.
            co_await Seconds(0.5f);
            m_candleGroup->SetActive(true);
            Show(m_fireOnMatchImage, true);
            m_questionText->GetObject().SetActive(false);
            Show(m_sandpaperImage, false);
            Show(m_arrowImage, false);
            // A jump, not a move: there is no wait since the objects were switched, so it falls in
            // the same step as the change of scene.
            hand.SetLocalPosition(Vec2(-95, -79));
            match.SetLocalPosition(Vec2(-117, 20));
            co_await Seconds(0.3f);
            // Both travel by (116, 44), which keeps the match in the hand.
            kit::MoveLocal(hand, Vec2(21, -35), 0.3f, Ease::OutSine);
            kit::MoveLocal(match, Vec2(-1, 64), 0.3f, Ease::OutSine);
            co_await Seconds(0.3f);
            // Lit only after the wait, when the match has reached the wick.
            m_wickGroup->SetActive(true);
            Show(m_fireOnCandleImage, true);
            Show(m_handImage, false);
            Show(m_matchImage, false);
            co_await Seconds(2.5f);
            // Both images are hidden by now, so the jump back is not seen. It also restores the y
            // that Stroke will keep in the next round.
            hand.SetLocalPosition(Vec2(-95, -117));
            match.SetLocalPosition(Vec2(-117, -18));
            Show(m_fireOnCandleImage, false);
            m_candleGroup->SetActive(false);
            Show(m_fireOnMatchImage, false);
            m_wickGroup->SetActive(false);
            m_questionText->GetObject().SetActive(true);
            Show(m_sandpaperImage, true);
            Show(m_arrowImage, true);
            Show(m_handImage, true);
            Show(m_matchImage, true);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel067);

}  // namespace wimbly
