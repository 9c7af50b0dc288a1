#pragma once

#include <optional>

#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Object;
class Text;
class Image;
class TweenPlayer;
class SolutionStagePanel;

// The solution pop-up: the solution panel of the level on screen under a cover of two hands,
// priced at 5 coins a level (or a free ticket); a reveal parts the hands and plays the panel. The
// paging buttons step through the solutions of earlier orders, which are free. Loaded afresh at
// every opening, with one panel at a time.
class SolutionScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewEnable() override;
    void OnViewDisable() override;
    void OnBackBtnClick() override { OnOKButtonDown(); }

    void OnOKButtonDown();
    void OnCloseBtnDown() { OnOKButtonDown(); }
    void OnRevealBtnDown();
    void OnNextStageSolutionBtnDown();
    void OnPrevStageSolutionBtnDown();
    void OnLockHandBtnClick();

    void PrepareView();
    // Loads the page at an order of the table.
    void InstantiateSolutionAndPrepareView(int Num);
    void CloseAllSolution();
    void IsShowLockImage();
    void PrepareLockSolutionView();
    void PrepareCostPrice();
    void BuySolutionWithCoinsData();
    void BuySolutionWithticketData();
    void RefreshNextAndPreviousBtnColor();
    void PrepareStageNumView();
    void SetSolutionAlpha(float a);
    void SolutionFadeIn();
    void EnableTouch();
    void DisableTouch();

    Routine PlayShowSolutionPanelAnimation();
    Routine PlayHideSolutionPanelAnimation();
    Routine RevealHandOpenAnimation();
    Routine HideStageNumAnimation();
    Routine CostCoinValueShowAnimation();

    // The panel on show, if its template exists.
    SolutionStagePanel* CurrentPanel() const;
    int SolutionStageNum() const { return solutionStageNum; }

    bool isSolutionLock = true;
    bool isGameHackHideHand = true;
    Ref<Image> BackgroungImage;
    Ref<Text> SolutionText;
    // The panel holder, bound as "SolutionStagePanel".
    Ref<Object> panelHolder;
    Ref<Object> SolutionPanel;
    Ref<Text> SolutionTitleText;
    Ref<Object> LockSolutionGroup;
    Ref<Image> StageNumImage;
    Ref<Object> LockBtnGroup;
    Ref<Image> PrevSolutionBtn, NextSolutionBtn;
    Ref<Object> CostCoinValueImage, FreeRemainImage, DisableTouchPanel, GameHackGroup;
    Ref<Object> okBtn, SolutionTextTitle, coinAmountImg;
    Ref<Text> coinAmount;
    Ref<TweenPlayer> NoCoinsObj;

private:
    void ShowTicketRevealAlert();
    void PageChanged();
    void ShowSolutionText(float seconds);
    bool NextIsBlocked() const;
    // Loads the panel of a sku under the holder; an empty holder when it has none.
    void LoadPanel(const std::string& sku);

    Ref<Object> m_currentStagePanel;
    int solutionStageNum = 0;
    bool isPrevSolution = false;
    // The page on show is the one the pop-up opened on, not one reached by paging.
    bool onFirstPage_ = true;
};

}  // namespace wimbly
