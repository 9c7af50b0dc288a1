/*
 * Runs the solution pop-up from opening to closing. OnViewEnable empties the holder, picks the
 * page, loads its panel and starts the show routine. IsShowLockImage then decides whether the
 * hands cover the page, and a purchase or ticket starts the routine that parts them. Paging goes
 * through PageChanged, which repeats the load and the lock decision for the new order. The steps
 * share solutionStageNum, onFirstPage_ and isSolutionLock, so the page number must be set before
 * the lock is judged, and the lock judged before the text is shown.
 */
#include "screens/SolutionScene.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuKey.h"
#include "game/GameMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "panels/SolutionStagePanel.h"
#include "screens/Reveal.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

using namespace reveal;

namespace {

// One length serves every step of the reveal: 0.8 s of waiting, 0.8 s for the hands to part and
// 0.8 s for the text to fade in.
constexpr float kStep = 0.8f;
const Color kOrange = Color::Bytes(255, 182, 7, 255);
const Color kGrey = Color::Bytes(90, 90, 90, 255);

// A term without a translation shows its own key, so a title is not left blank.
std::string TermText(const char* term) {
    return Localization::Current().Get(term).value_or(term);
}

// The stage of a page is the one its record holds, as the play screen plays it: a stage played by
// its sku takes over the record of a level, and its page shows its own panel again after paging.
std::string SkuOfPage(int order) {
    // The order's default sku is used when there is no record or the record's sku is empty.
    const GameDb::Stage* record = StageData::Get(order);
    return record && !record->sku.empty() ? record->sku : SkuAt(order);
}

}  // namespace

void SolutionScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("BackgroungImage", BackgroungImage);
    b.Field("SolutionText", SolutionText);
    b.Field("SolutionStagePanel", panelHolder);
    b.Field("SolutionPanel", SolutionPanel);
    b.Field("SolutionTitleText", SolutionTitleText);
    b.Field("LockSolutionGroup", LockSolutionGroup);
    b.Field("StageNumImage", StageNumImage);
    b.Field("LockBtnGroup", LockBtnGroup);
    b.Field("PrevSolutionBtn", PrevSolutionBtn);
    b.Field("NextSolutionBtn", NextSolutionBtn);
    b.Field("CostCoinValueImage", CostCoinValueImage);
    b.Field("FreeRemainImage", FreeRemainImage);
    b.Field("DisableTouchPanel", DisableTouchPanel);
    b.Field("GameHackGroup", GameHackGroup);
    b.Field("okBtn", okBtn);
    b.Field("SolutionTextTitle", SolutionTextTitle);
    b.Field("coinAmount", coinAmount);
    b.Field("coinAmountImg", coinAmountImg);
    b.Field("NoCoinsObj", NoCoinsObj);
    b.Handler("OnOKButtonDown", &SolutionScene::OnOKButtonDown);
    b.Handler("OnCloseBtnDown", &SolutionScene::OnCloseBtnDown);
    b.Handler("OnRevealBtnDown", &SolutionScene::OnRevealBtnDown);
    b.Handler("OnNextStageSolutionBtnDown", &SolutionScene::OnNextStageSolutionBtnDown);
    b.Handler("OnPrevStageSolutionBtnDown", &SolutionScene::OnPrevStageSolutionBtnDown);
    b.Handler("OnLockHandBtnClick", &SolutionScene::OnLockHandBtnClick);
}

void SolutionScene::OnViewEnable() {
    if (GameMgr* mgr = Mgr()) mgr->Pause();
    // Emptying comes before PrepareView, because CloseAllSolution destroys everything under the
    // holder and would take a newly loaded panel with it.
    CloseAllSolution();
    PrepareView();
    // Fully transparent at first, so that the show routine's fade to 0.9 starts from nothing.
    BackgroungImage->SetColor(Color(0, 0, 0, 0));
    BackgroungImage->GetObject().SetActive(true);
    // A coin reveal hides the title and the price, so an opening turns them on again.
    SolutionTextTitle->SetActive(true);
    coinAmount->GetObject().SetActive(true);
    coinAmountImg->SetActive(true);
    RefreshNextAndPreviousBtnColor();
    StopAllRoutines();
    // Started last, since StopAllRoutines would end it together with the old ones.
    StartRoutine(&SolutionScene::PlayShowSolutionPanelAnimation);
}

// Pairs with the Pause in OnViewEnable.
void SolutionScene::OnViewDisable() {
    if (GameMgr* mgr = Mgr()) mgr->Resume();
}

