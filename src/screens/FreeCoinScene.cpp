/*
 * Runs the free-coins page: the daily bonus with its countdown, the rewarded video, the social
 * offers and the sibling apps. Opening it fills in the amounts, picks which offers to show and
 * slides the buttons in; a bonus already due is then collected without a press. Update compares
 * the clock with the stored bonus time and switches the bonus button between countdown and ready.
 * Whatever earns a reward calls ShowGetRewardView with the reward's key, which the collecting step
 * uses later. Videos and installed apps are credited before the player collects, the bonus and the
 * two social follows only while collecting.
 */
#include "screens/FreeCoinScene.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/Zu.h"
#include "framework/ZuAnimation.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuDateTime.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/TestingVariable.h"
#include "services/AdsController.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

namespace {

GameDb* Db() {
    return GameMgr::Db();
}

void Log(const std::string& button, const std::string& action) {
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->LogFreeCoinSceneEvent(button, action);
}

// Falls back to the key itself when there is no translation, so a label is never left blank for
// want of one.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

// Prefers the object's own text, then looks through its children, inactive ones included, so that
// labels can be filled in before they are shown.
Text* TextOf(Object* object) {
    if (!object) return nullptr;
    if (Text* text = object->Get<Text>()) return text;
    return object->GetInChildren<Text>(true);
}

void SetTextOf(Object* object, const std::string& value) {
    if (Text* text = TextOf(object)) text->SetText(value);
}

// Buttons are addressed by child position in this class, and a missing child yields null, which
// the other helpers here quietly ignore.
Object* ChildOf(Object* object, size_t index) {
    return object && index < object->ChildCount() ? object->Child(index) : nullptr;
}

void Show(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Takes the ancestors into account: a button that is switched on inside a hidden group doesn't
// count as active.
bool IsActive(Object* object) {
    return object && object->ActiveInHierarchy();
}

void FadeGraphic(Object* object, float alpha, float seconds) {
    if (object && object->Get<Graphic>()) FadeTo(*object, alpha, seconds).SetEase(Ease::InOutSine);
}

}  // namespace

// The index must lie between 0 and 3, as it is not checked. The order has to match SiblingButton.
// The keys must keep their "CrossSell" prefix, by which the reward code picks the burst height and
// the counter step, and the last entry points to the GameDb flag that marks the app as already
// rewarded.
const FreeCoinScene::Sibling& FreeCoinScene::SiblingAt(int index) {
    static const Sibling siblings[] = {
        {"CrossSellGearbolt", "Gearbolt", "", "comquillferngearbolt://", "com.quillfern.gearbolt",
         &GameDb::hasGearboltInstalledGetCoins},
        {"CrossSellShellkart", "Shellkart", "", "comquillfernshellkart://",
         "com.quillfern.shellkart", &GameDb::hasShellkartInstalledGetCoins},
        {"CrossSellGritty2", "Gritty2", "", "comquillferngritty2://", "com.quillfern.gritty2",
         &GameDb::hasGritty2InstalledGetCoins},
        {"CrossSellStern2", "Stern2", "", "comquillfernstern2://", "com.quillfern.stern2",
         &GameDb::hasStern2InstalledGetCoins},
    };
    return siblings[index];
}

Object* FreeCoinScene::SiblingButton(int index) const {
    // Same order as the table in SiblingAt; if one changes without the other, a press or a reward
    // would land on the wrong button.
    const Ref<Object>* buttons[] = {&CrossSellGearboltBtn, &CrossSellShellkartBtn,
                                    &CrossSellGritty2Btn, &CrossSellStern2Btn};
    return buttons[index]->Get();
}

void FreeCoinScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("NoCoinBgImage", NoCoinBgImage);
    b.Field("DailyBonusBtn", DailyBonusBtn);
    b.Field("WatchVideoBtn", WatchVideoBtn);
    b.Field("GetRewardGroup", GetRewardGroup);
    b.Field("FreeCoinsGroup", FreeCoinsGroup);
    b.Field("RewardShineImage", RewardShineImage);
    b.Optional("PopUpBgImage", PopUpBgImage);
    b.Optional("PopUpBgImage2", PopUpBgImage2);
    b.Field("Gift1Image", Gift1Image);
    b.Field("Gift2Image", Gift2Image);
    b.Field("RewardText", RewardText);
    b.Optional("BonusTimerMinText", BonusTimerMinText);
    b.Optional("BonusTimerSecText", BonusTimerSecText);
    b.Field("IconCoinTemplate", IconCoinTemplate);
    b.Field("CoinCollectGroup", CoinCollectGroup);
    b.Field("DisableFrontTouchPanel", DisableFrontTouchPanel);
    b.Field("BackBtn", BackBtn);
    b.Field("BuyCoinBtn", BuyCoinBtn);
    b.Field("BonusTimingGroup", BonusTimingGroup);
    b.Field("SocialBtnGroup", SocialBtnGroup);
    b.Field("FBLogInBtn", FBLogInBtn);
    b.Field("FBLikeUsBtn", FBLikeUsBtn);
    b.Field("TwitterFollowUsBtn", TwitterFollowUsBtn);
    b.Field("CrossSellBtnGroup", CrossSellBtnGroup);
    b.Field("CrossSellStern2Btn", CrossSellStern2Btn);
    b.Field("CrossSellGritty2Btn", CrossSellGritty2Btn);
    b.Field("CrossSellShellkartBtn", CrossSellShellkartBtn);
    b.Field("CrossSellGearboltBtn", CrossSellGearboltBtn);
    b.Handler("OnDailyBonusBtnClick", &FreeCoinScene::OnDailyBonusBtnClick);
    b.Handler("OnWatchVideoBtnClick", &FreeCoinScene::OnWatchVideoBtnClick);
    b.Handler("OnFacebookLikeUsBtnClick", &FreeCoinScene::OnFacebookLikeUsBtnClick);
    b.Handler("OnTwitterFollowUsBtnClick", &FreeCoinScene::OnTwitterFollowUsBtnClick);
    b.Handler("OnFacebookLogInBtnClick", &FreeCoinScene::OnFacebookLogInBtnClick);
    b.Handler("OnCrossSellGearboltBtnClick", &FreeCoinScene::OnCrossSellGearboltBtnClick);
    b.Handler("OnCrossSellShellkartBtnClick", &FreeCoinScene::OnCrossSellShellkartBtnClick);
    b.Handler("OnCrossSellGritty2BtnClick", &FreeCoinScene::OnCrossSellGritty2BtnClick);
    b.Handler("OnCrossSellStern2BtnClick", &FreeCoinScene::OnCrossSellStern2BtnClick);
    b.Handler("OnGetRewardBtnClick", &FreeCoinScene::OnGetRewardBtnClick);
    b.Handler("OnBuyCoinBtnClick", &FreeCoinScene::OnBuyCoinBtnClick);
    b.Handler("OnBackBtnClick", &FreeCoinScene::OnBackBtnClick);
    b.Handler("OnEscapeBtnClick", &FreeCoinScene::OnEscapeBtnClick);
}

