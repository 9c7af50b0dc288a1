#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Object;
class Text;
class Image;
class TweenPlayer;

// The clue pop-up: the stage's clue under a lock cover priced at 5 coins a level (or a free
// ticket); a reveal fades the cover away and the clue in. Loaded afresh at every opening.
class ClueScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewEnable() override;
    void OnViewDisable() override;
    void OnBackBtnClick() override { Close(); }

    void OnOKButtonDown() { Close(); }
    void OnCloseBtnDown() { Close(); }
    void OnRevealBtnDown();
    void OnLockHandBtnClick();
    void OnPreviousStageBtnClick();
    void OnNextStageBtnClick();

    void PrepareView();
    void IsShowLockImage();
    void PrepareLockClueView();
    void PrepareCostPrice();
    void SetClueImageAlpha(float a);
    void BuyClueWithCoinsData();
    void BuyClueWithTicketData();
    void EnableTouch();
    void DisableTouch();
    void ShowTicketRevealAlert();

    Routine PlayShowCluePanelAnimation();
    Routine RevealOpenHandAnimation();
    Routine CostCoinValueShowAnimation();

    Ref<Image> BackgroungImage;
    Ref<Text> ClueText;
    Ref<Object> ClueImage, LockClueGroup, LockBtnGroup, CostCoinValueImage, FreeRemainImage;
    Ref<Object> DisableTouchPanel, GameHackGroup, clueTextTitle, okBtn, coinAmountImg;
    Ref<Text> coinAmount;
    Ref<TweenPlayer> NoCoinsObj;
    int clueStageNum = 0;
    bool isGameHackHideHand = true;

private:
    void Close();
    bool IsLocked() const;
    std::string ClueOf(const std::string& sku) const;
};

}  // namespace wimbly
