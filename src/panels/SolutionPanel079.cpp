/*
 * Plays a looping knock of two eggs, in 0.2 s steps that add up to about 2.2 s a round with the
 * closing rest. PlaySolutionAnimation notes where the eggs stand before the routine runs, and the
 * routine slides them back there. Stopping ends both the routine and the tweens it has started.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// Two hands press the two eggs, knock them together so that the first one cracks, and let go.
class SolutionPanel079 : public PanelFamily {
public:
    SolutionPanel079() : PanelFamily("079") {}

    WIMBLY_FIELD(Ref<Image>, EggImage1);
    WIMBLY_FIELD(Ref<Image>, EggImage2);
    WIMBLY_FIELD(Ref<Image>, HandImage1);
    WIMBLY_FIELD(Ref<Image>, HandImage2);
    WIMBLY_FIELD(std::string, HandSpr);
    WIMBLY_FIELD(std::string, HandPressSpr);
    WIMBLY_FIELD(std::string, EggSpr);
    WIMBLY_FIELD(std::string, EggBreakSpr);
    // The x each egg slides back to, as anchored positions.
    float EggImage1PosX = 0, EggImage2PosX = 0;

    void PlaySolutionAnimation() override {
        // Has to come before the routine starts moving the eggs: the x read here is taken as their
        // place of rest.
        EggImage1PosX = EggImage1->GetObject().AnchoredPosition().x;
        EggImage2PosX = EggImage2->GetObject().AnchoredPosition().x;
        PanelFamily::PlaySolutionAnimation();
    }
    void StopSolutionAnimation() override {
        // The routine goes first, so that it cannot start a new tween after the old ones are
        // killed.
        PanelFamily::StopSolutionAnimation();
        for (Image* image : {HandImage1.Get(), HandImage2.Get(), EggImage1.Get(), EggImage2.Get()})
            KillTweens(image->GetObject());
    }

    Routine PlayAnimation() override {
        Object& egg1 = EggImage1->GetObject();
        Object& egg2 = EggImage2->GetObject();
        co_await NextFrame();
        for (;;) {
            // Undoes the crack of the round before.
            EggImage1->SetPicture(EggSpr);
            HandImage1->SetPicture(HandSpr);
            HandImage2->SetPicture(HandSpr);
            co_await Seconds(0.2f);
            kit::Fade(HandImage1->GetObject(), 1, 0.2f);
            kit::Fade(HandImage2->GetObject(), 1, 0.2f);
            co_await Seconds(0.2f);
            HandImage1->SetPicture(HandPressSpr);
            HandImage2->SetPicture(HandPressSpr);
            co_await Seconds(0.2f);
            // The targets lie one egg's width apart when the eggs are equal: at a width of 100
            // they are -50 and 50.
            kit::MoveX(egg1, -egg1.Size().x / 2, 0.2f);
            kit::MoveX(egg2, egg2.Size().x / 2, 0.2f);
            co_await Seconds(0.2f);
            // Changed only after the wait, so the crack shows when the eggs have come together,
            // not on the way.
            EggImage1->SetPicture(EggBreakSpr);
            kit::Fade(HandImage1->GetObject(), 0, 0.2f);
            kit::Fade(HandImage2->GetObject(), 0, 0.2f);
            co_await Seconds(0.2f);
            kit::MoveX(egg1, EggImage1PosX, 0.2f);
            kit::MoveX(egg2, EggImage2PosX, 0.2f);
            co_await Seconds(0.2f);
            co_await Seconds(1);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel079);

}  // namespace wimbly
