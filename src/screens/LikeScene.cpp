/*
 * Enabling the page looks up the stage's like link and, when there is one, runs the entrance
 * routine, which starts the shake and text loops and then calls GoToNextStage itself. A press on
 * the thumb stops those loops, subscribes to the game manager's pause-complete event and opens the
 * link, directly or through a question asked once. When the event fires, Thank drops the
 * subscription and shows an alert whose dismissal moves play on and pays. The subscription sits in
 * one record shared by all pages, while movedOn_ belongs to the page and is reset at each enable.
 */
#include "screens/LikeScene.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "framework/Zu.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/MenuScene.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

namespace {

// A term with no translation comes back as its own key, so an alert still has something to show.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

ZuAnalyticServerRez* Analytics() {
    return Singleton<ZuAnalyticServerRez>::Instance();
}

// The one return from a like link that is being waited for, whichever page asked for it: a page
// may be gone by the time the player comes back, and the thanks still pays.
struct PendingThanks {
    Ref<GameMgr> game;
    // 0 stands for no subscription; Waiting() wants a non-zero id as well as a manager.
    int id = 0;
    bool Waiting() const { return game && id != 0; }
    void Drop() {
        if (Waiting()) game->onApplicationPauseComplete.Unsubscribe(id);
        game = {};
        id = 0;
    }
};

PendingThanks& Pending() {
    static PendingThanks pending;
    return pending;
}

// The thank-you alert; its dismissal moves play on where the page has not yet, and pays.
void Thank(Ref<LikeScene> page) {
    // The manager is copied out before Drop() clears the record. When OnOpenUrlComplete leads here
    // with nothing pending, the copy is empty and the current manager stands in.
    Ref<GameMgr> game(Pending().game);
    Pending().Drop();
    if (!game) game = GM::GameMgr();
    if (!game || !Zu::NativeHelper) return;
    const int coins = ZuRemote::Config().FacebookLikeUsStageCoinValue;
    Zu::NativeHelper->ShowAlert(
        Term("Alert_FBLikeThankTitleText"),
        Localization::Current().Format(Term("Alert_PushRegistThankMessageText"), coins),
        Term("Alert_OkButtonText"), [page, game](int) {
            // The two checks are separate, so a missing page does not hold back the coins.
            if (page) page->GoToNextStage();
            if (game) game->EarnCoins("FacebookLikeUsStage");
        });
}

void OpenLink(const std::string& url) {
    if (Zu::NativeHelper) Zu::NativeHelper->OpenUrl(url);
}

}  // namespace

void LikeScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("m_likeButton", m_likeButton);
    b.Field("m_likePanel", m_likePanel);
    b.Field("m_likeText", m_likeText);
    b.Field("m_closeButton", m_closeButton);
    b.Field("stageNum", stageNum);
    b.Handler("OnLikeButtonDown", &LikeScene::OnLikeButtonDown);
    b.Handler("OnCloseButtonDown", &LikeScene::OnCloseButtonDown);
}

// Goes from the order to the stage record, and from its sku to the first remote entry with the
// same sku. No record, no matching entry and an entry with an empty link all give an empty string,
// and callers treat the three alike.
std::string LikeScene::LikeUrlOf(int order) {
    const GameDb::Stage* record = StageData::Get(order);
    if (!record) return {};
    for (const auto& entry : ZuRemote::Config().StageRemoteData) {
        if (entry.sku == record->sku) return entry.likeUrl;
    }
    return {};
}

bool LikeScene::IsWebLink(const std::string& url) {
    // With no "://" in the text, find gives npos and min turns that into the full length; the npos
    // test in the return then rejects it. For "https" the text must be longer than 5 + 3 = 8
    // characters, so a bare scheme fails too.
    std::string scheme = url.substr(0, std::min(url.find("://"), url.size()));
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https") &&
           url.size() > scheme.size() + 3;
}

// ---- Showing and hiding ----

