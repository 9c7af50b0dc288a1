/*
 * Shows the clue of the level being played, either at once or behind a lock that is lifted for
 * free, with a ticket or with coins. Enabling the view pauses the game, resets the panel and
 * starts its entrance; disabling it resumes the game. The reset decides whether the lock group and
 * its price tag appear. A reveal marks hasUsedClue on the played level's record, and that mark
 * keeps the clue open on later visits. Timed steps run as routines, which are stopped both when
 * the view is enabled and when the scene closes.
 */
#include "screens/ClueScene.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuKey.h"
#include "game/GameMgr.h"
#include "game/StageScene.h"
#include "screens/Reveal.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

using namespace reveal;

namespace {
// Seconds for each of the two phases of a reveal, the pause and then the cross-fade, so a whole
// reveal takes 1.6 s.
constexpr float kStep = 0.8f;
}

void ClueScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("BackgroungImage", BackgroungImage);
    b.Field("ClueText", ClueText);
    b.Field("ClueImage", ClueImage);
    b.Field("LockClueGroup", LockClueGroup);
    b.Field("LockBtnGroup", LockBtnGroup);
    b.Field("CostCoinValueImage", CostCoinValueImage);
    b.Field("FreeRemainImage", FreeRemainImage);
    b.Field("DisableTouchPanel", DisableTouchPanel);
    b.Field("GameHackGroup", GameHackGroup);
    b.Field("clueTextTitle", clueTextTitle);
    b.Field("okBtn", okBtn);
    b.Field("coinAmount", coinAmount);
    b.Field("coinAmountImg", coinAmountImg);
    b.Field("NoCoinsObj", NoCoinsObj);
    b.Handler("OnOKButtonDown", &ClueScene::OnOKButtonDown);
    b.Handler("OnCloseBtnDown", &ClueScene::OnCloseBtnDown);
    b.Handler("OnRevealBtnDown", &ClueScene::OnRevealBtnDown);
    b.Handler("OnLockHandBtnClick", &ClueScene::OnLockHandBtnClick);
    b.Handler("OnPreviousStageBtnClick", &ClueScene::OnPreviousStageBtnClick);
    b.Handler("OnNextStageBtnClick", &ClueScene::OnNextStageBtnClick);
}

// Routines left from an earlier showing are stopped before the reset, since they would go on
// changing the objects that PrepareView puts back to their starting state.
void ClueScene::OnViewEnable() {
    if (GameMgr* mgr = Mgr()) mgr->Pause();
    StopAllRoutines();
    PrepareView();
    StartRoutine(&ClueScene::PlayShowCluePanelAnimation);
}

void ClueScene::OnViewDisable() {
    if (GameMgr* mgr = Mgr()) mgr->Resume();
}

// When there is no translation the key itself is shown: sku "12" looks up "Clue12_ClueText" and
// falls back to that same string.
std::string ClueScene::ClueOf(const std::string& sku) const {
    const std::string term = "Clue" + sku + "_ClueText";
    return Localization::Current().Get(term).value_or(term);
}

void ClueScene::PrepareView() {
    // Set again on each opening because the previous and next buttons move it, and IsLocked
    // compares it with the newest level.
    clueStageNum = Progress();
    // PrepareCostPrice only switches parts of the tag on, so all of them must be off beforehand or
    // an old price form would stay visible beside the new one.
    for (size_t i = 0; i < 3; ++i) ShowChild(*CostCoinValueImage, i, false);
    CostCoinValueImage->SetActive(false);
    FreeRemainImage->SetActive(false);
    ClueImage->SetActive(false);
    const std::string sku = PlayedSku();
    ClueText->SetText(ClueOf(sku));
    log::Info("TextData :{}", sku);
    // Starts fully transparent; the entrance routine fades it to 0.9.
    BackgroungImage->SetColor(Color(0, 0, 0, 0));
    BackgroungImage->GetObject().SetActive(true);
    IsShowLockImage();
}