// The first page is the level on screen, so that what is bought here is marked on the level being
// played and found again at its next opening.
void SolutionScene::PrepareView() {
    // The panel stays hidden until the show routine has begun, and the price tags until
    // PrepareCostPrice picks one.
    SolutionPanel->SetActive(false);
    FreeRemainImage->SetActive(false);
    CostCoinValueImage->SetActive(false);
    GameMgr* mgr = Mgr();
    onFirstPage_ = true;
    isPrevSolution = mgr && mgr->IsPrevSolutionClick;
    if (isPrevSolution) {
        // The request is used up here, so the next opening shows the current level unless it is
        // set again.
        mgr->IsPrevSolutionClick = false;
        // With a progress of 7 this opens page 6; with a progress of 0 it stays at page 0.
        solutionStageNum = std::max(0, Progress() - 1);
        LoadPanel(SkuOfPage(solutionStageNum));
        SolutionTitleText->SetText(TermText("Solution_SolutionTitleText2"));
    } else {
        solutionStageNum = LevelPlayed();
        LoadPanel(PlayedSku());
        SolutionTitleText->SetText(TermText("Solution_SolutionTitleText"));
    }
    SolutionText->GetObject().SetActive(false);
    SetText(StageNumImage->GetObject().Child(0), "Q" + std::to_string(solutionStageNum));
    StageNumImage->GetObject().SetActive(false);
    GameHackGroup->SetActive((mgr && mgr->IsGameHackEnabled) || ZuKey::IsDevMode);
}

void SolutionScene::LoadPanel(const std::string& sku) {
    Templates* templates = Templates::CurrentOrNull();
    const std::string path = "Prefabs/SolutionScene/SolutionPanel" + sku;
    Object* panel = nullptr;
    if (templates && templates->Exists(path)) {
        std::string error;
        panel = templates->Instantiate(path, panelHolder.Get(), &error);
        if (!panel) log::Error("Solution panel {}: {}", sku, error);
    } else {
        log::Warning("No solution panel for the stage \"{}\"", sku);
    }
    // Also assigned when nothing was loaded, so that CurrentPanel gives null instead of the panel
    // of an earlier page.
    m_currentStagePanel = panel;
    auto* contract = CurrentPanel();
    // The pop-up never moves its text: a panel that lifts it leaves it lifted for the pages after
    // it in the same opening, and a fresh opening starts from the template's place.
    if (contract) contract->SetSolutionTextPosition();
    if (panel) {
        // Anchors from 0 to 1 with no size delta stretch the panel over the whole holder, whatever
        // size its template has.
        panel->SetScale(1);
        panel->SetAnchors(Vec2(0), Vec2(1));
        panel->SetAnchoredPosition(Vec2(0));
        panel->SetSizeDelta(Vec2(0));
        panel->SetActive(true);
    }
    // A stage without a panel shows an empty holder and no text.
    SolutionText->SetText(contract ? contract->GetSolutionText() : std::string());
}

SolutionStagePanel* SolutionScene::CurrentPanel() const {
    // Null when no panel was loaded and also when the panel's object lacks the component, so
    // callers check the result before use.
    return m_currentStagePanel ? m_currentStagePanel->Get<SolutionStagePanel>() : nullptr;
}

void SolutionScene::InstantiateSolutionAndPrepareView(int Num) {
    // This also stops the routines, the price dance among them; PageChanged calls IsShowLockImage
    // afterwards to start the dance again on a locked page.
    CloseAllSolution();
    if (GameMgr* mgr = Mgr())
        SetText(CostCoinValueImage->Child(0), std::to_string(mgr->SolutionCostCoin()));
    LoadPanel(SkuOfPage(Num));
}

void SolutionScene::CloseAllSolution() {
    // Clears every child of the holder, not just the panel remembered in m_currentStagePanel.
    for (const auto& child : panelHolder->Children()) GetWorld().Destroy(*child);
    m_currentStagePanel = nullptr;
    if (GameMgr* mgr = Mgr()) mgr->UnloadResources();
    StopAllRoutines();
}

void SolutionScene::SetSolutionAlpha(float a) {
    SetAlphaDeep(*SolutionPanel, a, true);
    // The hands go back to full alpha on a locked page, so the solution stays covered while the
    // rest fades in. This needs isSolutionLock to be current, which is why IsShowLockImage runs
    // first.
    if (a == 0 && isSolutionLock) SetAlphaDeep(*LockSolutionGroup->Child(0), 1);
}

void SolutionScene::SolutionFadeIn() {
    SetSolutionAlpha(0);
    FadeDeep(*SolutionPanel, 1, 0.4f, false);
}

