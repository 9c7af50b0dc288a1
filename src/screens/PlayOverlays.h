#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseScene.h"

namespace wimbly {

// The overlay over the play screen with a talk bubble. The bubble's talking loop is not started
// by the game, so at rest the overlay shows nothing and takes no touches.
class PresenceScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewEnable() override;
    // Keeps the canvas up while the bubble slides away, then hides it.
    void OnViewDisable() override;

    Routine ShowTalkFrame();
    Routine HideTalkFrame();

    Ref<Object> m_talkFrameImage;
    Ref<Text> m_nameText;
    Ref<Text> m_messageText;
    Ref<Image> m_headImage;
    std::string m_defaulHeadSprite;
    Vec3 m_talkFrameImageIniPos{-75.5f, -860, 0};
    bool isViewEnable = false;
};

// The pause menu: a column of buttons that slides in from the left over a dark backdrop. It holds
// a game-manager pause while it is shown, and closes itself once it has slid away.
class PauseScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewEnable() override;
    void OnViewDisable() override;
    void OnBackBtnClick() override;

    void PrepareView();
    void ShowPauseScene();
    void StopAllAnimations();
    void RefreshStageFooter();
    void OnHomeBtnClick();
    void OnClueBtnClick();
    void OnSolutionBtnClick();
    void OnPrevSolutionBtnClick();

    Ref<Image> PauseBlackBgImage;
    Ref<Object> PauseBtnGroup;
    Ref<Object> BackBtn;
    Ref<Object> ClueBtn;
    Ref<Object> SolutionBtn;
    Ref<Object> PrevSolutionBtn;

private:
    Routine ShowPauseSceneAnimation();
    Routine HidePauseSceneAnimation();
    bool holdsPause_ = false;
};

// A result card with share and home buttons.
class ResultScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void ShareButtonClicked();
    void HomeButtonClicked();
};

}  // namespace wimbly