// Whole seconds of local time: a UTC reading of 1000.9 with an offset of 7200 gives 8200. The
// bonus time is stored from this same clock, so it must not be compared with plain UTC.
int64_t FreeCoinScene::DailyBonusClock() {
    return int64_t(std::floor(ZuDateTime::NowUtcSeconds())) + ZuDateTime::LocalOffsetSeconds();
}

bool FreeCoinScene::IsBonusDue() const {
    const GameDb* db = Db();
    const GameMgr* game = GM::GameMgr();
    if (!db || !game) return false;
    // Works from the last stored reading and does not take a new one, so totalSeconds has to be
    // refreshed first where a current answer matters. A bonus stored at 10000 with a wait of 3600
    // is due from 13600 on, that second included. The sum is widened to 64 bits before adding so
    // that it can't overflow an int.
    return totalSeconds >= int64_t(db->dailyBonusTimeInSecond) + game->DailyBonusTime;
}

// ---- Showing and hiding ----

void FreeCoinScene::OnViewEnable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->EnableBlur();
        game->Pause();
    }
    PrepareView();
    ShowFreeCoinGroup();
    // IsBonusDue reads this value, which may still date from the last time the page was open.
    totalSeconds = DailyBonusClock();
    if (IsBonusDue()) StartRoutine(&FreeCoinScene::DelayToAutoCollectFreeCoins);
}

void FreeCoinScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->DisableBlur();
        game->Resume();
    }
    // Ends a pending automatic collection or coin burst along with the page, so none of them
    // carries on while it is hidden.
    StopAllRoutines();
}

// A store page left open when the page goes must not call back into it.
void FreeCoinScene::OnDestroy() {
    // The service may already be gone at shutdown, in which case there is nothing left to
    // unsubscribe from.
    if (auto* native = Singleton<ZuNativeHelper>::Instance()) {
        for (int id : storeReturns_) native->onAppStoreCloseDelegate.Unsubscribe(id);
    }
    storeReturns_.clear();
}

// Brings the whole page up to date and is run again after each collected reward, so it must not
// rely on the state the last run left behind.
void FreeCoinScene::PrepareView() {
    if (Object* ready = ChildOf(DailyBonusBtn.Get(), 1)) {
        if (Object* pulse = ChildOf(ready, 1)) pulse->SetScale(1.f);
    }
    const RemoteConfig& remote = ZuRemote::Config();
    GameMgr* game = GM::GameMgr();
    // The social amounts come straight from the remote configuration, whereas the video and the
    // daily bonus take theirs from the testing variables, just as RewardAmountOf does.
    SetTextOf(ChildOf(FBLogInBtn.Get(), 0), std::to_string(remote.FaceBookLoginCoinValue));
    SetTextOf(ChildOf(FBLikeUsBtn.Get(), 0), std::to_string(remote.FacebookLikeUsCoinValue));
    SetTextOf(ChildOf(TwitterFollowUsBtn.Get(), 0),
              std::to_string(remote.TwitterFollowUsCoinValue));
    if (game) {
        SetTextOf(ChildOf(ChildOf(WatchVideoBtn.Get(), 1), 0),
                  std::to_string(game->testingVariable().WatchVideoCoinValue));
    }
    for (int i = 0; i < 4; ++i) {
        SetTextOf(ChildOf(SiblingButton(i), 0),
                  std::to_string(game ? game->EarnAmountOf(SiblingAt(i).key) : 0));
    }
    // Comes before the quota is read below, so the video button is judged by the reloaded count.
    if (game) game->ReloadVideoCount();
    const GameDb* db = Db();
    Show(WatchVideoBtn.Get(), db && db->videoDailyQuatus > 0);
    // The missing-coins banner is hidden on each refresh, so ShowNoCoinsImage has to be called
    // after the page has opened.
    Show(NoCoinBgImage.Get(), false);
    if (game) {
        SetTextOf(ChildOf(ChildOf(DailyBonusBtn.Get(), 1), 0),
                  std::to_string(game->testingVariable().DailyBonusCoinNormalValue));
    }
    RefreshSocialBtnAndCrossSellBtnView();
    // Has to follow the choice of offers, because it places the groups according to which buttons
    // are active.
    RestartRoutine(&FreeCoinScene::RefreshFreeCoinGroupFrameView);
}

void FreeCoinScene::ShowFreeCoinGroup() {
    RestartRoutine(&FreeCoinScene::ShowFreeCoinGroupAnimation);
}