Routine SolutionScene::PlayShowSolutionPanelAnimation() {
    FadeTo(BackgroungImage->GetObject(), 0.9f, 0.4f).SetEase(Ease::InOutSine);
    SolutionPanel->SetActive(true);
    // Sets isSolutionLock, which the fade below and the text at the end both depend on.
    IsShowLockImage();
    GameMgr* mgr = Mgr();
    const GameDb::Stage* record = StageData::Get(solutionStageNum);
    // A solution already used, a previous-solution opening or a press of the solution button fades
    // in on the spot. In other cases the panel slides up from 1573 units below.
    if ((record && record->hasUsedSolution) || isPrevSolution || (mgr && mgr->IsSolutionBtnClick)) {
        SolutionFadeIn();
        co_await Seconds(0.4f);
    } else {
        SetSolutionAlpha(1);
        SolutionPanel->SetAnchoredPosition(Vec2(0, -1573));
        MoveAnchoredY(*SolutionPanel, 0, 0.4f).SetEase(Ease::InOutSine);
        co_await Seconds(0.5f);
    }
    // The manager is fetched again because it may have gone during the wait. The flag is cleared
    // only now, after the choice above has read it.
    if ((mgr = Mgr())) mgr->IsSolutionBtnClick = false;
    // On a locked page the text is left to RevealHandOpenAnimation.
    if (isSolutionLock) co_return;
    ShowSolutionText(0.4f);
}

// A page is locked until bought when it stands at or beyond the newest level reached. The first
// page of a current-solution opening is the level on screen but stands at the progress, as the
// clue's price does: a lower level replayed from the grid while the progress is the newest level
// is as locked as the newest one. Pages reached by paging stand at their own order, so every
// page below the newest level is open.
void SolutionScene::IsShowLockImage() {
    const GameDb* db = Db();
    const GameDb::Stage* record = StageData::Get(solutionStageNum);
    const bool used = record && record->hasUsedSolution;
    // With progress and newest level both at 12, replaying level 5 judges its first page as 12 and
    // locks it unless its solution was used. Paging to 4 judges that page as 4, which is open.
    const int standsAt = onFirstPage_ && !isPrevSolution ? Progress() : solutionStageNum;
    // A used solution opens the page at any order, and without a database no page is locked.
    isSolutionLock = !used && db && standsAt >= db->highestStageNum;
    LockSolutionGroup->SetActive(isSolutionLock);
    // The OK button waits for the reveal on a locked page.
    okBtn->SetActive(!isSolutionLock);
    if (!isSolutionLock) {
        // An open page has no price.
        CostCoinValueImage->SetActive(false);
        FreeRemainImage->SetActive(false);
        return;
    }
    PrepareLockSolutionView();
    // Restarted, not just started, so that two dances do not run on the same tags.
    RestartRoutine(&SolutionScene::CostCoinValueShowAnimation);
}

// Undoes what RevealHandOpenAnimation does to the cover: the hands return to 510 units either side
// of the middle, upright and opaque, and the buttons are opaque again.
void SolutionScene::PrepareLockSolutionView() {
    Object* hands = LockSolutionGroup->Child(0);
    if (hands) {
        SetAlphaDeep(*hands, 1);
        for (size_t i = 0; i < 2; ++i) {
            if (Object* hand = hands->Child(i)) {
                hand->SetAnchoredPosition(Vec2(i == 0 ? -510 : 510, -360));
                hand->SetRotation(0);
            }
        }
    }
    SetAlphaDeep(*LockBtnGroup, 1);
}

Routine SolutionScene::CostCoinValueShowAnimation() {
    // PrepareCostPrice is passed along as a callback, so the dance decides when the tag is chosen
    // and filled.
    Routine dance =
        PriceTagDance(CostCoinValueImage, FreeRemainImage, [this] { PrepareCostPrice(); });
    co_await dance;
}

void SolutionScene::PrepareCostPrice() {
    // Neither tag is turned on in the paid version.
    if (ZuKey::IsPaidVersion) return;
    const GameDb* db = Db();
    GameMgr* mgr = Mgr();
    // Tickets come before coins: with 2 left the free tag is shown and reads "2 FREE REMAIN", with
    // 0 the coin tag is shown. Both labels are written either way.
    const int tickets = db ? db->numOfSolutionRemain : 0;
    const int price = mgr ? mgr->SolutionCostCoin() : 0;
    (tickets <= 0 ? CostCoinValueImage : FreeRemainImage)->SetActive(true);
    SetText(CostCoinValueImage->Child(0), std::to_string(price));
    coinAmount->SetText(std::to_string(price));
    // Fixed English in every language, as the ticket tag has always read.
    SetText(FreeRemainImage->Child(0), std::to_string(tickets) + " FREE REMAIN");
}

