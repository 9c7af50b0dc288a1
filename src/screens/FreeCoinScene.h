#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Object;
struct GameDb;
class Text;
struct PointerEvent;

// The free-coins page: the daily bonus on a growing cool-down, rewarded videos up to a daily
// quota, one-time rewards for the like and follow buttons and for installing a sibling game.
// Every reward goes through one panel and one coin burst (ShowGetRewardView, then the collect
// button). Opened by the game manager as a page (back goes home) or as a pop-up over the current
// screen (back closes it); either way it holds one count of the pause while shown.
class FreeCoinScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void Update() override;
    void OnDestroy() override;
    void OnViewDisable() override;
    void OnViewEnable() override;
    void OnBackBtnClick() override;

    // The coins-missing banner: how many coins the pop-up that sent the player here still lacks.
    void ShowNoCoinsImage();
    // A rewarded video played to its end: opens the "Video" reward, grants its coins, lowers the
    // day's video quota by one and saves the record at once.
    void OnVideoComplete();
    void PrepareView();
    void ShowFreeCoinGroup();
    // Rewards the first sibling game found installed that has not been rewarded yet.
    void DetectInstalledAppAndShowReward();
    // Opens the reward panel for a coin key; stops whatever the page was doing.
    void ShowGetRewardView(const std::string& rName);

    // ---- Handlers ----
    void OnDailyBonusBtnClick(PointerEvent& eventData);
    void OnWatchVideoBtnClick();
    void OnFacebookLikeUsBtnClick();
    void OnTwitterFollowUsBtnClick();
    void OnFacebookLogInBtnClick();
    void OnCrossSellGearboltBtnClick() { OpenSibling(0); }
    void OnCrossSellShellkartBtnClick() { OpenSibling(1); }
    void OnCrossSellGritty2BtnClick() { OpenSibling(2); }
    void OnCrossSellStern2BtnClick() { OpenSibling(3); }
    void OnGetRewardBtnClick();
    void OnBuyCoinBtnClick();
    void OnEscapeBtnClick();
    void OnFBLoginComplete() {}
    void OnVideoHide() {}
    bool IsShowCrossSellInRandom();

    // The daily-bonus clock: whole seconds from 1970 to the device's local wall-clock time.
    static int64_t DailyBonusClock();
    // The amount the reward panel shows for a coin key.
    int RewardAmountOf(const std::string& key);
    // How many store-close handlers wait for the player to come back from a store page.
    size_t PendingStoreReturns() const { return storeReturns_.size(); }

    // ---- State ----
    bool timerCounting = true;
    std::string rewardName;
    bool goBackToHome = false;
    int64_t span = 0;
    int64_t totalSeconds = 0;
    bool isShining = false;

    Ref<Object> NoCoinBgImage, DailyBonusBtn, WatchVideoBtn, GetRewardGroup, FreeCoinsGroup;
    Ref<Object> RewardShineImage, PopUpBgImage, PopUpBgImage2, Gift1Image, Gift2Image;
    Ref<Text> RewardText, BonusTimerMinText, BonusTimerSecText;
    Ref<Object> IconCoinTemplate, CoinCollectGroup, DisableFrontTouchPanel, BackBtn, BuyCoinBtn;
    Ref<Object> BonusTimingGroup, SocialBtnGroup, FBLogInBtn, FBLikeUsBtn, TwitterFollowUsBtn;
    Ref<Object> CrossSellBtnGroup, CrossSellStern2Btn, CrossSellGritty2Btn, CrossSellShellkartBtn;
    Ref<Object> CrossSellGearboltBtn;

    // ---- Timed routines ----
    Routine DelayToAutoCollectFreeCoins();
    Routine RefreshFreeCoinGroupFrameView();
    Routine ShowFreeCoinGroupAnimation();
    Routine NoCoinsImageAnimation();
    Routine GetRewardAnimation();
    Routine AddCoinAnimation();
    Routine CoinTextAnimation();
    Routine BonusReadyAnimation();

private:
    // A promoted sibling game: its coin key, analytics name, store identities and reward flag.
    struct Sibling {
        const char* key;
        const char* name;
        const char* iosAppId;
        const char* iosScheme;
        const char* androidPackage;
        bool GameDb::*rewarded;
    };
    static const Sibling& SiblingAt(int index);
    Object* SiblingButton(int index) const;
    bool IsBonusDue() const;
    void RefreshSocialBtnAndCrossSellBtnView();
    bool RefreshSocialBtnView();
    bool DetectAppAndRefreshCrossSellView();
    void OpenSibling(int index);
    void DailyBonusBtnInCountingView();
    void DailyBonusBtnInReadyView();
    void GrantReward();
    void GreyButton(Object* button);
    Object* RewardButton() const;
    int RewardBaseHeight() const;
    int CountUpStep() const;
    void MakeCoin(int x, int y);

    // The store-close handlers subscribed by sibling presses; they leave the event with the page.
    std::vector<int> storeReturns_;
};

}  // namespace wimbly