Routine FreeCoinScene::ShowFreeCoinGroupAnimation() {
    // Going back to the button group always closes the reward panel, which OnGetRewardBtnClick
    // relies on.
    Show(GetRewardGroup.Get(), false);
    Show(BackBtn.Get(), true);
    const float t = 0.3f;
    Object* buy = BuyCoinBtn.Get();
    Object* label = ChildOf(buy, 0);
    for (Object* part : {buy, label}) {
        if (auto* graphic = part ? part->Get<Graphic>() : nullptr) graphic->SetAlpha(0);
    }
    // Placed at 800 before it is activated, so the first visible frame already shows it at the
    // start of its slide down to 110.
    FreeCoinsGroup->SetAnchoredPosition({0, 800});
    FreeCoinsGroup->SetActive(true);
    MoveAnchoredY(*FreeCoinsGroup, 110, t).SetEase(Ease::InOutSine);
    co_await Seconds(t);
    FadeGraphic(buy, 1, t);
    FadeGraphic(label, 1, t);
    co_await Seconds(t);
}

// ---- The daily bonus ----

void FreeCoinScene::Update() {
    // While the reward panel has replaced the buttons the clock stands still here, and the bonus
    // button is left as it was.
    if (!IsActive(FreeCoinsGroup.Get())) return;
    totalSeconds = DailyBonusClock();
    if (!IsBonusDue()) {
        // The countdown is redrawn on every frame, but only once a collected bonus or other code
        // has set timerCounting.
        if (timerCounting) DailyBonusBtnInCountingView();
        isShining = false;
    } else if (!isShining) {
        // isShining lets the ready look be applied once, when the bonus falls due, rather than on
        // every frame.
        timerCounting = false;
        isShining = true;
        DailyBonusBtnInReadyView();
    }
}

void FreeCoinScene::DailyBonusBtnInCountingView() {
    const GameDb* db = Db();
    const GameMgr* game = GM::GameMgr();
    if (!db || !game) return;
    // Clamped at zero, so a bonus that falls due between two readings never shows a negative time.
    span = std::max<int64_t>(
        0, int64_t(game->DailyBonusTime) + db->dailyBonusTimeInSecond - DailyBonusClock());
    const int64_t hours = span / 3600, minutes = span / 60 % 60, seconds = span % 60;
    Object* group = BonusTimingGroup.Get();
    // Only the two largest units are shown. 3725 s reads as 1 hour and 2 minutes, dropping the 5
    // seconds, while 125 s reads as 2 minutes and 5 seconds.
    const bool underAnHour = hours == 0;
    SetTextOf(ChildOf(group, 0), std::to_string(underAnHour ? minutes : hours));
    SetTextOf(ChildOf(group, 1),
              Term(underAnHour ? "FreeCoin_TimingGroupMinText" : "FreeCoin_TimingGroupHrText"));
    SetTextOf(ChildOf(group, 2), std::to_string(underAnHour ? seconds : minutes));
    SetTextOf(ChildOf(group, 3),
              Term(underAnHour ? "FreeCoin_TimingGroupSecText" : "FreeCoin_TimingGroupMinText"));
    // Child 1 is the ready face with the amount and child 2 the countdown; just one of them is on
    // at a time.
    Show(ChildOf(DailyBonusBtn.Get(), 1), false);
    Show(ChildOf(DailyBonusBtn.Get(), 2), true);
    DailyBonusBtn->SetScale(1.f);
}

void FreeCoinScene::DailyBonusBtnInReadyView() {
    if (GameMgr* game = GM::GameMgr()) {
        SetTextOf(ChildOf(ChildOf(DailyBonusBtn.Get(), 1), 0),
                  std::to_string(game->testingVariable().DailyBonusCoinNormalValue));
    }
    Show(ChildOf(DailyBonusBtn.Get(), 1), true);
    Show(ChildOf(DailyBonusBtn.Get(), 2), false);
}

void FreeCoinScene::OnDailyBonusBtnClick(PointerEvent& eventData) {
    Log("DailyBonus", "BtnClick");
    // Lets Update apply the ready look afresh if the bonus is due when the buttons are next
    // visible.
    isShining = false;
    Show(NoCoinBgImage.Get(), false);
    // The reading the countdown last took, so the press agrees with what the button shows.
    if (!IsBonusDue()) {
        // An event that carries no pressed object still shakes something: the bonus button itself.
        Object* pressed = eventData.pressed ? eventData.pressed.Get() : DailyBonusBtn.Get();
        if (auto* shake = Singleton<ZuAnimation>::Instance()) shake->Shake(pressed, 0.15f, 0.4f);
        return;
    }
    // Only opens the panel. The coins and the new countdown follow in GrantReward, once the player
    // collects.
    ShowGetRewardView("DailyBonus");
}