// A ticket is offered first, then coins are tried. With tickets left, coins are not touched, even
// if the player declines.
void SolutionScene::OnRevealBtnDown() {
    GameDb* db = Db();
    GameMgr* mgr = Mgr();
    if (db && db->numOfSolutionRemain > 0) {
        ShowTicketRevealAlert();
        return;
    }
    const int price = mgr ? mgr->SolutionCostCoin() : 0;
    // At a price of 5, a balance of 4 plays the no-coins hint and ends here, while a balance of 5
    // goes on. A price of 0 needs no balance.
    if (price != 0 && (!db || db->TotalCoins() < price)) {
        NoCoinsObj->Play();
        return;
    }
    SolutionTextTitle->SetActive(false);
    coinAmount->GetObject().SetActive(false);
    coinAmountImg->SetActive(false);
    // The routine does not read isSolutionLock, so it can start before the purchase clears it.
    StartRoutine(&SolutionScene::RevealHandOpenAnimation);
    BuySolutionWithCoinsData();
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->LogRevealSolutionEvent();
}

// Both purchases mark the page being bought, which the first page makes the level being played.
void SolutionScene::BuySolutionWithCoinsData() {
    // Get returns a const record, so the mark is written through Set. IsShowLockImage reads this
    // mark and leaves the page open from then on.
    if (GameDb::Stage* record = StageData::Set(solutionStageNum)) record->hasUsedSolution = true;
    isSolutionLock = false;
    if (GameMgr* mgr = Mgr()) PayWithCoins(mgr->SolutionCostCoin(), "Solution");
}

void SolutionScene::BuySolutionWithticketData() {
    if (GameDb::Stage* record = StageData::Set(solutionStageNum)) record->hasUsedSolution = true;
    isSolutionLock = false;
    // The pointer to the member tells the shared helper which ticket counter to charge.
    PayWithTicket(&GameDb::numOfSolutionRemain);
}

void SolutionScene::ShowTicketRevealAlert() {
    // The answer can come after the pop-up has gone, so the callback holds a handle and checks it.
    // Nothing is marked or paid before the callback runs.
    Ref<SolutionScene> self(this);
    AskToUseTicket("Alert_RevealSolutionTicketMessageText", [self] {
        if (!self) return;
        self->StartRoutine(&SolutionScene::RevealHandOpenAnimation);
        self->BuySolutionWithticketData();
    });
}

Routine SolutionScene::RevealHandOpenAnimation() {
    // Touches stay blocked until the hands are gone, about 1.6 s in all.
    DisableTouch();
    co_await Seconds(kStep);
    if (Object* hands = LockSolutionGroup->Child(0)) {
        for (size_t i = 0; i < 2; ++i) {
            Object* hand = hands->Child(i);
            if (!hand) continue;
            // The left hand moves to -1300 and turns by 50, the right one to 1300 and by -50, so
            // they part as mirror images.
            const float side = i == 0 ? -1.f : 1.f;
            MoveAnchoredX(*hand, 1300 * side, kStep).SetEase(Ease::InOutSine);
            RotateTo(*hand, -50 * side, kStep).SetEase(Ease::InOutSine);
        }
        // The sheet behind the hands goes with them.
        FadeTo(*hands, 0, kStep).SetEase(Ease::InOutSine);
    }
    for (Object* group : {CostCoinValueImage.Get(), LockBtnGroup.Get()}) FadeDeep(*group, 0, kStep);
    // Waits as long as the tweens last, so the panel does not start playing behind the hands.
    co_await Seconds(kStep);
    if (auto* panel = CurrentPanel()) panel->PlaySolutionAnimation();
    Object& text = SolutionText->GetObject();
    text.SetActive(true);
    FadeTo(text, 1, kStep).SetEase(Ease::InOutSine);
    LockSolutionGroup->SetActive(false);
    EnableTouch();
    // IsShowLockImage hid this button while the page was locked.
    okBtn->SetActive(true);
}

// With a progress of 7, page 7 is the last. An opening on the previous solution, page 6, cannot
// step to 7 until the solution of 7 has been used; a missing record counts as unused. An opening
// on the current level has no such limit.
bool SolutionScene::NextIsBlocked() const {
    if (solutionStageNum >= Progress()) return true;
    if (!isPrevSolution || solutionStageNum + 1 != Progress()) return false;
    const GameDb::Stage* record = StageData::Get(Progress());
    return !record || !record->hasUsedSolution;
}

