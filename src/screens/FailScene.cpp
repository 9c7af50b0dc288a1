/*
 * Drives the screen shown after a failed run, from its staged entrance to the revive or rewind
 * that ends it. Enabling the view resets the elements to their starting look, picks the caption
 * for the Yes button, starts the entrance and pauses the game; disabling it resumes the game. Yes
 * pays with coins while offline, No rewinds, and a completed video revives as well. These paths
 * share chosen_, which is set before a closing routine starts and holds until the view is next
 * enabled. Both closing routines fade the screen out first and only then hand control to GameMgr.
 */
#include "screens/FailScene.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuDateTime.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/MenuScene.h"
#include "game/SceneMgr.h"
#include "game/TestingVariable.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

namespace {

constexpr Ease kEase = Ease::InOutSine;
const Color kOrange = Color::Bytes(255, 182, 7, 255);
const Color kLoginBlue = Color::Bytes(143, 179, 255, 255);
// White at zero alpha: the elements start out invisible and the entrance raises their alpha to 1.
const Color kClearWhite = Color(1, 1, 1, 0);

GameDb* Db() {
    return GameMgr::Db();
}

void Report(const std::string& action, const std::string& kind) {
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->LogFailSceneReviveEvent(action, kind);
}

// A term without a translation comes back as its own key, so a label shows the key rather than
// nothing.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

Object* FirstChild(Object* object) {
    return object && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

Graphic* GraphicOf(Object* object) {
    return object ? object->Get<Graphic>() : nullptr;
}

void SetColour(Object* object, Color colour) {
    if (Graphic* graphic = GraphicOf(object)) graphic->SetColor(colour);
}

void Fade(Object* object, float alpha, float seconds) {
    if (GraphicOf(object)) FadeTo(*object, alpha, seconds).SetEase(kEase);
}

void ScaleOver(Object* object, float to, float seconds) {
    if (object) ScaleTo(*object, to, seconds).SetEase(kEase);
}

// The Yes button's face and its darker lip take one colour between them.
void ColourButton(Object* button, Color face) {
    // The face is the button's first child and the lip is the button object itself. kOrange (255,
    // 182, 7) gives a lip of about (217, 155, 6), with the alpha unchanged.
    SetColour(FirstChild(button), face);
    SetColour(button, Color(face.r * 0.85f, face.g * 0.85f, face.b * 0.85f, face.a));
}

}  // namespace

void FailScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("TitleText", TitleText);
    b.Field("MotivationalWordsText", MotivationalWordsText);
    b.Field("RedHeartImage", RedHeartImage);
    b.Field("ReviveText", ReviveText);
    b.Field("YesBtn", YesBtn);
    b.Field("NoBtn", NoBtn);
    b.Field("WatchVideoText", WatchVideoText);
    b.Field("Rewind3Text", Rewind3Text);
    b.Field("CostCoinText", CostCoinText);
    b.Field("FBLogInText", FBLogInText);
    b.Field("numOfShowFBLoginEveryStage", numOfShowFBLoginEveryStage);
    b.Handler("OnYesBtnClick", &FailScene::OnYesBtnClick);
    b.Handler("OnNoBtnClick", &FailScene::OnNoBtnClick);
}

void FailScene::OnViewEnable() {
    chosen_ = false;
    // This has to come before the entrance: it sets the canvas group's alpha to 0, which the
    // fade-in reads as its starting value.
    PrepareView();
    ShowFailScene();
    if (GameMgr* game = GM::GameMgr()) game->Pause();
}

void FailScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr()) game->Resume();
}

bool FailScene::IsOffline() const {
    return !GetWorld().GetPlatform().device.IsOnline();
}

bool FailScene::OffersFbLogin() const {
    const GameDb* db = Db();
    // The test for a positive interval also guards the modulo below against division by zero. With
    // the default of 20, the offer comes at numOfDie 0, 20, 40 and so on, until the login reward
    // has been taken.
    return db && !db->hasFacebookLogInGetCoins && numOfShowFBLoginEveryStage > 0 &&
           db->numOfDie % numOfShowFBLoginEveryStage == 0;
}

int FailScene::RewindStages(int progress) {
    // The boundary is exclusive: progress 15 still goes back 3 stages, and 16 is the first to use
    // the configured number.
    return progress > 15 ? ZuRemote::Config().RewindStageNumAfter15Stage : 3;
}