void LikeScene::OnViewEnable() {
    movedOn_ = false;
    if (m_likeButton) m_likeButton->GetObject().SetActive(false);
    if (m_likePanel) m_likePanel->SetActive(false);
    if (m_likeText) m_likeText->SetTerm("Like_likeText1");
    // Without a link the thumb and panel stay hidden and no entrance runs, so this showing does
    // not move play on by itself.
    if (LikeUrlOf(stageNum).empty()) return;
    // Tweens and loops left from an earlier enable go first; they would pull at the same position
    // and scale as the new entrance.
    if (m_likeButton) KillTweens(m_likeButton->GetObject());
    StopAllRoutines();
    StartRoutine(&LikeScene::ShowLikeButton);
    if (auto* analytics = Analytics()) analytics->LogAlternativeSolutionBtnShowEvent(stageNum);
}

// Pending() is left alone here, so a like pressed before the page was hidden is still thanked.
void LikeScene::OnViewDisable() {
    if (m_likeButton) KillTweens(m_likeButton->GetObject());
    if (m_likePanel) KillTweens(*m_likePanel);
    if (m_likeText) KillTweens(m_likeText->GetObject());
    StopAllRoutines();
}

// ---- Entrance and loops ----

Routine LikeScene::ShowLikeButton() {
    // Every tween and wait below lasts t or 0, so the end values are what count: the thumb at rest
    // at scale 1.8, the panel at 0.75, the texts at 1.
    const float t = 0;
    if (!m_likeButton || !m_likePanel || !m_closeButton) co_return;
    Object& button = m_likeButton->GetObject();
    button.SetActive(true);
    m_likePanel->SetActive(true);
    for (Object* item : {m_likePanel.Get(), m_closeButton.Get()}) {
        std::vector<Image*> images;
        item->GetAllInChildren(images, true);
        for (Image* image : images) image->SetColor(Color(0, 0, 0, 0));
        std::vector<Text*> texts;
        item->GetAllInChildren(texts, true);
        for (Text* text : texts) text->SetAlpha(text->Alpha() - 1);
    }
    // Read at the first entrance only. The lines below put the button at rest + (1000, -500), and
    // a later entrance that read its position after a cancelled one could take such a spot for the
    // resting place.
    if (!restPosition_) restPosition_ = button.AnchoredPosition();
    const Vec2 rest = *restPosition_;
    button.SetAnchoredPosition(rest + Vec2(1000, -500));
    m_likeButton->SetRaycastTarget(false);
    button.SetScale(Vec3(0));
    MoveAnchored(button, rest + Vec2(0, 500), t).SetEase(Ease::InOutSine);
    ScaleTo(button, 2, t).SetEase(Ease::InBack);
    co_await Seconds(t);

    // The button may go away during a wait, so the handle is tested again before `button` is used.
    if (!m_likeButton) co_return;
    ScaleTo(button, 4, t).SetEase(Ease::OutBack);
    co_await Seconds(t);

    if (!m_likeButton) co_return;
    MoveAnchored(button, rest, t).SetEase(Ease::InOutSine);
    ScaleTo(button, 1.8f, t).SetEase(Ease::OutBack);
    co_await Seconds(t);

    if (m_likePanel) FadeTo(*m_likePanel, 0.75f, t);
    if (m_likeText) FadeTo(m_likeText->GetObject(), 1, t);
    co_await Seconds(t);

    if (m_likeButton) m_likeButton->SetRaycastTarget(true);
    // Both loops run beside this routine for as long as their parts exist; a press on the thumb or
    // hiding the page stops them.
    StartRoutine(&LikeScene::ShakeLikeButton);
    StartRoutine(&LikeScene::ChangeText);
    co_await Seconds(0);

    if (m_closeButton) {
        std::vector<Image*> images;
        m_closeButton->GetAllInChildren(images, true);
        for (Image* image : images) FadeTo(image->GetObject(), 0.75f, t);
        std::vector<Text*> texts;
        m_closeButton->GetAllInChildren(texts, true);
        for (Text* text : texts) FadeTo(text->GetObject(), 1, t);
    }
    co_await Seconds(0);

    // This sets movedOn_, so a later press on close or the dismissed thanks only closes the page.
    GoToNextStage();
}