// Reads the record of the level on screen, which is also the one a reveal marks: a replayed level
// keeps what was bought for it, whatever the newest level holds. The price goes by the progress,
// not by the level on screen: a lower level chosen on the grid while the progress is the newest
// level reached is as locked as the newest one until its clue is bought.
bool ClueScene::IsLocked() const {
    const GameDb* db = Db();
    const GameDb::Stage* record = PlayedRecord();
    const bool used = record && record->hasUsedClue;
    // With highestStageNum at 20, progress 20 is locked until its clue is used, while progress 19
    // is open. Without a database nothing counts as locked.
    return !used && db && clueStageNum >= db->highestStageNum;
}

void ClueScene::IsShowLockImage() {
    // The OK button waits for the reveal on a locked clue.
    okBtn->SetActive(!IsLocked());
    if (!IsLocked()) {
        LockClueGroup->SetActive(false);
        return;
    }
    PrepareLockClueView();
    LockClueGroup->SetActive(true);
    ClueText->GetObject().SetActive(false);
    clueTextTitle->SetActive(true);
    coinAmount->GetObject().SetActive(true);
    coinAmountImg->SetActive(true);
    RestartRoutine(&ClueScene::CostCoinValueShowAnimation);
}

// A reveal leaves the buttons faded to 0, so they are made opaque again before the group is shown.
void ClueScene::PrepareLockClueView() {
    SetAlphaDeep(*LockBtnGroup, 1);
}

void ClueScene::SetClueImageAlpha(float a) {
    SetAlphaDeep(*ClueImage, a, true);
}

Routine ClueScene::PlayShowCluePanelAnimation() {
    co_await EndOfFrame();
    FadeTo(BackgroungImage->GetObject(), 0.9f, 0.4f).SetEase(Ease::InOutSine);
    ClueImage->SetActive(true);
    GameMgr* mgr = Mgr();
    const GameDb::Stage* record = PlayedRecord();
    // A clue already used, or an opening flagged by IsClueBtnClick, fades in where it stands; any
    // other opening slides up from y = -1451 to 0.
    if ((record && record->hasUsedClue) || (mgr && mgr->IsClueBtnClick)) {
        SetClueImageAlpha(0);
        FadeDeep(*ClueImage, 1, 0.4f, false);
        co_await Seconds(0.4f);
    } else {
        SetClueImageAlpha(1);
        ClueImage->SetAnchoredPosition(Vec2(0, -1451));
        MoveAnchoredY(*ClueImage, 0, 0.4f).SetEase(Ease::InOutSine);
        co_await Seconds(0.5f);
    }
    // The manager is fetched again because it may have gone during the wait. Clearing the flag
    // keeps it from choosing the fade for the next opening too.
    if ((mgr = Mgr())) mgr->IsClueBtnClick = false;
    co_await EndOfFrame();
}

Routine ClueScene::CostCoinValueShowAnimation() {
    Routine dance =
        PriceTagDance(CostCoinValueImage, FreeRemainImage, [this] { PrepareCostPrice(); });
    co_await dance;
}

// Fills in the tag and picks one of three forms. Price 50 with no tickets shows children 0 and 1
// of the coin tag; price 50 with 2 tickets shows the ticket tag; price 0 shows child 2, whatever
// the tickets. In the paid version it returns at once and the tags stay hidden.
void ClueScene::PrepareCostPrice() {
    if (ZuKey::IsPaidVersion) return;
    GameMgr* mgr = Mgr();
    const GameDb* db = Db();
    const int price = mgr ? mgr->ClueCostCoin() : 0;
    const int tickets = db ? db->numOfClueRemain : 0;
    SetText(CostCoinValueImage->Child(0), std::to_string(price));
    coinAmount->SetText(std::to_string(price));
    SetText(FreeRemainImage->Child(0),
            Localization::Current().Format(
                Localization::Current().Get("Clue_FreeRemainText").value_or("{0}"), tickets));
    if (price > 0 && tickets <= 0) {
        ShowChild(*CostCoinValueImage, 0, true);
        ShowChild(*CostCoinValueImage, 1, true);
        CostCoinValueImage->SetActive(true);
    } else if (price <= 0) {
        CostCoinValueImage->SetActive(true);
        ShowChild(*CostCoinValueImage, 2, true);
    } else {
        FreeRemainImage->SetActive(true);
    }
}