Routine FreeCoinScene::DelayToAutoCollectFreeCoins() {
    // Keeps the player from pressing anything during the 1.6 s before the reward opens;
    // ShowGetRewardView lowers the panel again.
    Show(DisableFrontTouchPanel.Get(), true);
    const float t = 0.1f;
    co_await Seconds(0.8f);
    // Together with the wait above this makes 1.1 s, so the page has finished sliding in before
    // the button pulses.
    co_await Seconds(3 * t);
    ScaleTo(*DailyBonusBtn, 1.05f, t).SetEase(Ease::InOutSine);
    co_await Seconds(t);
    ScaleTo(*DailyBonusBtn, 1.f, t).SetEase(Ease::InOutSine);
    co_await Seconds(t);
    co_await Seconds(0.3f);
    ShowGetRewardView("DailyBonus");
}

Routine FreeCoinScene::BonusReadyAnimation() {
    co_await Seconds(0.3f);
}

// ---- Offers ----

void FreeCoinScene::RefreshSocialBtnAndCrossSellBtnView() {
    // Everything is switched off first, so an offer that has since been used up doesn't stay from
    // the last refresh.
    for (Object* button : {FBLogInBtn.Get(), FBLikeUsBtn.Get(), TwitterFollowUsBtn.Get()})
        Show(button, false);
    for (int i = 0; i < 4; ++i) Show(SiblingButton(i), false);
    const RemoteConfig& remote = ZuRemote::Config();
    // Sibling apps are offered only outside review and with the remote switch on. Then a roll
    // decides which kind goes first, and the other kind steps in when the first has nothing left
    // to offer. Otherwise only the social offers are tried.
    if (!remote.InReview() && remote.IsShowFreeCoinCrossSellBtn) {
        if (GetWorld().RandomRange(0, 100) <= 50) {
            if (!RefreshSocialBtnView()) DetectAppAndRefreshCrossSellView();
        } else if (!DetectAppAndRefreshCrossSellView()) {
            RefreshSocialBtnView();
        }
    } else {
        RefreshSocialBtnView();
    }
}

// Shows one social offer at a time, the like before the follow, and returns false once both have
// been rewarded. The login button is not switched on here.
bool FreeCoinScene::RefreshSocialBtnView() {
    const GameDb* db = Db();
    if (!db) return false;
    if (!db->hasFacebookLikeUsGetCoins) {
        Show(FBLikeUsBtn.Get(), true);
        return true;
    }
    if (!db->hasTwitterFollowUsGetCoins) {
        Show(TwitterFollowUsBtn.Get(), true);
        return true;
    }
    return false;
}

// Unlike the social offers, all siblings not yet rewarded are shown together. The result tells the
// caller whether there was any, so that it can fall back on the other kind.
bool FreeCoinScene::DetectAppAndRefreshCrossSellView() {
    const GameDb* db = Db();
    if (!db) return false;
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        const bool open = !(db->*SiblingAt(i).rewarded);
        Show(SiblingButton(i), open);
        // Only the first open sibling is logged as shown, however many buttons appear.
        if (open && !any) Log(SiblingAt(i).name, "ShowBtn");
        any = any || open;
    }
    return any;
}

bool FreeCoinScene::IsShowCrossSellInRandom() {
    return GetWorld().RandomRange(0, 100) > 50;
}