// The turns add up to -10 + 20 - 10 = 0: from 0 the thumb goes to -10, 10 and back to 0. A round
// takes 3 * 0.1 + 0.5 = 0.8 s.
Routine LikeScene::ShakeLikeButton() {
    for (;;) {
        for (const float turn : {-10.f, 20.f, -10.f}) {
            if (!m_likeButton) co_return;
            Object& button = m_likeButton->GetObject();
            RotateTo(button, button.Rotation() + turn, 0.1f);
            co_await Seconds(0.1f);
        }
        co_await Seconds(0.5f);
    }
}

// Each text gets a 0.2 s fade out and then 1.2 s that include its fade in, so a round of both
// lasts 2.8 s.
Routine LikeScene::ChangeText() {
    co_await Seconds(1);
    for (;;) {
        for (const bool reward : {true, false}) {
            if (!m_likeText) co_return;
            FadeTo(m_likeText->GetObject(), 0, 0.2f);
            co_await Seconds(0.2f);
            if (!m_likeText) co_return;
            if (reward) {
                m_likeText->SetText(Localization::Current().Format(
                    Term("Like_likeText2"), ZuRemote::Config().FacebookLikeUsStageCoinValue));
            } else {
                m_likeText->SetTerm("Like_likeText1");
            }
            FadeTo(m_likeText->GetObject(), 1, 0.2f);
            co_await Seconds(1.2f);
        }
    }
}

// ---- Presses ----

void LikeScene::OnLikeButtonDown() {
    StopAllRoutines();
    const std::string url = LikeUrlOf(stageNum);
    if (url.empty()) return;
    // Refused links stop here, before the click is logged and before anything waits for a return.
    if (!IsWebLink(url)) {
        log::Warning("LikeScene: the like link of stage {} is not a web address", stageNum);
        return;
    }
    if (auto* analytics = Analytics()) analytics->LogAlternativeSolutionBtnClickEvent(stageNum);
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    // However often the thumb is pressed, one return brings one thanks.
    if (!Pending().Waiting()) {
        // Subscribed before the link can open, so that the handler is in place when the player
        // returns.
        Ref<LikeScene> self(this);
        Pending().game = Ref<GameMgr>(game);
        Pending().id = game->onApplicationPauseComplete.Subscribe([self] { Thank(self); });
    }
    GameDb* db = GameMgr::Db();
    if (!db || db->hasShownFacebookLikeAlertInStage || !Zu::NativeHelper) {
        OpenLink(url);
        return;
    }
    // Set as the question goes up, not when it is answered, so it is not asked again whatever the
    // player does with it.
    db->hasShownFacebookLikeAlertInStage = true;
    Zu::NativeHelper->ShowAlert(
        Term("Alert_LikeThisQuestionTitleText"), Term("Alert_LikeThisQuestionMessageText"),
        Term("Alert_OpenFacebookPageButtonText"), [url](int) { OpenLink(url); });
    db->SaveDb();
}

void LikeScene::OnCloseButtonDown() {
    GoToNextStage();
}

// Another way into the thanks. Thank drops the waiting subscription, so the pause-complete event
// does not thank again for the same press.
void LikeScene::OnOpenUrlComplete() {
    Thank(Ref<LikeScene>(this));
}

void LikeScene::GoToNextStage() {
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    // Play moves on once a showing; after that the page only steps aside.
    if (movedOn_) {
        game->CloseLikeScene();
        return;
    }
    movedOn_ = true;
    SceneMgr* scenes = GM::SceneMgr();
    // With 50 stages, number 50 still goes on through the menu and 51 brings the ending alert.
    if (game->CurStageNum > StageData::Table().TotalStageNum()) {
        if (StageScene* stage = scenes ? scenes->GetScene<StageScene>() : nullptr)
            stage->ShowGameEndingAlert();
        return;
    }
    // The menu is opened first because the step to the next stage is made on the menu page looked
    // up afterwards.
    game->GoToMenuScene();
    if (MenuScene* menu = scenes ? scenes->GetScene<MenuScene>() : nullptr)
        menu->MenuGoToNextStage();
}

WIMBLY_COMPONENT(LikeScene);

}  // namespace wimbly
