/*
 * Looks up a panel's text, moves the scene's solution text, and starts tweens after a wait, when
 * PlayAnimation hands the bound object to PlayTweens.
 */
#include "panels/SolutionStagePanel.h"

#include <vector>

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "screens/SolutionScene.h"

namespace wimbly {

std::string SolutionStagePanel::Term(std::string_view term) {
    return Localization::Current().Get(term).value_or(std::string(term));
}

void SolutionStagePanel::PlaceSolutionTextHigh() {
    World* world = World::CurrentOrNull();
    auto* scene = world ? world->FindComponent<SolutionScene>(true) : nullptr;
    // Without a world, scene or bound text, nothing moves.
    if (!scene || !scene->SolutionText) return;
    Object& text = scene->SolutionText->GetObject();
    // Keeps x, so (12, -30) becomes (12, 45), and repeating the call changes nothing more.
    text.SetAnchoredPosition(Vec2(text.AnchoredPosition().x, 45));
}

void SolutionStagePanel::PlayTweens(Object& root) {
    std::vector<TweenPlayer*> players;
    root.GetAllInChildren(players, true);
    for (TweenPlayer* player : players) player->Play();
}

Routine TweenSolutionPanel::PlayAnimation() {
    // A negative delay also waits for the frame's end.
    if (delay_ > 0)
        co_await Seconds(delay_);
    else
        co_await EndOfFrame();
    // Tested after the wait; with nothing bound, no tween plays.
    if (animated) PlayTweens(*animated);
}

}  // namespace wimbly
