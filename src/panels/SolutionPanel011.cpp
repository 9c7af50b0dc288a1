/*
 * Plays a two-part demonstration in one endless routine: a slide by the first hand, then a joint
 * press by both. The hands appear and vanish by fading their open picture, while pressing is a
 * plain switch between two child objects. Positions are reset while the objects are transparent,
 * so the jumps back are not seen. PlaySolutionAnimation turns the view on before the base class
 * takes over.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// One hand slides the front orange to the left, showing the one behind it; then two hands press
// both at once. Hands and oranges fade and come back.
class SolutionPanel011 : public PanelFamily {
public:
    SolutionPanel011() : PanelFamily("011") {}

    WIMBLY_FIELD(Ref<Object>, View);
    WIMBLY_FIELD(Ref<Object>, Orange1Image);
    WIMBLY_FIELD(Ref<Object>, Orange2Image);
    WIMBLY_FIELD(Ref<Object>, HandGroup1);
    WIMBLY_FIELD(Ref<Object>, HandGroup2);

    void PlaySolutionAnimation() override {
        View->SetActive(true);
        PanelFamily::PlaySolutionAnimation();
    }

private:
    // Child 0 of a hand group is the open hand, child 1 the pressing one.
    static void Press(Object& hand, bool down) {
        hand.Child(0)->SetActive(!down);
        hand.Child(1)->SetActive(down);
    }

    Routine PlayAnimation() override {
        Object& hand1 = *HandGroup1;
        Object& hand2 = *HandGroup2;
        for (;;) {
            kit::Fade(*hand1.Child(0), 1, 0.3f);
            co_await Seconds(0.3f);
            Press(hand1, true);
            co_await Seconds(0.3f);
            // Orange2Image is the front orange. It and the hand get the same target, time and
            // ease, so they travel as one; from the second round on both start at x 300.
            kit::MoveX(*Orange2Image, -300, 0.2f, Ease::InOutSine);
            kit::MoveX(hand1, -300, 0.2f, Ease::InOutSine);
            co_await Seconds(0.5f);
            Press(hand1, false);
            co_await Seconds(0.3f);
            kit::Fade(*hand2.Child(0), 1, 0.3f);
            co_await Seconds(0.6f);
            Press(hand1, true);
            Press(hand2, true);
            co_await Seconds(0.3f);
            Press(hand1, false);
            Press(hand2, false);
            co_await Seconds(0.3f);
            // The fades act on the open pictures, so both hands must have been released first; a
            // pressing picture would stay visible.
            kit::Fade(*hand1.Child(0), 0, 0.3f);
            kit::Fade(*hand2.Child(0), 0, 0.3f);
            co_await Seconds(0.3f);
            // The 0.3 s fade is over by now, so the hand returns to its starting side unseen.
            hand1.SetAnchoredPosition({300, hand1.AnchoredPosition().y});
            kit::Fade(*Orange1Image, 0, 0.3f);
            kit::Fade(*Orange2Image, 0, 0.3f);
            co_await Seconds(0.8f);
            // The wait of 0.8 s outlasts the 0.3 s fade, so the orange is transparent when it
            // jumps from -300 to 300.
            Orange2Image->SetAnchoredPosition({300, Orange2Image->AnchoredPosition().y});
            kit::Fade(*Orange2Image, 1, 0.3f);
            co_await Seconds(0.3f);
            // The rear orange returns at once, but not until the front one has finished its 0.3 s
            // fade in and can cover it. An object without an Image is skipped.
            if (auto* image = Orange1Image->Get<Image>()) image->SetColor(Color(1, 1, 1, 1));
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel011);

}  // namespace wimbly
