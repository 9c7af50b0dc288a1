#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Image;
class Text;
class TweenPlayer;

// The parts of the window that chooses between the English variants. The home screen chooses
// US English silently on the first visit, so nothing shows the window; it is kept for the day a
// player is asked.
class SelectLanguage : public Component {
public:
    void Bind(Binder& b) override;

    Ref<Object> WindowGroup, BgCImage, TouchPanel;
    Ref<Object> US_Group, US_Flag, US_Text, US_Shadow;
    Ref<Object> UK_Group, UK_Flag, UK_Text, UK_Shadow;
};

// Plays one tween of its object when the template asks.
class HomeLineAnim : public Component {
public:
    void Bind(Binder& b) override;
    void LinePlay();

    Ref<TweenPlayer> lineTween;
};

// The screen the game opens on and comes back to: Play, test my friends, the intro chat,
// settings, shop and free coins with the count-down to the next daily bonus, and the small
// switches. Not pinned: every visit is a fresh copy, so its flags start false each time.
class HomeScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void Update() override;
    void OnViewEnable() override;
    void OnViewDisable() override;
    void OnBackBtnClick() override;

    void OnPlayButtonClicked();
    void OnTestFriendsButtonClicked();
    void PlayTestFriendsMode();
    void ShowHomeToStageAnimation();
    void OnIntroBtnClick();
    void OnSettingBtnClick();
    void OnShopBtnClick();
    void OnFreeCoinBtnClick();
    void OnFacebookBtnClick() {}
    void OnFBLoginComplete() {}
    void OnHiringImageClick();
    void OpenRatePopUp();
    void Rate();
    void Later();
    void yesBtnClick();
    void noBtnClick();
    void On_US_SelectButtonClick();
    void On_UK_SelectButtonClick();
    void On_US_SelectButtonPointerEnter();
    void On_US_SelectButtonPointerExit();
    void On_UK_SelectButtonPointerEnter();
    void On_UK_SelectButtonPointerExit();

    // The test is over: says so with the minutes played in all, then lets Play work again.
    void ShowPlayAlertAfterFinishedGame();
    // One button; the message counts the questions left and names the time limit.
    static void ShowNewRulesToOldUserAlert();
    // The store's page of this game, as the rate dialog opens it.
    static std::string StorePageUrl();

    Ref<Image> BackgroundImage;
    Ref<Object> HomeTitleImage, ProImage;
    Ref<Image> PlayButton, IntroButton, TestMyFriendButton, FacebookButton, FreeCoinsButton;
    Ref<Image> SettingButton, ShopButton;
    Ref<Object> AddPeopleGroup, HiringImage;
    Ref<Image> IconCoinImage, GiftTopImage, GiftBottomImage;
    Ref<Object> TimerGroup;
    Ref<Image> BonusReadyImage;
    Ref<SelectLanguage> SelectLanguageGroup;
    Ref<Object> exitCanvas, rateCanvas;
    Ref<Object> share, rate, music, sound, vibrate;
    Ref<TweenPlayer> bulbTween;

    std::array<Ref<Text>, 4> TimerGroupText;
    bool isClosingSecene = false;
    bool isBonusCoinReady = false;
    int totalSeconds = 0;
    int spanSeconds = 0;

private:
    void PrepareEnterHome();
    void RefreshButtons();
    int ClockSeconds() const;
    Routine EnterHomeAnimation();
    Routine HomeToStageAnimation();
    Routine FreeCoinsBtnAnimation();
    Routine BonusReadyAnimation();
    Routine HideSelectEnglishLocale();
    Routine ShowSelectEnglishLocale();
    Routine USPointerEnterAnimation();
    Routine USPointerExitAnimation();
    Routine UKPointerEnterAnimation();
    Routine UKPointerExitAnimation();
    Routine HiringImageAnimation();

    bool holdsPause_ = false;
};

}  // namespace wimbly