void ClueScene::OnRevealBtnDown() {
    GameMgr* mgr = Mgr();
    GameDb* db = Db();
    const int price = mgr ? mgr->ClueCostCoin() : 0;
    if (price <= 0) {
        log::Info("Entered--------4");
        StartRoutine(&ClueScene::RevealOpenHandAnimation);
        // Written with the next save of the record.
        if (GameDb::Stage* record = PlayedRecord()) record->hasUsedClue = true;
    } else {
        log::Info("Entered--------1");
        // Tickets go before coins: with price 50, 2 tickets and 500 coins the player is asked
        // about a ticket and no coins are taken. The reveal then waits for the answer.
        if (db && db->numOfClueRemain > 0) {
            ShowTicketRevealAlert();
            return;
        }
        if (!db || db->TotalCoins() < price) {
            log::Info("Entered--------3");
            NoCoinsObj->Play();
            return;
        }
        log::Info("Entered--------2");
        StartRoutine(&ClueScene::RevealOpenHandAnimation);
        BuyClueWithCoinsData();
    }
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->LogRevealClueEvent();
}

void ClueScene::BuyClueWithCoinsData() {
    if (GameDb::Stage* record = PlayedRecord()) record->hasUsedClue = true;
    if (GameMgr* mgr = Mgr()) PayWithCoins(mgr->ClueCostCoin(), "Clue");
}

void ClueScene::BuyClueWithTicketData() {
    if (GameDb::Stage* record = PlayedRecord()) record->hasUsedClue = true;
    PayWithTicket(&GameDb::numOfClueRemain);
}

void ClueScene::ShowTicketRevealAlert() {
    // The callback can run after the scene is gone, so it holds a Ref and checks it before use.
    // The ticket is spent only inside the callback.
    Ref<ClueScene> self(this);
    AskToUseTicket("Alert_RevealClueTicketMessageText", [self] {
        if (!self) return;
        self->StartRoutine(&ClueScene::RevealOpenHandAnimation);
        self->BuyClueWithTicketData();
    });
}

// Touch stays blocked from the first line until the fade has ended, so no second press can start
// another reveal or pay twice.
Routine ClueScene::RevealOpenHandAnimation() {
    DisableTouch();
    co_await Seconds(kStep);
    for (Object* group : {CostCoinValueImage.Get(), LockBtnGroup.Get()}) FadeDeep(*group, 0, kStep);
    Object& clue = ClueText->GetObject();
    // Made transparent before it is activated, so the text doesn't flash at full strength ahead of
    // its fade.
    ClueText->SetAlpha(0);
    clueTextTitle->SetActive(false);
    clue.SetActive(true);
    coinAmount->GetObject().SetActive(false);
    coinAmountImg->SetActive(false);
    FadeTo(clue, 1, kStep).SetEase(Ease::InOutSine);
    co_await Seconds(kStep);
    // Hidden only after the wait, which lasts as long as the fade; sooner would cut the fade
    // short.
    LockClueGroup->SetActive(false);
    EnableTouch();
    okBtn->SetActive(true);
}

void ClueScene::EnableTouch() {
    DisableTouchPanel->SetActive(false);
}

void ClueScene::DisableTouch() {
    DisableTouchPanel->SetActive(true);
}

void ClueScene::Close() {
    if (StageScene* play = PlayScreen()) play->PrepareClueSolution();
    StopAllRoutines();
    if (GameMgr* mgr = Mgr()) {
        mgr->CloseClueScene();
        mgr->UnloadResources();
    }
}

// Toggles the lock group by a flag of its own, without touching the record or the price.
void ClueScene::OnLockHandBtnClick() {
    isGameHackHideHand = !isGameHackHideHand;
    PrepareLockClueView();
    LockClueGroup->SetActive(isGameHackHideHand);
}

// Step through the clues of the order table, for checking their texts.
void ClueScene::OnPreviousStageBtnClick() {
    // Level 0 is the first, so the index never drops below it.
    if (clueStageNum <= 0) return;
    ClueText->SetText(ClueOf(SkuAt(--clueStageNum)));
}

void ClueScene::OnNextStageBtnClick() {
    // An empty sku marks the end of the table. The next entry is looked at before the index moves,
    // so at the last clue the index stays put.
    if (SkuAt(clueStageNum + 1).empty()) return;
    ClueText->SetText(ClueOf(SkuAt(++clueStageNum)));
}

WIMBLY_COMPONENT(ClueScene);

}  // namespace wimbly
