#pragma once

#include "engine/Binder.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Button;

// The pop-up after a passed level: next goes on to the next level, home (and the back key) go
// home. It is not pinned, so each level-complete makes a fresh one.
class LevelComplete : public BaseScene {
public:
    void Bind(Binder& b) override;
    void nextLvl();
    // The home button and the back key.
    void OnBackBtnClick() override;

private:
    bool leaving_ = false;
};

// The pop-up's entrance: the ribbon first, then the title and the two buttons a little apart.
class LevelCompleteAnim : public Component {
public:
    Ref<Object> homebtn, ribbon, levelCompleteTitle, nextBtn;

    void Bind(Binder& b) override;
    void OnEnable() override;
    void OnDisable() override;
    Routine wait();
};

// The panel inside the play screen shown once the last stage is passed.
class AllLevelsCompleted : public Component {
public:
    Ref<Button> home, exit;
    Ref<Object> title, _text;

    void Bind(Binder& b) override;
    void OnEnable() override;
    void Start() override;
    Routine wait();
    void Home();
    void Exit();

private:
    bool woken_ = false;
};

}  // namespace wimbly
