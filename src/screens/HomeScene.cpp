/*
 * Runs the home page: it resets the page to a hidden state, reveals it in timed steps, and keeps
 * the free-coins countdown current on each frame. OnViewEnable sets the order: hide everything,
 * place the buttons, then start the entrance routine, which reads those positions. The routines
 * and Update share isBonusCoinReady, which decides when the bonus badge may pop, while
 * isClosingSecene keeps a second press from starting another way out. Buttons that leave the page
 * stop its routines first, because the gift animation loops without end. Play and test-friends
 * both end in ShowHomeToStageAnimation, which opens the level grid or fades the page into the
 * game.
 */
#include "screens/HomeScene.h"

#include "screens/IntroScene.h"

#include "base/Log.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "game/TestingVariable.h"
#include "screens/IntroScene.h"
#include "services/ZuAnalyticServerRez.h"
#include "services/ZuGeoip.h"

namespace wimbly {

namespace {

// Serves as both the length of one fade and the gap between steps of the entrance, so changing it
// stretches or shortens the whole sequence.
constexpr float kFade = 0.2f;
// The timer's last unit sits further out for the wider Chinese glyphs.
constexpr float kUnitXChinese = 45, kUnitX = 28.1f;

// Null when there is no scene manager as well as when the screen is not found, so callers test the
// result once.
StageScene* PlayScreen() {
    SceneMgr* scenes = GM::SceneMgr();
    return scenes ? scenes->GetScene<StageScene>() : nullptr;
}

// A term with no translation comes back as its own key, so a gap in the tables shows up as text on
// the screen and not as an empty label.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

ZuAnalyticServerRez* Analytics() {
    return Singleton<ZuAnalyticServerRez>::Instance();
}

// A button drawn from several parts carries a group alpha, and fades as one through it; a single
// picture or text fades through its own colour.
void LowerAlpha(Object* object, float by = 1) {
    if (!object) return;
    if (auto* group = object->Get<CanvasGroup>()) {
        // The floor at 0 lets an already hidden group be lowered again without its alpha going
        // negative.
        group->SetAlpha(std::max(0.f, group->alpha - by));
    } else if (auto* graphic = object->Get<Graphic>()) {
        graphic->SetAlpha(graphic->Alpha() - by);
    }
}

// Gives null for an empty reference or an index past the last child. LowerAlpha and Fade skip
// null, so the lists of parts below can name children without checking them first.
Object* ChildOf(const Ref<Image>& image, size_t index) {
    return image && image->GetObject().ChildCount() > index ? image->GetObject().Child(index)
                                                            : nullptr;
}

Object* ObjectOf(const Ref<Image>& image) {
    return image ? &image->GetObject() : nullptr;
}

void Fade(Object* object, float alpha, float seconds) {
    if (!object) return;
    if (auto* group = object->Get<CanvasGroup>()) {
        // The tween calls back over later frames, when the group may already be gone. Capturing a
        // Ref and testing it on each step avoids writing through a stale pointer.
        Ref<CanvasGroup> target(group);
        TweenValue(*object, group->alpha, alpha, seconds, [target](float value) {
            if (target) target->SetAlpha(value);
        }).SetEase(Ease::InOutSine);
    } else if (object->Get<Graphic>()) {
        FadeTo(*object, alpha, seconds).SetEase(Ease::InOutSine);
    }
}

void PlayTween(const Ref<Object>& object) {
    if (!object) return;
    if (auto* tween = object->Get<TweenPlayer>()) tween->Play();
}

// Each child of the timer that carries a text.
template <class F>
void ForTimerTexts(const Ref<Object>& group, F&& action) {
    if (!group) return;
    // Children without a Text are passed over, so the action gets both references valid.
    for (const auto& child : group->Children()) {
        if (auto* text = child->Get<Text>()) action(*child, *text);
    }
}

// A screen whose template this build lacks cannot be shown; rather than leave the player on an
// empty screen, the way leads back home.
void HomeUnlessShown(GameMgr& game, const std::string& screen) {
    SceneMgr* scenes = GM::SceneMgr();
    // Has to be asked after the attempt to open the screen: a scene that is missing and one that
    // exists but has no active view both count as not shown.
    BaseScene* shown = scenes ? scenes->GetScene(screen) : nullptr;
    if (shown && shown->IsViewActive()) return;
    log::Warning("the {} cannot be shown; back home", screen);
    game.GoToHomeScene();
}

std::string Digits(int value) {
    return Localization::Current().Format("{0:D}", value);
}

}  // namespace

// ---- SelectLanguage, HomeLineAnim ----

void SelectLanguage::Bind(Binder& b) {
    b.Field("WindowGroup", WindowGroup);
    b.Field("BgCImage", BgCImage);
    b.Field("TouchPanel", TouchPanel);
    b.Field("US_Group", US_Group);
    b.Field("US_Flag", US_Flag);
    b.Field("US_Text", US_Text);
    b.Field("US_Shadow", US_Shadow);
    b.Field("UK_Group", UK_Group);
    b.Field("UK_Flag", UK_Flag);
    b.Field("UK_Text", UK_Text);
    b.Field("UK_Shadow", UK_Shadow);
}

void HomeLineAnim::Bind(Binder& b) {
    b.Field("lineTween", lineTween);
    b.Handler("LinePlay", &HomeLineAnim::LinePlay);
}

void HomeLineAnim::LinePlay() {
    if (lineTween) lineTween->Play();
}

// ---- HomeScene ----

void HomeScene::Bind(Binder& b) {
    // This override takes the place of the base version, so the base has to be called here for its
    // own members to be bound.
    BaseScene::Bind(b);
    b.Field("BackgroundImage", BackgroundImage);
    b.Field("HomeTitleImage", HomeTitleImage);
    b.Field("ProImage", ProImage);
    b.Field("PlayButton", PlayButton);
    b.Field("IntroButton", IntroButton);
    b.Field("TestMyFriendButton", TestMyFriendButton);
    b.Field("FacebookButton", FacebookButton);
    b.Field("FreeCoinsButton", FreeCoinsButton);
    b.Field("SettingButton", SettingButton);
    b.Field("ShopButton", ShopButton);
    b.Field("AddPeopleGroup", AddPeopleGroup);
    b.Field("HiringImage", HiringImage);
    b.Field("IconCoinImage", IconCoinImage);
    b.Field("GiftTopImage", GiftTopImage);
    b.Field("GiftBottomImage", GiftBottomImage);
    b.Field("TimerGroup", TimerGroup);
    b.Field("BonusReadyImage", BonusReadyImage);
    b.Field("SelectLanguageGroup", SelectLanguageGroup);
    b.Field("exitCanvas", exitCanvas);
    b.Field("rateCanvas", rateCanvas);
    b.Field("share", share);
    b.Field("rate", rate);
    b.Field("music", music);
    b.Field("sound", sound);
    b.Field("vibrate", vibrate);
    b.Field("bulbTween", bulbTween);
    b.Handler("OnPlayButtonClicked", &HomeScene::OnPlayButtonClicked);
    b.Handler("OnTestFriendsButtonClicked", &HomeScene::OnTestFriendsButtonClicked);
    b.Handler("OnIntroBtnClick", &HomeScene::OnIntroBtnClick);
    b.Handler("OnSettingBtnClick", &HomeScene::OnSettingBtnClick);
    b.Handler("OnShopBtnClick", &HomeScene::OnShopBtnClick);
    b.Handler("OnFreeCoinBtnClick", &HomeScene::OnFreeCoinBtnClick);
    b.Handler("OnFacebookBtnClick", &HomeScene::OnFacebookBtnClick);
    b.Handler("OnFBLoginComplete", &HomeScene::OnFBLoginComplete);
    b.Handler("OnHiringImageClick", &HomeScene::OnHiringImageClick);
    b.Handler("OpenRatePopUp", &HomeScene::OpenRatePopUp);
    b.Handler("Rate", &HomeScene::Rate);
    b.Handler("Later", &HomeScene::Later);
    b.Handler("yesBtnClick", &HomeScene::yesBtnClick);
    b.Handler("noBtnClick", &HomeScene::noBtnClick);
    b.Handler("On_US_SelectButtonClick", &HomeScene::On_US_SelectButtonClick);
    b.Handler("On_UK_SelectButtonClick", &HomeScene::On_UK_SelectButtonClick);
    b.Handler("On_US_SelectButtonPointerEnter", &HomeScene::On_US_SelectButtonPointerEnter);
    b.Handler("On_US_SelectButtonPointerExit", &HomeScene::On_US_SelectButtonPointerExit);
    b.Handler("On_UK_SelectButtonPointerEnter", &HomeScene::On_UK_SelectButtonPointerEnter);
    b.Handler("On_UK_SelectButtonPointerExit", &HomeScene::On_UK_SelectButtonPointerExit);
}

void HomeScene::OnViewEnable() {
    // The five small switches start at zero size. They are not in the fade lists; the entrance
    // plays the tween that each one carries instead.
    for (const Ref<Object>* small : {&share, &rate, &music, &sound, &vibrate}) {
        if (*small) (*small)->SetScale(0.f);
    }
    if (GameMgr* game = GM::GameMgr()) {
        game->EnableBlur();
        // The page takes the pause at most once. If the view is enabled again without being
        // disabled in between, the flag prevents a second Pause that the single Resume in
        // OnViewDisable would not balance.
        if (!holdsPause_) game->Pause();
        holdsPause_ = true;
    }
    if (Zu::EngineRez) Zu::EngineRez->HomeScene_OnShow();

    isClosingSecene = false;
    // The order matters: the parts are hidden first, then Play gets its place, and only then does
    // the entrance start, since it computes the title's landing height from where Play stands.
    PrepareEnterHome();
    RefreshButtons();
    StartRoutine(&HomeScene::EnterHomeAnimation);

    // Child 3 is the second unit label, the last of the four timer texts. Only its x depends on
    // the language; its y is kept.
    if (TimerGroup && TimerGroup->ChildCount() > 3) {
        Object& unit = *TimerGroup->Child(3);
        const bool chinese = Localization::Current().CurrentLanguage() == "Chinese (Traditional)";
        const Vec3 at = unit.LocalPosition();
        unit.SetLocalPosition(Vec3(chinese ? kUnitXChinese : kUnitX, at.y, 0));
    }
    GameDb* db = GameMgr::Db();
    // Until a variant of English has been stored, the US one is taken without asking. The call
    // sets hasSelectEnglishLocale, so later visits skip it.
    if (db && !db->hasSelectEnglishLocale) On_US_SelectButtonClick();
    // Slots follow child order: number, unit, number, unit. Update fills them by the same index,
    // so reordering the timer's children would mix up figures and labels. A missing child or one
    // without a text leaves a null slot, which Update skips.
    for (size_t i = 0; i < TimerGroupText.size(); ++i) {
        Object* child = TimerGroup && TimerGroup->ChildCount() > i ? TimerGroup->Child(i) : nullptr;
        TimerGroupText[i] = child ? child->Get<Text>() : nullptr;
    }
}

void HomeScene::OnViewDisable() {
    log::Info("closed");
    if (GameMgr* game = GM::GameMgr()) {
        game->DisableBlur();
        // Resumes only if this page took the pause, so a disable without a matching enable cannot
        // release a pause held by something else.
        if (holdsPause_) game->Resume();
    }
    holdsPause_ = false;
}

// An open pop-up is closed before anything else happens, the exit question ahead of the rating
// one. Only with both closed does back ask whether to quit, so pressing back twice opens and then
// dismisses that question.
void HomeScene::OnBackBtnClick() {
    if (exitCanvas && exitCanvas->ActiveSelf()) {
        exitCanvas->SetActive(false);
    } else if (rateCanvas && rateCanvas->ActiveSelf()) {
        rateCanvas->SetActive(false);
    } else if (exitCanvas) {
        exitCanvas->SetActive(true);
    }
}

void HomeScene::PrepareEnterHome() {
    if (BonusReadyImage) BonusReadyImage->GetObject().SetActive(false);
    // Parks the title 1500 units up; EnterHomeAnimation slides it down from there.
    if (HomeTitleImage) HomeTitleImage->SetLocalPosition(Vec2(0, 1500));
    if (ProImage) ProImage->SetActive(ZuKey::IsPaidVersion);
    if (PlayButton) PlayButton->GetObject().SetActive(true);

    // Buttons and their children are listed separately because lowering a plain graphic changes
    // its own colour only. A part added here also needs a fade in EnterHomeAnimation, or it stays
    // invisible.
    for (Object* part :
         {ObjectOf(PlayButton), ObjectOf(FacebookButton), ChildOf(FacebookButton, 0),
          ChildOf(FacebookButton, 1), ObjectOf(TestMyFriendButton), ChildOf(TestMyFriendButton, 0),
          ObjectOf(FreeCoinsButton), ChildOf(FreeCoinsButton, 0), ObjectOf(IntroButton),
          ObjectOf(SettingButton), ObjectOf(ShopButton), ObjectOf(IconCoinImage),
          ObjectOf(GiftTopImage), ObjectOf(GiftBottomImage), ObjectOf(BonusReadyImage)}) {
        LowerAlpha(part);
    }
    if (GiftTopImage) {
        // The gift routine can be stopped in the middle of a swing when the player leaves, so the
        // lid's angle and the places of lid and coin are put back by hand.
        GiftTopImage->GetObject().SetRotation(0);
        GiftTopImage->GetObject().SetLocalPosition(Vec2(-300, 35));
    }
    if (IconCoinImage) IconCoinImage->GetObject().SetLocalPosition(Vec2(-300, -4));
    ForTimerTexts(TimerGroup, [](Object&, Text& text) {
        text.SetColor(Color::Bytes(255, 182, 7).WithAlpha(0));
    });
    // Lowered by 0.9 and not by 1, so an amount text at full alpha keeps 0.1 until the entrance
    // fades it up.
    LowerAlpha(ChildOf(BonusReadyImage, 0), 0.9f);
    isBonusCoinReady = false;
}

void HomeScene::RefreshButtons() {
    GameDb* db = GameMgr::Db();
    if (!db || !PlayButton || !TestMyFriendButton) return;
    Object& friends = TestMyFriendButton->GetObject();
    Object& play = PlayButton->GetObject();
    // With highestStageNum at 0 or 1 the friends button is hidden and Play takes its spot; from 2
    // on both show, with Play 250 above. Both cases measure from the friends button and never from
    // Play itself, so repeated calls do not make Play drift.
    if (db->highestStageNum < 2) {
        friends.SetActive(false);
        play.SetAnchoredPosition(friends.AnchoredPosition());
    } else {
        friends.SetActive(true);
        play.SetAnchoredPosition(friends.AnchoredPosition() + Vec2(0, 250));
    }
}

// Reveals the page from the top down in steps of kFade. The title takes 0.6 s and nine steps of
// 0.2 s follow, so the gift starts moving and the badge is released about 2.4 s after the start.
Routine HomeScene::EnterHomeAnimation() {
    // Set early on purpose: Update treats true as "badge already started" and returns, so a bonus
    // that is due at this point does not pop its badge over the half-revealed page.
    isBonusCoinReady = true;
    if (HomeTitleImage && PlayButton) {
        const Vec3 at = HomeTitleImage->LocalPosition();
        // The title lands 518 above Play wherever RefreshButtons put it: with Play at y -100 it
        // stops at 418.
        const float y = PlayButton->GetObject().LocalPosition().y + 518;
        MoveLocal(*HomeTitleImage, Vec3(at.x, y, at.z), 0.6f).SetEase(Ease::InOutSine);
    }
    if (bulbTween) bulbTween->Play();
    co_await Seconds(0.6f);

    Fade(ObjectOf(PlayButton), 1, kFade);
    co_await Seconds(kFade);
    Fade(ObjectOf(TestMyFriendButton), 1, kFade);
    Fade(ChildOf(TestMyFriendButton, 0), 1, kFade);
    co_await Seconds(kFade);
    Fade(ObjectOf(FacebookButton), 1, kFade);
    Fade(ChildOf(FacebookButton, 0), 1, kFade);
    Fade(ChildOf(FacebookButton, 1), 1, kFade);
    co_await Seconds(kFade);
    Fade(ObjectOf(FreeCoinsButton), 1, kFade);
    Fade(ChildOf(FreeCoinsButton, 0), 1, kFade);
    Fade(ObjectOf(GiftBottomImage), 1, kFade);
    Fade(ObjectOf(GiftTopImage), 1, kFade);
    PlayTween(share);
    co_await Seconds(kFade);
    PlayTween(rate);
    co_await Seconds(kFade);
    PlayTween(sound);
    co_await Seconds(kFade);
    PlayTween(music);
    co_await Seconds(kFade);
    PlayTween(vibrate);
    ForTimerTexts(TimerGroup, [](Object& child, Text&) { Fade(&child, 1, kFade); });
    Fade(ObjectOf(BonusReadyImage), 1, kFade);
    Fade(ChildOf(BonusReadyImage, 0), 1, kFade);
    co_await Seconds(kFade);
    Fade(ObjectOf(SettingButton), 1, kFade);
    Fade(ObjectOf(ShopButton), 1, kFade);
    Fade(ObjectOf(IntroButton), 1, kFade);
    co_await Seconds(kFade);
    RestartRoutine(&HomeScene::FreeCoinsBtnAnimation);
    // The coin was hidden with the other parts but has no fade above, so it turns opaque here in
    // one go, as the gift starts to move.
    if (IconCoinImage) IconCoinImage->SetColor(palette::white);
    // Hands the badge back to Update, which starts BonusReadyAnimation on its next pass if the
    // bonus is due.
    isBonusCoinReady = false;
    co_await Seconds(0.4f);
}

// Seconds in local time, UTC plus the device's offset. The result is compared with
// dailyBonusTimeInSecond, so the stored moment must be taken from the same kind of clock; mixing
// in plain UTC would shift the countdown by the offset.
int HomeScene::ClockSeconds() const {
    const Device& device = GetWorld().GetPlatform().device;
    return int(device.UtcSeconds() + device.UtcOffsetSeconds());
}

void HomeScene::Update() {
    GameDb* db = GameMgr::Db();
    GameMgr* game = GM::GameMgr();
    if (!db || !game) return;
    totalSeconds = ClockSeconds();
    // Due from the exact second the wait ends: with a stored time of 10000 and a wait of 3600, the
    // badge shows from 13600 on.
    if (totalSeconds >= db->dailyBonusTimeInSecond + game->DailyBonusTime) {
        // This check runs on every update while the bonus is due; the flag lets the badge
        // animation start once and not restart each frame.
        if (isBonusCoinReady) return;
        isBonusCoinReady = true;
        if (TimerGroup) TimerGroup->SetActive(false);
        StartRoutine(&HomeScene::BonusReadyAnimation);
        return;
    }
    if (TimerGroup) TimerGroup->SetActive(true);
    if (BonusReadyImage) BonusReadyImage->GetObject().SetActive(false);
    spanSeconds = game->DailyBonusTime + db->dailyBonusTimeInSecond - ClockSeconds();
    // Splits the remaining seconds into clock parts. 4000 gives 1 hour, 6 minutes, 40 seconds and
    // is shown as 1 hr 6 min; 754 gives 0 hours, 12 minutes, 34 seconds and is shown as 12 min 34
    // sec.
    const int hours = spanSeconds / 3600 % 24;
    const int minutes = spanSeconds / 60 % 60;
    const int seconds = spanSeconds % 60;
    const bool underAnHour = hours <= 0;
    const std::string parts[4] = {
        Digits(underAnHour ? minutes : hours),
        Term(underAnHour ? "Home_FreeCoinsTimerMinText" : "Home_FreeCoinsTimerHrText"),
        Digits(underAnHour ? seconds : minutes),
        Term(underAnHour ? "Home_FreeCoinsTimerSecText" : "Home_FreeCoinsTimerMinText")};
    for (size_t i = 0; i < TimerGroupText.size(); ++i) {
        // The figures change at most once a second while Update runs far more often, so a text is
        // only set when it differs.
        if (TimerGroupText[i] && TimerGroupText[i]->GetText() != parts[i])
            TimerGroupText[i]->SetText(parts[i]);
    }
    // Counting down re-arms the badge, so it pops again when the current wait runs out.
    isBonusCoinReady = false;
}

Routine HomeScene::BonusReadyAnimation() {
    if (!BonusReadyImage) co_return;
    Object& badge = BonusReadyImage->GetObject();
    // Shrunk to nothing before it is activated, so the badge does not flash at full size ahead of
    // its pop to 1.2 and back to 1.
    badge.SetScale(0.f);
    if (Object* amount = ChildOf(BonusReadyImage, 0)) {
        if (auto* text = amount->Get<Text>()) {
            GameMgr* game = GM::GameMgr();
            const int coins = game ? game->testingVariable().DailyBonusCoinNormalValue : 0;
            text->SetText(Digits(coins));
        }
    }
    badge.SetActive(true);
    ScaleTo(badge, 1.2f, 0.2f).SetEase(Ease::InOutSine);
    co_await Seconds(0.2f);
    ScaleTo(badge, 1.f, 0.2f).SetEase(Ease::InOutSine);
    co_await Seconds(0.2f);
}

// Opens and rocks the gift for about 0.9 s, rests 3 s and starts over. The loop ends by itself
// only when an image is gone, so whoever leaves the page has to stop it.
Routine HomeScene::FreeCoinsBtnAnimation() {
    for (;;) {
        if (!GiftTopImage || !IconCoinImage) co_return;
        Object& lid = GiftTopImage->GetObject();
        Object& coin = IconCoinImage->GetObject();
        // Lid and coin rise over 0.3 s, but the rocking begins after 0.1 s, so the lid already
        // shakes on its way up.
        MoveAnchoredY(lid, 100, 0.3f).SetEase(Ease::InOutSine);
        MoveAnchoredY(coin, 45, 0.3f).SetEase(Ease::InOutSine);
        co_await Seconds(0.1f);
        for (const float angle : {20.f, -20.f, 20.f, -20.f, 20.f}) {
            RotateTo(lid, angle, 0.1f).SetEase(Ease::InOutSine);
            co_await Seconds(0.1f);
        }
        RotateTo(lid, -20, 0.1f).SetEase(Ease::InOutSine);
        MoveAnchoredY(lid, 35, 0.3f).SetEase(Ease::InOutSine);
        MoveAnchoredY(coin, -5, 0.3f).SetEase(Ease::InOutSine);
        co_await Seconds(0.1f);
        RotateTo(lid, 20, 0.1f).SetEase(Ease::InOutSine);
        co_await Seconds(0.1f);
        RotateTo(lid, -20, 0.1f).SetEase(Ease::InOutSine);
        co_await Seconds(0.1f);
        // The last tilt ends at -20 degrees; the lid is set straight before the pause so that it
        // does not rest crooked.
        lid.SetRotation(0);
        co_await Seconds(3);
    }
}

// ---- Play and test my friends ----

void HomeScene::OnPlayButtonClicked() {
    GameMgr* game = GM::GameMgr();
    // A press is ignored while an earlier one is still being carried out. OnViewEnable clears the
    // flag on the next visit, and the finished-game alert clears it when the player stays here.
    if (isClosingSecene || !game) return;
    isClosingSecene = true;
    // The first Play of a run starts the clock that the play-time figures count from.
    if (!game->IsStartAppTimeInit) {
        game->IsStartAppTimeInit = true;
        game->GameStartTime = int(GetWorld().RealTime());
    }
    if (auto* analytics = Analytics()) analytics->TagUserAsNotBot();
    if (StageScene* stage = PlayScreen()) stage->SetTestFriendsMode(false);
    // A stage number past the last one means that all stages are done: with 50 stages, 50 still
    // plays and 51 brings the alert.
    if (game->CurStageNum > GM::StageData().TotalStageNum()) {
        ShowPlayAlertAfterFinishedGame();
        return;
    }
    // Has to come before ShowHomeToStageAnimation, which may start a routine of its own that this
    // call would otherwise stop as well.
    StopAllRoutines();
    if (PlayButton) PlayButton->GetObject().SetActive(false);
    game->CloseTotalCoinScene();
    ShowHomeToStageAnimation();
}

void HomeScene::OnTestFriendsButtonClicked() {
    GameDb* db = GameMgr::Db();
    if (isClosingSecene || !db) return;
    isClosingSecene = true;
    if (auto* analytics = Analytics()) analytics->LogHomeSceneEvent("Questions", "Enter");
    // The play screen marks the alert as seen when the first friend's question starts.
    if (db->hasShownTestFriendsModeAlert || !Zu::NativeHelper) {
        PlayTestFriendsMode();
        return;
    }
    // The answer arrives later through a callback, so the scene is held by a Ref and tested then.
    // The mode starts from that callback and not from this press.
    Ref<HomeScene> self(this);
    Zu::NativeHelper->ShowAlert(Term("Alert_TestMyFriendTitleText"),
                                Term("Alert_TestMyFriendMessageText"),
                                Term("Alert_GotItButtonText"), [self](int) {
                                    if (self) self->PlayTestFriendsMode();
                                });
}

void HomeScene::PlayTestFriendsMode() {
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    StopAllRoutines();
    // The mode is switched before ShowHomeToStageAnimation reads CurStageNum, since the mode
    // affects that number and with it the choice between grid and fade.
    if (StageScene* stage = PlayScreen()) stage->SetTestFriendsMode(true);
    if (TestMyFriendButton) TestMyFriendButton->GetObject().SetActive(false);
    game->CloseTotalCoinScene();
    ShowHomeToStageAnimation();
}

void HomeScene::ShowHomeToStageAnimation() {
    StopRoutine(&HomeScene::HomeToStageAnimation);
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    // Past the teaser the grid opens and the player picks a level there; test-friends mode has
    // set the progress to 1, so a friend's test begins on the grid as well.
    if (game->CurStageNum > 0) {
        game->GoToLevelScene();
        return;
    }
    StartRoutine(&HomeScene::HomeToStageAnimation);
}

// Fades every part over half a second while the blur clears, then starts the game. Runs only when
// CurStageNum is 0 or less; otherwise the level grid has been opened instead.
Routine HomeScene::HomeToStageAnimation() {
    if (IconCoinImage) IconCoinImage->SetColor(palette::white.WithAlpha(0));
    std::vector<Object*> parts = {
        ObjectOf(BackgroundImage),      ObjectOf(PlayButton),      ObjectOf(TestMyFriendButton),
        ChildOf(TestMyFriendButton, 0), ObjectOf(FacebookButton),  ChildOf(FacebookButton, 0),
        ChildOf(FacebookButton, 1),     ObjectOf(FreeCoinsButton), ChildOf(FreeCoinsButton, 0),
        ObjectOf(GiftBottomImage),      ObjectOf(GiftTopImage),    ObjectOf(IntroButton),
        ObjectOf(ShopButton),           ObjectOf(SettingButton),   ObjectOf(BonusReadyImage),
        ChildOf(BonusReadyImage, 0)};
    // The title is made of several graphics, so each one found beneath it joins the list and fades
    // by its own colour.
    if (HomeTitleImage) {
        std::vector<Graphic*> title;
        HomeTitleImage->GetAllInChildren(title);
        for (Graphic* graphic : title) parts.push_back(&graphic->GetObject());
    }
    ForTimerTexts(TimerGroup, [&parts](Object& child, Text&) { parts.push_back(&child); });
    for (Object* part : parts) Fade(part, 0, 0.5f);
    // The small switches have no fade of their own; they shrink away with the rest.
    for (const Ref<Object>* small : {&share, &rate, &music, &sound, &vibrate}) {
        if (*small) ScaleTo(**small, 0, 0.5f).SetEase(Ease::InOutSine);
    }

    Camera& camera = GetWorld().MainCamera();
    float i = 1;
    // Ten or so steps of 0.05 s bring the blur from full strength down, in about the time the
    // parts need to fade.
    while (i > 0) {
        camera.blur = GameMgr::kBlurPixels * i;
        GetWorld().MarkChanged();
        co_await Seconds(0.05f);
        i -= 0.1f;
    }
    // Repeated subtraction of 0.1 in floating point need not land on 0, and the last blur written
    // inside the loop is above it, so the end value is set outright.
    camera.blur = 0;
    if (GameMgr* game = GM::GameMgr()) game->Play();
}

void HomeScene::ShowPlayAlertAfterFinishedGame() {
    GameDb* db = GameMgr::Db();
    // Minutes in all: an hour and a quarter is 75, not 15.
    const int minutes = db ? int(db->gameTimeInSecond / 60) : 0;
    Ref<HomeScene> self(this);
    // The page stays open after this alert, so the press lock has to be released. The same
    // function serves as the alert's callback and, without a native helper, is called directly;
    // otherwise Play would stay dead.
    auto release = [self](int) {
        if (self) self->isClosingSecene = false;
    };
    if (!Zu::NativeHelper) return release(0);
    Zu::NativeHelper->ShowAlert(
        Term("Alert_TestCompletedTitleText"),
        Localization::Current().Format(Term("Alert_TestCompletedGeniusMessageText"), minutes),
        Term("Alert_OkButtonText"), release);
}

void HomeScene::ShowNewRulesToOldUserAlert() {
    auto& texts = Localization::Current();
    GameMgr* game = GM::GameMgr();
    // What remains is the total less the current stage number: 100 stages at number 40 leave 60.
    // Without a game manager the full total is used.
    const int questionsLeft = StageData::Table().TotalStageNum() - (game ? game->CurStageNum : 0);
    const std::string title = texts.Get("Alert_NewGameRulesTitleText").value_or("");
    // The message takes two values in a fixed order, questions left and then the time limit in
    // minutes, and every translation has to follow it. Unlike Term, a missing text here becomes
    // empty and does not show its key.
    const std::string message =
        texts.Format(texts.Get("Alert_NewGameRulesMessageText").value_or(""), questionsLeft,
                     ZuGameKey::GeniusTimeLimitInMinute());
    log::Info("IsOldUser: {}", GameHelper::IsOldUser({"6.0", "5."}) ? "True" : "False");
    if (auto* native = Singleton<ZuNativeHelper>::Instance())
        native->ShowAlert(title, message, "I'M GOOD WITH IT", nullptr);
}

// ---- The other buttons ----

void HomeScene::OnIntroBtnClick() {
    StopAllRoutines();
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    game->GoToIntroScene();
    // Asked for from home, the chat leads back home when it ends.
    if (SceneMgr* screens = GM::SceneMgr())
        if (auto* intro = screens->GetScene<IntroScene>()) intro->goBackToHome = true;
}

void HomeScene::OnSettingBtnClick() {
    StopAllRoutines();
    if (GameMgr* game = GM::GameMgr()) game->GoToSettingScene();
}

void HomeScene::OnShopBtnClick() {
    StopAllRoutines();
    if (GameMgr* game = GM::GameMgr()) {
        game->GoToShopScene();
        HomeUnlessShown(*game, "ShopScene");
    }
}

void HomeScene::OnFreeCoinBtnClick() {
    StopAllRoutines();
    if (auto* analytics = Analytics()) analytics->LogHomeSceneEvent("FreeCoin", "Enter");
    if (GameMgr* game = GM::GameMgr()) {
        game->GoToFreeCoinScene(false);
        HomeUnlessShown(*game, "FreeCoinScene");
    }
}

void HomeScene::OnHiringImageClick() {
    if (Zu::EngineRez) Zu::EngineRez->Show104Alert();
}

void HomeScene::OpenRatePopUp() {
    if (rateCanvas) rateCanvas->SetActive(true);
}

void HomeScene::Later() {
    if (rateCanvas) rateCanvas->SetActive(false);
}

// Builds the web form of the market address for this package and asks for the page in English.
// Empty if the market address has no web form.
std::string HomeScene::StorePageUrl() {
    const auto page =
        ZuNativeHelper::WebAddressOf("market://details?id=" + ZuKey::AndroidPackageName);
    return page ? *page + "&hl=en" : std::string();
}

void HomeScene::Rate() {
    if (rateCanvas) rateCanvas->SetActive(false);
    if (auto* native = Singleton<ZuNativeHelper>::Instance()) native->OpenUrl(StorePageUrl());
}

void HomeScene::yesBtnClick() {
    // Everything is written before the game goes, not left to the way out.
    if (auto* datastore = Singleton<ZuDatastore>::Instance()) {
        datastore->SaveGameDbToDiskImmediately();
        datastore->SaveAllModelsToDisk();
    }
    if (auto* app = App::CurrentOrNull()) app->Preferences().Save();
    GetWorld().Quit();
}

void HomeScene::noBtnClick() {
    if (exitCanvas) exitCanvas->SetActive(false);
}

// ---- The English variants ----

void HomeScene::On_US_SelectButtonClick() {
    log::Info("us-en Selected");
    // A language asked for on the command line holds for the run and is not stored.
    auto* app = App::CurrentOrNull();
    // An empty language option means that nothing was asked for at the start, and only then is the
    // running language switched.
    const bool forced = app && !app->GetOptions().language.empty();
    if (!forced) Localization::Current().SetLanguage("English");
    if (GameDb* db = GameMgr::Db()) {
        db->hasSelectEnglishLocale = true;
        // With a forced language the current one may be anything, so plain "English" is stored in
        // its place and the next run is not tied to the command line.
        db->language = forced ? "English" : std::string(Localization::Current().CurrentLanguage());
    }
    if (auto* datastore = Singleton<ZuDatastore>::Instance()) datastore->SaveGameDbToDisk();
}

void HomeScene::On_UK_SelectButtonClick() {
    Localization::Current().SetLanguage("English (United Kingdom)");
    if (GameDb* db = GameMgr::Db()) {
        db->hasSelectEnglishLocale = true;
        db->language = std::string(Localization::Current().CurrentLanguage());
    }
    if (auto* datastore = Singleton<ZuDatastore>::Instance()) datastore->SaveGameDbToDisk();
    // A pointer routine for the US flag may still be pending; both are stopped so that the flag
    // only returns to full size before the window leaves.
    StopRoutine(&HomeScene::USPointerExitAnimation);
    StopRoutine(&HomeScene::USPointerEnterAnimation);
    StartRoutine(&HomeScene::USPointerExitAnimation);
    StartRoutine(&HomeScene::UKPointerExitAnimation);
    StartRoutine(&HomeScene::HideSelectEnglishLocale);
}

// Each of the four pointer handlers stops the opposite routine of the same flag before restarting
// its own, so shrinking and growing do not run side by side when the pointer crosses the edge
// quickly.
void HomeScene::On_US_SelectButtonPointerEnter() {
    StopRoutine(&HomeScene::USPointerExitAnimation);
    RestartRoutine(&HomeScene::USPointerEnterAnimation);
}

void HomeScene::On_US_SelectButtonPointerExit() {
    StopRoutine(&HomeScene::USPointerEnterAnimation);
    RestartRoutine(&HomeScene::USPointerExitAnimation);
}

void HomeScene::On_UK_SelectButtonPointerEnter() {
    StopRoutine(&HomeScene::UKPointerExitAnimation);
    RestartRoutine(&HomeScene::UKPointerEnterAnimation);
}

void HomeScene::On_UK_SelectButtonPointerExit() {
    StopRoutine(&HomeScene::UKPointerEnterAnimation);
    RestartRoutine(&HomeScene::UKPointerExitAnimation);
}

namespace {

// Flag and shadow get the same target and duration so that they stay together: 0.8 under the
// pointer, 1 at rest.
void ScaleBoth(const Ref<Object>& flag, const Ref<Object>& shadow, float to) {
    if (flag) ScaleTo(*flag, to, 0.1f).SetEase(Ease::InOutSine);
    if (shadow) ScaleTo(*shadow, to, 0.1f).SetEase(Ease::InOutSine);
}

}  // namespace

Routine HomeScene::USPointerEnterAnimation() {
    if (SelectLanguageGroup)
        ScaleBoth(SelectLanguageGroup->US_Flag, SelectLanguageGroup->US_Shadow, 0.8f);
    co_await EndOfFrame();
}

Routine HomeScene::USPointerExitAnimation() {
    if (SelectLanguageGroup)
        ScaleBoth(SelectLanguageGroup->US_Flag, SelectLanguageGroup->US_Shadow, 1);
    co_await EndOfFrame();
}

Routine HomeScene::UKPointerEnterAnimation() {
    if (SelectLanguageGroup)
        ScaleBoth(SelectLanguageGroup->UK_Flag, SelectLanguageGroup->UK_Shadow, 0.8f);
    co_await EndOfFrame();
}

Routine HomeScene::UKPointerExitAnimation() {
    if (SelectLanguageGroup)
        ScaleBoth(SelectLanguageGroup->UK_Flag, SelectLanguageGroup->UK_Shadow, 1);
    co_await EndOfFrame();
}

// Lets the flags settle for 0.2 s, slides the window up, and fades the backdrop during the last
// part of the slide. The window is deactivated about a second after the start, when both movements
// are over.
Routine HomeScene::HideSelectEnglishLocale() {
    co_await Seconds(0.2f);
    SelectLanguage* window = SelectLanguageGroup.Get();
    if (!window) co_return;
    if (window->TouchPanel) window->TouchPanel->SetActive(true);
    if (window->WindowGroup) {
        const Vec3 at = window->WindowGroup->LocalPosition();
        MoveLocal(*window->WindowGroup, Vec3(at.x, 1800, at.z), 0.6f).SetEase(Ease::InOutSine);
    }
    co_await Seconds(0.4f);
    if (window->BgCImage) Fade(window->BgCImage.Get(), 0, 0.4f);
    co_await Seconds(0.4f);
    window->GetObject().SetActive(false);
}

// The reverse of HideSelectEnglishLocale: after 0.8 s the backdrop fades to half alpha, then the
// window slides to y 0. The touch panel is on for the whole 1.8 s and goes off once the window has
// arrived.
Routine HomeScene::ShowSelectEnglishLocale() {
    SelectLanguage* window = SelectLanguageGroup.Get();
    if (!window) co_return;
    if (window->TouchPanel) window->TouchPanel->SetActive(true);
    if (window->BgCImage) {
        if (auto* graphic = window->BgCImage->Get<Graphic>()) graphic->SetAlpha(0);
    }
    window->GetObject().SetActive(true);
    co_await Seconds(0.8f);
    if (window->BgCImage) Fade(window->BgCImage.Get(), 0.5f, 0.4f);
    co_await Seconds(0.4f);
    if (window->WindowGroup) {
        const Vec3 at = window->WindowGroup->LocalPosition();
        MoveLocal(*window->WindowGroup, Vec3(at.x, 0, at.z), 0.6f).SetEase(Ease::InOutSine);
    }
    co_await Seconds(0.6f);
    if (window->TouchPanel) window->TouchPanel->SetActive(false);
}

Routine HomeScene::HiringImageAnimation() {
    auto* geoip = Singleton<ZuGeoip>::Instance();
    const GeoipDb* stored = geoip ? geoip->StoredGeoipDb() : nullptr;
    // The group shows only when a stored location says TW and the build is not in developer mode.
    // With no stored location it is hidden and the routine ends.
    if (ZuKey::IsDevMode || !stored || stored->country.iso_code != "TW") {
        if (AddPeopleGroup) AddPeopleGroup->SetActive(false);
        co_return;
    }
    if (AddPeopleGroup) AddPeopleGroup->SetActive(true);
    for (;;) {
        // The turns are relative to the current angle and add up to 0: from 0 degrees the image
        // goes to -2.5, then 2.5, then back to 0. Changing one of them without the others would
        // make it creep round with each pass.
        for (const float turn : {-2.5f, 5.f, -2.5f}) {
            if (!HiringImage) co_return;
            RotateTo(*HiringImage, HiringImage->Rotation() + turn, 0.1f);
            co_await Seconds(0.1f);
        }
        co_await Seconds(0.5f);
    }
}

WIMBLY_COMPONENT(HomeScene);
WIMBLY_COMPONENT(SelectLanguage);
WIMBLY_COMPONENT(HomeLineAnim);

}  // namespace wimbly