void FreeCoinScene::OpenSibling(int index) {
    const Sibling& sibling = SiblingAt(index);
    Log(sibling.name, "BtnClick");
    auto* native = Singleton<ZuNativeHelper>::Instance();
    if (!native) return;
    native->OpenDeviceAppStore(sibling.iosAppId, sibling.androidPackage);
    // One handler per press, each leaving the event once it has run.
    Ref<FreeCoinScene> self(this);
    // The handler needs its own subscription number, which is known only once Subscribe has
    // returned. The shared integer is captured first and filled in afterwards.
    auto id = std::make_shared<int>(0);
    *id = native->onAppStoreCloseDelegate.Subscribe([self, id] {
        if (auto* helper = Singleton<ZuNativeHelper>::Instance())
            helper->onAppStoreCloseDelegate.Unsubscribe(*id);
        // The page may have been destroyed while the store was open; the handler has already left
        // the event by then and has nothing more to do.
        if (!self) return;
        std::erase(self->storeReturns_, *id);
        self->DetectInstalledAppAndShowReward();
    });
    // Kept so that OnDestroy can withdraw handlers whose store page has not closed yet.
    storeReturns_.push_back(*id);
}

// Rewards at most one app per call: the first in table order that is installed and not yet
// rewarded. With two new apps the second is found by the refresh after the first reward has been
// collected.
void FreeCoinScene::DetectInstalledAppAndShowReward() {
    GameDb* db = Db();
    auto* native = Singleton<ZuNativeHelper>::Instance();
    if (!db || !native) return;
    for (int i = 0; i < 4; ++i) {
        const Sibling& sibling = SiblingAt(i);
        if (db->*sibling.rewarded) continue;
        if (!native->DetectApp(sibling.iosScheme, sibling.androidPackage)) continue;
        ShowGetRewardView(sibling.key);
        // This flag is what stops the same app from being paid again on the next check.
        db->*sibling.rewarded = true;
        // Credited at once rather than on collecting; the panel and burst that follow only show
        // it.
        if (GameMgr* game = GM::GameMgr()) game->EarnCoins(sibling.key);
        Log(sibling.name, "Installed");
        return;
    }
}

Routine FreeCoinScene::RefreshFreeCoinGroupFrameView() {
    // Waits until the offers switched on in this frame have settled before looking at which are
    // active.
    co_await EndOfFrame();
    bool offer = false, sibling = false;
    for (Object* button : {FBLogInBtn.Get(), FBLikeUsBtn.Get(), TwitterFollowUsBtn.Get()})
        offer = offer || IsActive(button);
    for (int i = 0; i < 4; ++i) sibling = sibling || IsActive(SiblingButton(i));
    const bool both = IsActive(WatchVideoBtn.Get()) && (offer || sibling);
    // Also catches an app that was installed outside the store visit, as long as a sibling button
    // is on show.
    if (sibling) DetectInstalledAppAndShowReward();
    // With the video button and an offer both showing, the offers keep their place at 0. Otherwise
    // they move to 300.
    const Vec2 at = both ? Vec2(0, 0) : Vec2(0, 300);
    SocialBtnGroup->SetAnchoredPosition(at);
    CrossSellBtnGroup->SetAnchoredPosition(at);
}

// ---- Buttons ----

void FreeCoinScene::OnWatchVideoBtnClick() {
    if (AdsController::instance) AdsController::instance->ShowRewardedVideo();
}

void FreeCoinScene::OnVideoComplete() {
    // The player has already watched the video, so the coins are credited, the quota lowered and
    // both saved right away, without waiting for the collect button. GrantReward therefore pays
    // nothing for "Video".
    ShowGetRewardView("Video");
    if (GameMgr* game = GM::GameMgr()) game->EarnCoins("Video");
    if (GameDb* db = Db()) --db->videoDailyQuatus;
    if (auto* datastore = Singleton<ZuDatastore>::Instance())
        datastore->SaveGameDbToDiskImmediately();
}

void FreeCoinScene::OnFacebookLikeUsBtnClick() {
    Log("FBLike", "BtnClick");
    Show(NoCoinBgImage.Get(), false);
    // The reward panel opens before the web page does, and the coins are paid when the player
    // comes back and collects. GrantReward then sets the flag that retires the offer.
    ShowGetRewardView("FacebookLikeUs");
    if (auto* native = Singleton<ZuNativeHelper>::Instance();
        native && !ZuKey::FacebookPageUrl.empty())
        native->OpenUrl(ZuKey::FacebookPageUrl);
}

