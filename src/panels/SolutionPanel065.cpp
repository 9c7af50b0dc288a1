/*
 * Plays a looping drag of a mark from the question to the clock, with a ring, a hand and the mark
 * moved by tweens that the routine waits out. The start position is settled once, before the loop,
 * and each round ends by putting position, colour, scale and ring back to it.
 */
#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuGameUtil.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A ring is drawn around the question's "!", a hand carries it onto the clock, where it grows and
// darkens into the hour hand; then it all goes back and plays again.
class SolutionPanel065 : public PanelFamily {
public:
    SolutionPanel065() : PanelFamily("065") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    WIMBLY_FIELD(Ref<Image>, m_longHandImage);
    // Where the mark returns after each round; written when the routine starts, after any shift
    // for the language.
    Vec2 m_originalLongHandImagePosition{0};

private:
    // The mark and the image of its child "Pointer Image", its dot.
    void Colour(std::string_view hex) {
        const Color colour = ZuGameUtil::HexToColor(hex).value();
        m_longHandImage->SetColor(colour);
        // A missing child, or one without an image, is passed over; the mark itself is coloured
        // all the same.
        if (Object* pointer = m_longHandImage->GetObject().Find("Pointer Image")) {
            if (auto* image = pointer->Get<Image>()) image->SetColor(colour);
        }
    }

    Routine PlayAnimation() override {
        Object& mark = m_longHandImage->GetObject();
        Object& hand = m_handImage->GetObject();
        Image& circle = *m_circleImage;
        // This layout has the mark elsewhere, so mark and ring are shifted before the position is
        // saved below; saved earlier, the mark would return to the wrong spot.
        if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
            std::string_view::npos) {
            mark.SetLocalPosition(Vec2(-209, 272));
            circle.GetObject().SetLocalPosition(Vec2(-210, 273));
        }
        m_originalLongHandImagePosition = Vec2(mark.LocalPosition());
        co_await FixedStep();
        m_solutionObjectGroup->SetActive(true);
        for (;;) {
            while (circle.FillAmount() < 1) {
                circle.SetFillAmount(circle.FillAmount() + 0.1f);
                co_await NextFrame();
            }
            co_await Seconds(0.1f);
            hand.SetActive(true);
            // Stops 80 under the mark: with the mark at (-209, 272) the hand goes to (-209, 192).
            kit::MoveLocal(hand, Vec2(mark.LocalPosition()) - Vec2(0, 80), 0.5f, Ease::OutSine);
            co_await Seconds(0.5f);
            // The ring does not travel, so it goes before the mark leaves it.
            circle.GetObject().SetActive(false);
            kit::MoveLocal(hand, {21.9f, -14}, 0.5f, Ease::OutSine);
            // Same length and easing as the hand's move, so the two arrive together.
            kit::MoveLocal(mark, {0, 72.3f}, 0.5f, Ease::OutSine);
            co_await Seconds(0.5f);
            hand.SetActive(false);
            kit::Scale(mark, 1.f, 0.3f, Ease::OutSine);
            Colour("344D5A");
            co_await Seconds(2.5f);
            // Emptied before it is shown again, so the full ring does not flash up and the fill
            // loop has work to do.
            circle.SetFillAmount(0);
            circle.GetObject().SetActive(true);
            mark.SetLocalPosition(m_originalLongHandImagePosition);
            hand.SetLocalPosition(Vec2(-342, -52));
            Colour("EEEEEE");
            mark.SetScale(0.5f);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel065);

}  // namespace wimbly
