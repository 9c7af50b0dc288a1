/*
 * Runs three separate pages: a talk bubble, the pause menu and a result card. The pause menu takes
 * a pause from the game manager when enabled and gives it back when disabled; its back button only
 * starts a slide-out, whose last step closes the menu. The talk bubble keeps its own enabled flag,
 * so a repeated enable or disable does not disturb it, and its canvas goes off once it has slid
 * away. The result card passes its presses straight on to the native helper and the game manager.
 */
#include "screens/PlayOverlays.h"

#include <random>

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "framework/Zu.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "stages/Stage105.h"

namespace wimbly {

namespace {

// Null when there is no scene manager or it has no play screen, so callers test the result.
StageScene* PlayScreen() {
    SceneMgr* scenes = GM::SceneMgr();
    return scenes ? scenes->GetScene<StageScene>() : nullptr;
}

std::mt19937& Random() {
    // The seed is fixed, so each run draws the same sequence; as a static it carries on from one
    // talk loop to the next.
    static std::mt19937 random(7);
    return random;
}

}  // namespace

// ---- Presence overlay ----

void PresenceScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("m_talkFrameImage", m_talkFrameImage);
    b.Field("m_nameText", m_nameText);
    b.Field("m_messageText", m_messageText);
    b.Field("m_headImage", m_headImage);
    b.Field("m_defaulHeadSprite", m_defaulHeadSprite);
}

void PresenceScene::OnViewEnable() {
    m_talkFrameImageIniPos = {-75.5f, -860, 0};
    // A second enable in a row stops here; going on would hide a bubble in view and end its loop.
    if (isViewEnable) return;
    if (m_talkFrameImage) {
        m_talkFrameImage->SetActive(false);
        KillTweens(*m_talkFrameImage);
    }
    StopAllRoutines();
    isViewEnable = true;
}

void PresenceScene::OnViewDisable() {
    if (!isViewEnable) return;
    if (m_talkFrameImage) KillTweens(*m_talkFrameImage);
    // Must come before HideTalkFrame is started, or it would stop that routine as well.
    StopAllRoutines();
    if (m_canvas) m_canvas->SetActive(true);
    StartRoutine(&PresenceScene::HideTalkFrame);
    isViewEnable = false;
}

Routine PresenceScene::HideTalkFrame() {
    if (m_talkFrameImage) {
        MoveAnchored(*m_talkFrameImage, {m_talkFrameImageIniPos.x, m_talkFrameImageIniPos.y - 200},
                     0.25f)
            .SetEase(Ease::OutSine);
    }
    // As long as the slide, so the canvas goes off just as the bubble arrives 200 below its rest.
    co_await Seconds(0.25f);
    if (m_canvas) m_canvas->SetActive(false);
    StageScene* stage = PlayScreen();
    // At any other priority the footer is left as it is.
    if (stage && stage->CurrentAnimationPriority == 3) stage->ResetFooterAnimationPriority();
}

Routine PresenceScene::ShowTalkFrame() {
    for (;;) {
        if (m_nameText) m_nameText->SetText("");
        if (m_messageText) m_messageText->SetText("");
        if (m_headImage) m_headImage->SetPicture(m_defaulHeadSprite);
        if (m_talkFrameImage) m_talkFrameImage->SetActive(false);
        co_await Seconds(std::uniform_real_distribution<float>(6, 20)(Random()));
        if (!m_talkFrameImage) co_return;
        const Vec2 rest{m_talkFrameImageIniPos.x, m_talkFrameImageIniPos.y};
        m_talkFrameImage->SetAnchoredPosition(rest - Vec2(0, 200));
        m_talkFrameImage->SetActive(true);
        MoveAnchored(*m_talkFrameImage, rest, 0.25f).SetEase(Ease::OutSine);
        co_await Seconds(8.25f);
        if (!m_talkFrameImage) co_return;
        MoveAnchored(*m_talkFrameImage, rest - Vec2(0, 200), 0.25f).SetEase(Ease::OutSine);
        co_await Seconds(0.25f);
        if (m_talkFrameImage) m_talkFrameImage->SetActive(false);
    }
}

// ---- Pause menu ----

void PauseScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("PauseBlackBgImage", PauseBlackBgImage);
    b.Field("PauseBtnGroup", PauseBtnGroup);
    b.Field("BackBtn", BackBtn);
    b.Field("ClueBtn", ClueBtn);
    b.Field("SolutionBtn", SolutionBtn);
    b.Field("PrevSolutionBtn", PrevSolutionBtn);
    b.Handler("OnBackBtnClick", &PauseScene::OnBackBtnClick);
    b.Handler("OnHomeBtnClick", &PauseScene::OnHomeBtnClick);
    b.Handler("OnClueBtnClick", &PauseScene::OnClueBtnClick);
    b.Handler("OnSolutionBtnClick", &PauseScene::OnSolutionBtnClick);
    b.Handler("OnPrevSolutionBtnClick", &PauseScene::OnPrevSolutionBtnClick);
}

void PauseScene::OnViewEnable() {
    // holdsPause_ keeps it to one pause a showing: a second enable without a disable between them
    // does not pause again, and the single Resume still balances.
    if (GameMgr* game = GM::GameMgr(); game && !holdsPause_) {
        game->Pause();
        holdsPause_ = true;
    }
    PrepareView();
    ShowPauseScene();
}

// The pause is given back once, however the menu is hidden.
void PauseScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr(); game && holdsPause_) game->Resume();
    holdsPause_ = false;
}