void FreeCoinScene::OnTwitterFollowUsBtnClick() {
    Log("TwitterFollowUs", "BtnClick");
    Show(NoCoinBgImage.Get(), false);
    // Follows the same path as the like button, with its own key and its own flag in GrantReward.
    ShowGetRewardView("TwitterFollowUs");
    if (auto* native = Singleton<ZuNativeHelper>::Instance();
        native && !ZuKey::TwitterPageUrl.empty())
        native->OpenUrl(ZuKey::TwitterPageUrl);
}

void FreeCoinScene::OnFacebookLogInBtnClick() {
    Show(NoCoinBgImage.Get(), false);
}

void FreeCoinScene::OnBuyCoinBtnClick() {
    if (GameMgr* game = GM::GameMgr()) game->GoToShopScene();
}

void FreeCoinScene::OnEscapeBtnClick() {
    // Closes the page directly, without the interstitial, the reward check or the way home that
    // OnBackBtnClick has.
    if (GameMgr* game = GM::GameMgr()) game->CloseFreeCoinScene();
}

void FreeCoinScene::OnBackBtnClick() {
    // Requested ahead of the checks below, so it is asked for even when the press doesn't close
    // the page.
    if (AdsController::instance) AdsController::instance->ShowInterstitial();
    // An open reward panel has to be collected first; leaving now would stop its routines before
    // the grant.
    if (IsActive(GetRewardGroup.Get())) return;
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    // Set when the page should lead to the home screen rather than back to the one that opened it.
    if (goBackToHome) {
        game->GoToHomeScene();
    } else {
        game->CloseFreeCoinScene();
    }
}

// ---- The coins-missing banner ----

void FreeCoinScene::ShowNoCoinsImage() {
    GameMgr* game = GM::GameMgr();
    SceneMgr* scenes = GM::SceneMgr();
    // A scene counts only if it exists and its view is active, since a scene object may remain
    // after its view has closed.
    auto shown = [scenes](const char* name) {
        BaseScene* scene = scenes ? scenes->GetScene(name) : nullptr;
        return scene && scene->IsViewActive();
    };
    // The price comes from the screen the player was about to pay on, tested in the order
    // solution, fail, clue; 50 stands in when none is active. With that price and 30 coins in hand
    // the banner reports 20 missing.
    int price = 50;
    if (game && shown("SolutionScene")) {
        price = game->SolutionCostCoin();
    } else if (game && shown("FailScene")) {
        price = game->testingVariable().ReviveCostCoinsValue;
    } else if (game && shown("ClueScene")) {
        price = game->ClueCostCoin();
    }
    const GameDb* db = Db();
    const int missing = price - (db ? db->TotalCoins() : 0);
    SetTextOf(ChildOf(NoCoinBgImage.Get(), 0),
              Localization::Current().Format(Term("FreeCoin_NoCoinBgImageText"), missing));
    // Restarting gives a repeated call its full showing time instead of letting the earlier run
    // hide the banner early.
    RestartRoutine(&FreeCoinScene::NoCoinsImageAnimation);
}

Routine FreeCoinScene::NoCoinsImageAnimation() {
    const float t = 0.3f;
    // Shrunk to nothing before it is activated, so it grows into view and does not appear at full
    // size for a frame.
    NoCoinBgImage->SetScale(0.f);
    co_await Seconds(t);
    NoCoinBgImage->SetActive(true);
    // The banner is drawn upside down in its template: this turn brings it upright.
    ScaleTo(*NoCoinBgImage, Vec3(-1, -1, 1), t).SetEase(Ease::InOutSine);
    // These 8 s include the 0.3 s the banner takes to open.
    co_await Seconds(8);
    NoCoinBgImage->SetActive(false);
}

WIMBLY_COMPONENT(FreeCoinScene);

}  // namespace wimbly