void FailScene::PrepareView() {
    GameMgr* game = GM::GameMgr();
    RedHeartImage->SetColor(Color(1, 1, 1, 1));
    ReviveText->SetColor(kClearWhite);
    // The buttons wait inactive at 0.8 of their size; the entrance grows them to 1.1 and then
    // settles them at 1.
    for (Object* button : {YesBtn.Get(), NoBtn.Get()}) {
        button->SetActive(false);
        button->SetScale(0.8f);
    }
    ColourButton(YesBtn.Get(), kOrange);
    WatchVideoText->Get<Graphic>()->SetColor(Color::Bytes(255, 182, 7, 0));
    SetColour(FirstChild(WatchVideoText.Get()), kClearWhite);
    Rewind3Text->SetColor(kClearWhite);
    SetColour(FirstChild(&Rewind3Text->GetObject()), kClearWhite);
    const int cost = game ? game->testingVariable().ReviveCostCoinsValue : 0;
    CostCoinText->SetText(Localization::Current().Format(Term("Fail_CostCoinsText"), cost));
    CostCoinText->SetColor(Color::Bytes(255, 182, 7, 0));
    SetColour(FirstChild(&CostCoinText->GetObject()), Color::Bytes(255, 182, 7, 0));
    FBLogInText->SetColor(Color::Bytes(143, 179, 255, 0));
    SetColour(FirstChild(&FBLogInText->GetObject()), kClearWhite);
    // At most one caption is switched on again below: the coin price when offline, or the login
    // text when online and the offer is due. Otherwise all three stay off, and the entrance fades
    // them in unseen.
    WatchVideoText->SetActive(false);
    CostCoinText->GetObject().SetActive(false);
    FBLogInText->GetObject().SetActive(false);
    Rewind3Text->SetText(Localization::Current().Format(
        Term("Fail_Rewind3Text1"), RewindStages(game ? game->CurStageNum : 0)));
    SetMotivationText();
    if (game) game->ReloadVideoCount();
    if (IsOffline()) {
        Report("Show", "CoinRevive");
        CostCoinText->GetObject().SetActive(true);
    } else if (OffersFbLogin()) {
        Report("Show", "FBLoginRevive");
        FBLogInText->GetObject().SetActive(true);
        ColourButton(YesBtn.Get(), kLoginBlue);
    }
    // The drawing opacity, apart from the colours above: the fade-in brings it back.
    if (auto* group = m_canvas->GetInChildren<CanvasGroup>(true)) group->SetAlpha(0);
}

void FailScene::SetMotivationText() {
    GameMgr* game = GM::GameMgr();
    const int progress = game ? game->CurStageNum : 0;
    const int r = GetWorld().RandomRange(0, 100);
    // The further the player has come, the likelier a kind quote. A roll of 60 gives a mean one at
    // progress 30, where the threshold is 50, but a good one at progress 45, where it is 70. Below
    // 20 only a roll of 0 gives a good one.
    const int threshold = progress < 20 ? 0 : progress < 40 ? 50 : 70;
    const int k = GetWorld().RandomRange(1, 6);
    const std::string pattern =
        r > threshold ? "Fail_MeanMotivationalWords{0}Text" : "Fail_GoodMotivationalWords{0}Text";
    const std::string term = Localization::Current().Format(pattern, k);
    MotivationalWordsText->SetText("\"" + Term(term) + "\"");
}

void FailScene::ShowFailScene() {
    RestartRoutine(&FailScene::ShowFailSceneAnimation);
}

Routine FailScene::FailSceneFadeInAnimation() {
    if (auto* group = m_canvas->GetInChildren<CanvasGroup>(true)) {
        // The tween can outlive the canvas group, so its callback holds a checked reference
        // instead of the bare pointer.
        Ref<CanvasGroup> fade(group);
        const float from = group->alpha;
        TweenValue(group->GetObject(), from, 1, 0.3f,
                   [fade](float a) {
                       if (fade) fade->SetAlpha(a);
                   })
            .SetEase(kEase)
            .SetRealTime();
    }
    // The wait stands outside the block above, so the entrance keeps its timing even when no
    // canvas group is found.
    co_await Seconds(0.3f);
}

// The screen fades for 0.3 s and then stays blank for 0.3 s before the next screen comes.
Routine FailScene::FailSceneFadeOutAnimation() {
    if (auto* group = m_canvas->GetInChildren<CanvasGroup>(true)) {
        Ref<CanvasGroup> fade(group);
        const float from = group->alpha;
        TweenValue(group->GetObject(), from, 0, 0.3f,
                   [fade](float a) {
                       if (fade) fade->SetAlpha(a);
                   })
            .SetEase(kEase)
            .SetRealTime();
    }
    co_await Seconds(0.3f);
    co_await Seconds(0.3f);
}

