#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

// The home screen, as far as play needs it: Play, Test my friends and the coin counter over the
// blurred stage of the progress. It holds a pause and a blur while it is shown.
class HomeScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewEnable() override;
    void OnViewDisable() override;

    void OnPlayButtonClicked();
    void OnTestFriendsButtonClicked();
    void PlayTestFriendsMode();
    void ShowHomeToStageAnimation();
    // The test is over: says so with the minutes played, then lets Play work again.
    void ShowPlayAlertAfterFinishedGame();
    // One button; the message counts the questions left and names the time limit.
    static void ShowNewRulesToOldUserAlert();

    Ref<Object> PlayButton;
    Ref<Object> TestFriendsButton;
    Ref<Object> Controls;

private:
    Routine HomeToStageAnimation();
    bool leaving_ = false;
    bool holdsPause_ = false;
};

}  // namespace wimbly