void PauseScene::PrepareView() {
    GameMgr* game = GM::GameMgr();
    if (ClueBtn && ClueBtn->ChildCount() > 0) {
        if (Text* label = ClueBtn->Child(0)->GetInChildren<Text>(true)) {
            // The paid edition takes the first label whatever the price. Otherwise a price of 0,
            // or no game manager to ask, gives the free label.
            const bool costs = ZuKey::IsPaidVersion || (game && game->ClueCostCoin() > 0);
            label->SetTerm(costs ? "Pause_ClueBtnText" : "Pause_ClueBtnFreeText");
        }
    }
    // Hidden only until ShowPauseSceneAnimation turns it on, which is why PrepareView runs before
    // ShowPauseScene.
    if (BackBtn) BackBtn->SetActive(false);
    // Stage 0 has none before it, so the button first shows at stage 1.
    if (PrevSolutionBtn) PrevSolutionBtn->SetActive(game && game->CurStageNum > 0);
}

void PauseScene::ShowPauseScene() {
    // A slide-out still under way has to stop first: its last step would close the menu that is
    // just being shown.
    StopAllAnimations();
    StartRoutine(&PauseScene::ShowPauseSceneAnimation);
}

void PauseScene::StopAllAnimations() {
    StopRoutine(&PauseScene::HidePauseSceneAnimation);
    StopRoutine(&PauseScene::ShowPauseSceneAnimation);
    if (PauseBtnGroup) KillTweens(*PauseBtnGroup);
}

void PauseScene::RefreshStageFooter() {
    if (StageScene* stage = PlayScreen()) stage->PrepareClueSolution();
}

// The footer and timer are dealt with at the press, but the menu's pause is given back only after
// the 0.3 s slide, when the menu closes.
void PauseScene::OnBackBtnClick() {
    RefreshStageFooter();
    if (GameMgr* game = GM::GameMgr()) game->StartTimer();
    StopAllAnimations();
    StartRoutine(&PauseScene::HidePauseSceneAnimation);
}

void PauseScene::OnHomeBtnClick() {
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    const GameDb::Stage* record = StageData::Get(game->CurStageNum);
    // On stage "105" the home button is the answer: Jack goes home, and the menu closes as
    // its back button closes it, giving its pause back. With no record (all passed) home is home.
    if (!record || record->sku != "105") {
        game->GoToHomeScene();
        return;
    }
    // With no Stage105 in the world nothing is passed, and the menu closes all the same.
    if (auto* jack = GetWorld().FindComponent<Stage105>()) jack->DelayPassStage();
    OnBackBtnClick();
}

void PauseScene::OnClueBtnClick() {
    if (GameMgr* game = GM::GameMgr()) {
        // The flag goes up before the pop-up opens, so it can already be read while the pop-up
        // sets itself up.
        game->IsClueBtnClick = true;
        game->PopUpClueScene();
    }
}

void PauseScene::OnSolutionBtnClick() {
    if (GameMgr* game = GM::GameMgr()) {
        game->IsSolutionBtnClick = true;
        game->PopUpSolutionScene();
    }
}

void PauseScene::OnPrevSolutionBtnClick() {
    if (GameMgr* game = GM::GameMgr()) {
        // The pop-up is the same one the solution button opens; the flag raised is what tells the
        // two presses apart.
        game->IsPrevSolutionClick = true;
        game->PopUpSolutionScene();
    }
}

Routine PauseScene::ShowPauseSceneAnimation() {
    if (BackBtn) BackBtn->SetActive(true);
    if (PauseBlackBgImage)
        FadeTo(PauseBlackBgImage->GetObject(), 0.8f, 0.4f).SetEase(Ease::InOutSine);
    // The target is a fixed x, 495 here and -495 when hiding, so a slide cut short can be turned
    // round from wherever the group stands.
    if (PauseBtnGroup) MoveAnchoredX(*PauseBtnGroup, 495, 0.4f).SetEase(Ease::InOutSine);
    co_await Seconds(0.4f);
}

Routine PauseScene::HidePauseSceneAnimation() {
    if (BackBtn) BackBtn->SetActive(false);
    if (PauseBlackBgImage) FadeTo(PauseBlackBgImage->GetObject(), 0, 0.3f).SetEase(Ease::InOutSine);
    if (PauseBtnGroup) MoveAnchoredX(*PauseBtnGroup, -495, 0.3f).SetEase(Ease::InOutSine);
    co_await Seconds(0.3f);
    // Kept after the wait, so the menu is not closed while its buttons are still sliding.
    if (GameMgr* game = GM::GameMgr()) game->ClosePauseScene();
    // The menu goes too, which gives its pause back.
    if (SceneMgr* scenes = GM::SceneMgr()) scenes->CloseScene<PauseScene>();
}

// ---- Result screen ----

void ResultScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Handler("ShareButtonClicked", &ResultScene::ShareButtonClicked);
    b.Handler("HomeButtonClicked", &ResultScene::HomeButtonClicked);
}

void ResultScene::ShareButtonClicked() {
    // The share routine is started on the helper and not on this page, so it is not among the
    // routines this page would stop.
    if (!Zu::NativeHelper) return;
    // The message is empty in this build; the link is a setting.
    Zu::NativeHelper->StartRoutine(&ZuNativeHelper::TakeScreenshotAndShare,
                                   std::string(ZuKey::ZuNativeShareMessage),
                                   ZuKey::ZuNativeShareUrl);
}

void ResultScene::HomeButtonClicked() {
    if (GameMgr* game = GM::GameMgr()) game->GoToHomeScene();
}

WIMBLY_COMPONENT(PresenceScene);
WIMBLY_COMPONENT(PauseScene);
WIMBLY_COMPONENT(ResultScene);

}  // namespace wimbly