// Counted from the start, the screen fades in until 0.3 s, the heart fades out until 0.6 s and the
// revive text in until 0.9 s. No then pops up, Yes follows at 1.1 s, and they begin to settle at
// 1.2 s and 1.5 s. No's growth takes 0.3 s, which is just the sum of the 0.2 s and 0.1 s waits
// before it shrinks.
Routine FailScene::ShowFailSceneAnimation() {
    const float t = 0.3f;
    co_await FailSceneFadeInAnimation();
    Fade(&RedHeartImage->GetObject(), 0, t);
    co_await Seconds(t);
    Fade(&ReviveText->GetObject(), 1, t);
    co_await Seconds(t);
    NoBtn->SetActive(true);
    ScaleOver(NoBtn.Get(), 1.1f, t);
    Fade(&Rewind3Text->GetObject(), 1, t);
    Fade(FirstChild(&Rewind3Text->GetObject()), 1, t);
    co_await Seconds(0.2f);
    YesBtn->SetActive(true);
    ScaleOver(YesBtn.Get(), 1.1f, t);
    for (Object* caption :
         {WatchVideoText.Get(), &CostCoinText->GetObject(), &FBLogInText->GetObject()}) {
        Fade(caption, 1, t);
        Fade(FirstChild(caption), 1, t);
    }
    co_await Seconds(0.1f);
    ScaleOver(NoBtn.Get(), 1, t);
    co_await Seconds(t);
    ScaleOver(YesBtn.Get(), 1, t);
    co_await Seconds(t);
}

void FailScene::OnYesBtnClick() {
    if (chosen_) return;
    if (IsOffline()) {
        Report("ClickYes", "CoinRevive");
        ReviveByCoin();
        return;
    }
    if (OffersFbLogin()) {
        // The login offer is only reported here; chosen_ stays false, so No still works
        // afterwards.
        Report("ClickYes", "FBLoginRevive");
        return;
    }
    GameDb* db = Db();
    if (!db) return;
    const double today =
        ZuDateTime::StartOfDay(ZuDateTime::NowUtcSeconds(), ZuDateTime::LocalOffsetSeconds());
    const auto last = ZuDateTime::Parse(db->lastWatchVideoDateTime);
    // The quota is refilled once per local day. A stored date of today leaves it alone, while an
    // older or unreadable one lets the refill go ahead.
    if (last && today <= *last) return;
    db->videoDailyQuatus = ZuRemote::Config().VideoCountPerDay;
    db->lastWatchVideoDateTime = ZuDateTime::TodayLocalText();
    db->SaveDb();
}

void FailScene::ReviveByCoin() {
    GameMgr* game = GM::GameMgr();
    GameDb* db = Db();
    if (!game || !db) return;
    // A balance equal to the price is enough. When coins are short, chosen_ is left false, so the
    // player can get more and press Yes again.
    if (db->TotalCoins() < game->testingVariable().ReviveCostCoinsValue) {
        if (db->hasShownNoCoinAlert) {
            game->PopUpFreeCoinScene(true);
        } else {
            game->ShowNoCoinAlert("Fail");
        }
        return;
    }
    BuyReviveData();
}

void FailScene::BuyReviveData() {
    if (chosen_) return;
    // Set before any coins are spent, so that a second call returns above instead of paying twice.
    chosen_ = true;
    if (GameMgr* game = GM::GameMgr()) {
        game->SpendCoinAnimation(game->testingVariable().ReviveCostCoinsValue);
        game->SpentCoins("Revive");
    }
    ReviveAndCloseFailScene();
}

void FailScene::ReviveAndCloseFailScene() {
    // Set here as well because OnFailVideoComplete arrives without having set it.
    chosen_ = true;
    RestartRoutine(&FailScene::ReviveAnimation);
}

void FailScene::OnFailVideoComplete() {
    // A video that completes after a choice was made neither uses up quota nor starts a second
    // revive.
    if (chosen_) return;
    if (GameDb* db = Db()) {
        --db->videoDailyQuatus;
        // Written to disk at once, before the closing fade, so the used video is on record by the
        // time play goes on.
        if (auto* datastore = Singleton<ZuDatastore>::Instance())
            datastore->SaveGameDbToDiskImmediately();
    }
    ReviveAndCloseFailScene();
}

void FailScene::OnNoBtnClick() {
    if (chosen_) return;
    chosen_ = true;
    RestartRoutine(&FailScene::RewingAnimation);
}

Routine FailScene::ReviveAnimation() {
    co_await FailSceneFadeOutAnimation();
    // The manager is looked up only after the fade, since a pointer taken before the wait could be
    // out of date by now.
    if (GameMgr* game = GM::GameMgr()) game->Revive();
}

Routine FailScene::RewingAnimation() {
    co_await FailSceneFadeOutAnimation();
    GameMgr* game = GM::GameMgr();
    if (!game) co_return;
    // The menu has to be opened before MenuRewind is called on it; without a menu scene the player
    // just lands there with no rewind.
    game->GoToMenuScene();
    SceneMgr* scenes = GM::SceneMgr();
    if (MenuScene* menu = scenes ? scenes->GetScene<MenuScene>() : nullptr) menu->MenuRewind();
}

WIMBLY_COMPONENT(FailScene);

}  // namespace wimbly