void SolutionScene::OnNextStageSolutionBtnDown() {
    if (NextIsBlocked()) return;
    ++solutionStageNum;
    PageChanged();
}

void SolutionScene::OnPrevStageSolutionBtnDown() {
    if (solutionStageNum <= 0) return;
    --solutionStageNum;
    PageChanged();
}

void SolutionScene::PageChanged() {
    // Cleared before IsShowLockImage reads it. Paging back to the opening level does not set it
    // again, so that page is then judged by its own order.
    onFirstPage_ = false;
    RefreshNextAndPreviousBtnColor();
    InstantiateSolutionAndPrepareView(solutionStageNum);
    IsShowLockImage();
    StopRoutine(&SolutionScene::HideStageNumAnimation);
    PrepareStageNumView();
    // Comes after the load and the lock decision, because the routine plays the current panel's
    // text only on an open page.
    StartRoutine(&SolutionScene::HideStageNumAnimation);
    if (GameMgr* mgr = Mgr()) mgr->CloseLikeScene();
}

void SolutionScene::RefreshNextAndPreviousBtnColor() {
    // The same tests guard the button handlers, so a grey button still takes a press but does
    // nothing.
    NextSolutionBtn->SetColor(NextIsBlocked() ? kGrey : kOrange);
    PrevSolutionBtn->SetColor(solutionStageNum <= 0 ? kGrey : kOrange);
}

void SolutionScene::PrepareStageNumView() {
    Object& badge = StageNumImage->GetObject();
    // A fade left over from the last page would go on dimming the badge now shown for the new one.
    KillTweens(badge);
    badge.SetActive(true);
    // Setting the whole colour also restores the alpha that the last fade took to 0.
    StageNumImage->SetColor(Color::Bytes(36, 36, 36, 255));
    if (Object* label = badge.Child(0)) {
        KillTweens(*label);
        if (auto* text = label->Get<Text>()) {
            text->SetText("Q" + std::to_string(solutionStageNum));
            text->SetColor(kOrange);
        }
    }
}

Routine SolutionScene::HideStageNumAnimation() {
    if (!isSolutionLock) ShowSolutionText(0.5f);
    // The page number stays for 1.3 s, then fades within 0.05 s and is turned off.
    co_await Seconds(1.3f);
    Object& badge = StageNumImage->GetObject();
    FadeTo(badge, 0, 0.05f).SetEase(Ease::InOutSine);
    if (Object* label = badge.Child(0)) FadeTo(*label, 0, 0.05f).SetEase(Ease::InOutSine);
    co_await Seconds(0.05f);
    badge.SetActive(false);
}

// Every open page explains itself, bought now or earlier: the text is what makes the
// animation make sense.
void SolutionScene::ShowSolutionText(float seconds) {
    if (auto* panel = CurrentPanel()) panel->PlaySolutionAnimation();
    Object& text = SolutionText->GetObject();
    // Only a hidden text starts from alpha 0. One already on show keeps its alpha, so paging
    // between open pages does not make it blink.
    if (!text.ActiveSelf()) {
        SolutionText->SetAlpha(0);
        text.SetActive(true);
    }
    FadeTo(text, 1, seconds).SetEase(Ease::InOutSine);
}

void SolutionScene::OnOKButtonDown() {
    if (StageScene* play = PlayScreen()) play->PrepareClueSolution();
    // Ends a running reveal or price dance before the closing routine begins.
    StopAllRoutines();
    StartRoutine(&SolutionScene::PlayHideSolutionPanelAnimation);
}

Routine SolutionScene::PlayHideSolutionPanelAnimation() {
    // CloseSolutionScene may destroy this object, so the handle is checked before any member is
    // used again.
    Ref<SolutionScene> self(this);
    if (GameMgr* mgr = Mgr()) {
        mgr->CloseLikeScene();
        mgr->CloseSolutionScene();
    }
    if (!self) co_return;
    SolutionPanel->SetActive(false);
    CloseAllSolution();
    co_await EndOfFrame();
}

// Shows or hides the cover only; the lock and the record stay as they are. The hands are reset
// first, so they come back in place.
void SolutionScene::OnLockHandBtnClick() {
    isGameHackHideHand = !isGameHackHideHand;
    PrepareLockSolutionView();
    LockSolutionGroup->SetActive(isGameHackHideHand);
}

void SolutionScene::EnableTouch() {
    DisableTouchPanel->SetActive(false);
}

void SolutionScene::DisableTouch() {
    DisableTouchPanel->SetActive(true);
}

WIMBLY_COMPONENT(SolutionScene);

}  // namespace wimbly
