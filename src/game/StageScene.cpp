/*
 * Brings a stage onto the play screen, starts it, and runs the header, footer, pause and back
 * controls around it. One of the two prepare methods comes first: it instantiates the stage's
 * template under StagePanel, then FinishPrepare fills in the texts and shows the stage's view.
 * Play then starts whatever CurStage() finds, and CloseAllStage destroys the panel's children. A
 * failed load is not reported to the player while preparing; it is kept in missingSku_ and
 * loadError_, which Play and the problem probe read. The helpers at the top reach the game's
 * singletons and tolerate missing objects, so most callers pass handles without testing them.
 */
#include "game/StageScene.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>

#include "base/Log.h"
#include "engine/App.h"
#include "engine/PlayHooks.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageSceneParts.h"
#include "services/AdsController.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

using namespace stage_scene;

namespace {

Tween Smooth(Tween tween) {
    return tween.SetEase(Ease::InOutSine);
}

}  // namespace

namespace stage_scene {

// One slot for the whole program, created on first use. The probe set in Awake empties it as it
// reads, so an answer is handed out once.
std::optional<std::string>& LastAnswer() {
    static std::optional<std::string> answer;
    return answer;
}

GameDb* Record() {
    return GameDb::instance;
}

// Null when there is no database, so callers test the result before they read a field of it.
GameDb::Stage* StageAt(int order) {
    GameDb* db = Record();
    return db ? StageData::Get(*db, order) : nullptr;
}

int TotalStageNum() {
    return StageData::Table().TotalStageNum();
}

ZuAnalyticServerRez* Analytics() {
    return Singleton<ZuAnalyticServerRez>::Instance();
}

GameMgr* Game() {
    return GM::GameMgr();
}

void PlaySfx(const std::string& sound) {
    if (auto* audio = ZuAudioMgr::Instance()) audio->PlaySfx(sound, ZuAudioMgr::Options{});
}

// An empty `negative` selects the alert with a single button. Without a native helper no alert
// appears and `dismissed` is not called, so a caller must not depend on it to go on.
void ShowAlert(const std::string& title, const std::string& message, const std::string& negative,
               const std::string& positive, std::function<void(int)> dismissed) {
    ZuNativeHelper* native = ZuNativeHelper::Instance();
    if (!native) return;
    if (negative.empty()) {
        native->ShowAlert(title, message, positive, std::move(dismissed));
    } else {
        native->ShowAlert(title, message, negative, positive, std::move(dismissed));
    }
}

std::string Term(const std::string& term) {
    if (auto text = Localization::Current().Get(term)) return *text;
    log::Warning("No text for the term {}", term);
    // The key itself stands in for a missing text, so the gap shows on screen and in the log while
    // the caller still gets something to display.
    return term;
}

const RemoteConfig& Remote() {
    return ZuRemote::Config();
}

void SetColor(Object* object, Color color) {
    if (!object) return;
    if (auto* graphic = object->Get<Graphic>()) graphic->SetColor(color);
}

// White is the answer for a missing object as well as for one without a graphic, so the caller
// cannot tell either from an object that really is white.
Color ColorOf(Object* object) {
    auto* graphic = object ? object->Get<Graphic>() : nullptr;
    return graphic ? graphic->GetColor() : palette::white;
}

void SetText(Object* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->Get<Text>()) label->SetText(text);
}

void Show(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Takes channels from 0 to 255 and scales them to 0 to 1, so 207 becomes about 0.81. Values
// outside the range are not clamped.
Color Rgba(int r, int g, int b, int a) {
    return Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

}  // namespace stage_scene

// The strings are what the bindings go by, separate from the C++ names, so renaming a member here
// should leave its string alone. m_canvasRect can do without a match because Awake gives it a
// fallback, and PauseBtn because Show skips a null object.
void StageScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Optional("m_canvasRect", m_canvasRect);
    b.Field("DisableTouchPanel", DisableTouchPanel);
    b.Field("TotalCoinScenePanel", TotalCoinScenePanel);
    b.Field("StagePanel", StagePanel);
    b.Field("PreviousSolutionTrainingGroup", PreviousSolutionTrainingGroup);
    b.Field("PreviousSolutionTrainingPauseBtnImage", PreviousSolutionTrainingPauseBtnImage);
    b.Field("WrongImage", WrongImage);
    b.Field("RightImage", RightImage);
    b.Field("all_levels_completed", all_levels_completed);
    b.Field("HeaderGroup", HeaderGroup);
    b.Optional("PauseBtn", PauseBtn);
    b.Field("SubOneText", SubOneText);
    b.Field("LevelNumber", LevelNumber);
    b.Field("IQText", IQText);
    b.Field("IQWordText", IQWordText);
    b.Field("FooterGroup", FooterGroup);
    b.Field("ClueGroup", ClueGroup);
    b.Field("CluePeelImageGroup", CluePeelImageGroup);
    b.Field("CluePeelFrameImage", CluePeelFrameImage);
    b.Field("SolutionGroup", SolutionGroup);
    b.Field("SolutionPeelImageGroup", SolutionPeelImageGroup);
    b.Field("SolutionPeelFrameImage", SolutionPeelFrameImage);
    b.Field("SolutionRemindImage", SolutionRemindImage);
    b.Field("ClueBtn", ClueBtn);
    b.Field("SolutionBtn", SolutionBtn);
    b.Field("QuickPassGroup", QuickPassGroup);
    b.Field("QuickPassTimerImage", QuickPassTimerImage);
    b.Field("QuickPassTouchPanel", QuickPassTouchPanel);
    b.Field("QuickPassText", QuickPassText);
    b.Field("BonusRemindGiftGroup", BonusRemindGiftGroup);
    b.Field("BonusRemindGiftShadowImage", BonusRemindGiftShadowImage);
    b.Field("BonusRemindGift2Image", BonusRemindGift2Image);
    b.Field("BonusRemindHandImage", BonusRemindHandImage);
    b.Field("BonusRemindGiftDialogImage", BonusRemindGiftDialogImage);
    b.Optional("BonusRemindPath", BonusRemindPath);
    b.Field("SelectStageGroup", SelectStageGroup);
    b.Field("SelectStageStageText", SelectStageStageText);
    b.Field("SelectStageMessageImage", SelectStageMessageImage);
    b.Field("SelectStageNextButton", SelectStageNextButton);
    b.Field("RabbitAndDialogGroup", RabbitAndDialogGroup);
    b.Field("RabbitAndRemoveBtnGroup", RabbitAndRemoveBtnGroup);
    b.Field("BannerBgImage", BannerBgImage);
    b.Field("BackdoorGameHackGroup", BackdoorGameHackGroup);
    b.Field("DevToolGroup", DevToolGroup);
    b.Field("HalloweenTagImage", HalloweenTagImage);
    b.Field("PassedTimeTagImage", PassedTimeTagImage);
    b.Field("GameStartCountDownGroup", GameStartCountDownGroup);
    b.Field("TimeText", TimeText);
    b.Field("NextTimeText", NextTimeText);
    b.Field("TimePanel", TimePanel);
    b.Field("CompleteParticles", CompleteParticles);

    // Handlers are bound by name too. TEST is the one whose bound name differs from its method's.
    b.Handler("OnHomeBtnClick", &StageScene::OnHomeBtnClick);
    b.Handler("OnPauseBtnClick", &StageScene::OnPauseBtnClick);
    b.Handler("OnQuickPassPanelClick", &StageScene::OnQuickPassPanelClick);
    b.Handler("OnCornerPointerDown", &StageScene::OnCornerPointerDown);
    b.Handler("OnCornerDrag", &StageScene::OnCornerDrag);
    b.Handler("OnCornerPointerUp", &StageScene::OnCornerPointerUp);
    b.Handler("DirectCluePopUp", &StageScene::DirectCluePopUp);
    b.Handler("DirectSolutionPopUp", &StageScene::DirectSolutionPopUp);
    b.Handler("OnSolutionRemindCloseBtnClick", &StageScene::OnSolutionRemindCloseBtnClick);
    b.Handler("OnBonusRemindBoxImagePointerDown", &StageScene::OnBonusRemindBoxImagePointerDown);
    b.Handler("OnPreviousSolutionTrainingOkBtnClick",
              &StageScene::OnPreviousSolutionTrainingOkBtnClick);
    b.Handler("NextStage", &StageScene::NextStage);
    b.Handler("PreviousStage", &StageScene::PreviousStage);
    b.Handler("OnCloseTestFriendsMode", &StageScene::OnCloseTestFriendsMode);
    b.Handler("BackdoorNextStage", &StageScene::BackdoorNextStage);
    b.Handler("BackdoorPreviousStage", &StageScene::BackdoorPreviousStage);
    b.Handler("DevToolGroupEnable", &StageScene::DevToolGroupEnable);
    b.Handler("TEST", &StageScene::TestBannerRise);
}

void StageScene::Awake() {
    // The problem probe below captures nothing and reaches the screen through this static pointer,
    // so it has to be set here.
    me_ = this;
    if (!m_canvasRect) m_canvasRect = m_canvas;
    PlayHooks::SetAnswerProbe([] { return std::exchange(LastAnswer(), std::nullopt); });
    // Unlike the answer, a load problem is not used up by reading: it is reported until
    // InstantiateStage succeeds and clears missingSku_.
    PlayHooks::SetProblemProbe([]() -> std::optional<std::string> {
        if (!me_ || me_->missingSku_.empty()) return std::nullopt;
        return fmt::format("the stage {} did not load: {}", me_->missingSku_, me_->loadError_);
    });
}

void StageScene::OnDestroy() {
    // A sequence cut short by the end of the screen still gives its pause back.
    if (holdsAnswerPause_) {
        // The flag is cleared before Resume, so the pause is given back only once.
        holdsAnswerPause_ = false;
        if (GameMgr* game = Game()) game->Resume();
    }
}

// The stage component may sit on the template's root or below it. A root already marked for
// destruction counts as no stage although the handle still reaches it, so after CloseAllStage
// callers get null at once.
BaseStage* StageScene::CurStage() const {
    Object* root = m_curStage.Get();
    if (!root || root->IsDestroying()) return nullptr;
    if (BaseStage* stage = root->Get<BaseStage>()) return stage;
    return root->GetInChildren<BaseStage>();
}

// Seconds on the local clock: the offset is added to UTC, so a day counted from this value turns
// over at local midnight, not at midnight UTC.
int StageScene::totalSeconds() const {
    const Device& device = GetWorld().GetPlatform().device;
    return int(device.UtcSeconds() + device.UtcOffsetSeconds());
}

// ---- Preparing ----

void StageScene::PrepareStageView() {
    // Prepares the level of the player's progress. The stage has to be instantiated before
    // FinishPrepare, which looks it up through CurStage(). If the template fails to load, the
    // header and footer are still set up and the failure comes out in Play.
    GameMgr* game = Game();
    if (!game) return;
    Show(DevToolGroup.Get(), false);
    Show(BackdoorGameHackGroup.Get(), game->IsGameHackEnabled);
    game->LoadLifeNum();
    const int order = game->CurStageNum;
    // With 100 levels, a progress of 101 means there is nothing left to load. The method returns
    // before touching m_curStage, the header or the footer.
    if (order > TotalStageNum()) return;
    GameDb::Stage* record = StageAt(order);
    if (!record) {
        log::Warning("No record of order {}: nothing to prepare", order);
        return;
    }
    InstantiateStage(record->sku);
    game->ShowLevelNumber(order);
    // The level on screen is the progress now, so clue, price and saving all follow it.
    game->SetNum(order);
    FinishPrepare();
}

void StageScene::PrepareStageViewAsPerLevel(int i) {
    GameMgr* game = Game();
    if (!game) return;
    Show(DevToolGroup.Get(), false);
    Show(BackdoorGameHackGroup.Get(), game->IsGameHackEnabled);
    game->LoadLifeNum();
    // The test is on the progress, not on `i`: once the progress is past the last level, nothing
    // is prepared even for an earlier level.
    if (game->CurStageNum > TotalStageNum()) return;
    // No level beyond the progress can be played: a level number that ran ahead of it (a next
    // after a rewind) loads the progress instead.
    if (i > game->CurStageNum) {
        log::Info("Level {} is past the progress {}", i, game->CurStageNum);
        // With the progress at 12, a request for 14 loads 12, while a request for 5 is left as it
        // is.
        i = game->CurStageNum;
    }
    GameDb::Stage* record = StageAt(i);
    if (!record) {
        log::Warning("No record of order {}: nothing to prepare", i);
        return;
    }
    InstantiateStage(record->sku);
    log::Info("custom :- {}", i);
    game->ShowLevelNumber(i);
    game->SetNum(i);
    FinishPrepare();
}

// The sku is used as text, so its leading zeros count: "001" gives Prefabs/Stages/Stage001.
void StageScene::InstantiateStage(const std::string& sku) {
    const std::string path = "Prefabs/Stages/Stage" + sku;
    Templates* templates = Templates::CurrentOrNull();
    // This initial text is what gets reported when there is no Templates object at all; otherwise
    // Instantiate is given the string to describe its own failure.
    std::string error = "no templates";
    Object* root = templates ? templates->Instantiate(path, StagePanel.Get(), &error) : nullptr;
    // Stored even when null, so that after a failed load CurStage() finds nothing and Play cannot
    // start the stage that was there before.
    m_curStage = root;
    if (!root) {
        missingSku_ = sku;
        loadError_ = error;
        log::Error("The stage {} cannot be played: {}", sku, error);
        return;
    }
    // Success wipes the earlier failure; otherwise the problem probe would go on reporting a stage
    // that is no longer wanted.
    missingSku_.clear();
    loadError_.clear();
    // The stage fills the stage panel, wherever its template put its root.
    root->SetAnchors(Vec2(0), Vec2(1));
    root->SetAnchoredPosition(Vec2(0));
    root->SetSizeDelta(Vec2(0));
    // This case is only logged. missingSku_ stays empty, so Play returns without the alert and
    // without going home.
    if (!CurStage()) log::Error("The template {} holds no stage", path);
}

void StageScene::FinishPrepare() {
    // Not tested for null here, because both prepare methods have already returned if there is no
    // game.
    GameMgr* game = Game();
    if (BaseStage* stage = CurStage()) {
        // The stage puts its objects in place before its view is shown, so the player does not see
        // them where the last try left them.
        stage->PrepareView();
        Show(stage->m_view.Get(), true);
    }
    SetText(IQText.Get(), std::to_string(game->curIq()));
    GameDb* db = Record();
    // Whole minutes, rounded down: 3599 seconds show as 59.
    const int minutes = db ? int(db->gameTimeInSecond) / 60 : 0;
    SetText(TimeText.Get(), std::to_string(minutes));
    Show(TimeText.Get(), true);
    Show(NextTimeText.Get(), false);
    // On a revive the label is left alone here, since Play resets it through ShowReviveAnimation.
    if (!game->isRevive) RefreshStageTopUIView();
    PrepareClueSolution();
    // Level 0 gets neither header nor footer. OnBackBtnClick treats it apart as well and goes home
    // where other levels pause.
    const bool numbered = game->CurStageNum != 0;
    Show(HeaderGroup.Get(), numbered);
    Show(PauseBtn.Get(), PausesToMenu());
    Show(FooterGroup.Get(), numbered);
    SetText(SelectStageStageText.Get(), "Q" + std::to_string(game->CurStageNum));
    // The caption shows; the figure stays invisible (the IQ is not shown during play).
    if (IQWordText) IQWordText->SetAlpha(1);
    if (IQText) {
        if (auto* figure = IQText->Get<Graphic>()) figure->SetAlpha(0);
    }
    if (m_canvas) m_canvas->SetActive(true);
    // Cleared for each prepared stage, because Play skips the opening count-down while it is set.
    IsOverTime = false;
}

void StageScene::RefreshStageTopUIView() {
    Object* label = SubOneText.Get();
    if (!label) return;
    // Tweens are stopped first; one still running would go on changing the label after the reset
    // below.
    KillTweens(*label);
    label->SetLocalPosition(Vec3(-17, 0, 0));
    label->SetActive(false);
    SetColor(label, Rgba(207, 42, 17));
}

// ---- Play ----

void StageScene::Play() {
    // Needs a prepared stage. The order inside matters: the stage is started and noted in playing_
    // before touch is enabled, and the hint, banner and count-down routines follow.
    GameMgr* game = Game();
    BaseStage* stage = CurStage();
    if (!game || !stage) {
        if (!missingSku_.empty()) {
            // A stage without a template cannot be played: say so and go home, once this frame
            // (and the verb that asked for play) is over.
            const std::string sku = missingSku_;
            ShowAlert(Term("Alert_StageMissingTitleText"),
                      FormatTerm("Alert_StageMissingMessageText", sku), "",
                      Term("Alert_GoToHomeButtonText"), nullptr);
            // The callback runs later, when the screen may already be gone, so it holds a handle
            // and tests it, and asks for the game anew.
            Ref<StageScene> self(this);
            GetWorld().AtEndOfFrame([self] {
                if (self && Game()) Game()->GoToHomeScene();
            });
        }
        return;
    }
    PrepareClueSolution();
    stage->StartStage();
    // Set only now, so a return from the background before this point is not passed on to the
    // stage by OnApplicationPause.
    playing_ = stage;
    game->EnableStageTouch();
    if (game->isRevive) {
        ShowReviveAnimation();
        // A revive counts for one play only. If the flag stayed set, FinishPrepare would skip the
        // label's reset for the next stage too.
        game->isRevive = false;
    }
    isNoLongerTouch = true;
    game->UnloadResources();
    GameDb* db = Record();
    GameDb::Stage* record = StageAt(game->CurStageNum);
    // The repeat flag is used up here, and it wins over the friends hint: a repeated stage clears
    // its mark, and the hint waits for a later play.
    if (record && record->isStageRepeated) {
        record->isStageRepeated = false;
    } else if (isTestFriendsMode && db && !db->hasShownTestFriendsModeAlert) {
        // Marked and saved before the animation starts, so the hint does not come back even if the
        // screen closes halfway through it.
        db->hasShownTestFriendsModeAlert = true;
        db->SaveDb();
        StartRoutine(&StageScene::ShowTestFriendsModeHintAnimation);
    }
    const bool boughtCoins = db && db->hasBoughtCoin;
    // Three cases for a numbered level without bought coins. If the banner has been introduced
    // before, the footer just rises; if a banner is ready for the first time, the longer
    // introduction runs; otherwise the footer rests at -100 with no room made for a banner.
    if (game->CurStageNum > 0 && !boughtCoins) {
        if (db && db->hasShownBannerTimeCountAnimation) {
            RestartRoutine(&StageScene::MoveUpFooterWhenIsShowingBanner);
        } else if (game->IsBannerReadyToShow) {
            StartRoutine(&StageScene::MoveUpFooterAndShowBannerAnimation);
        } else if (FooterGroup) {
            FooterGroup->SetAnchoredPosition(Vec2(0, -100));
        }
    }
    GameDb::Stage* first = StageAt(1);
    // The count-down belongs to level 1 and returns on each play of it until it is solved, except
    // in friends mode or after time has run out.
    if (game->CurStageNum == 1 && first && !first->isSolved && !isTestFriendsMode && !IsOverTime) {
        Show(GameStartCountDownGroup.Get(), true);
        StartRoutine(&StageScene::GameStartCountDownAnimation);
    }
    // Bought coins turn the banner off: the footer takes its low place and the whole parent of the
    // banner background is hidden, not just the image.
    if (boughtCoins) {
        if (FooterGroup) FooterGroup->SetAnchoredPosition(Vec2(0, -100));
        if (BannerBgImage && BannerBgImage->Parent()) BannerBgImage->Parent()->SetActive(false);
    }
    log::Info("CurrNum :- {}", game->GetNum());
    RestartRoutine(&StageScene::UpdateChecker);
    if (auto* analytics = Analytics()) analytics->LogEnterStageEvent(game->CurStageNum);
}

// A stage learns that the game came back from the background only while it is in play and no
// pause is held: a stage prepared under the home screen, or one that is over, hears nothing.
void StageScene::OnApplicationPause(bool paused) {
    if (paused) return;
    BaseStage* stage = playing_.Get();
    GameMgr* game = Game();
    // Between preparing and Play, playing_ still refers to the earlier stage while CurStage()
    // already finds the new one, so the comparison fails and neither is resumed.
    if (!stage || stage != CurStage() || stage->IsGameOver() || !game || game->pauseCount > 0)
        return;
    stage->ResumeStage();
}

void StageScene::CloseAllStage() {
    if (GameMgr* game = Game()) game->EndTimer();
    Object* panel = StagePanel.Get();
    if (!panel) return;
    // Counting upwards relies on Destroy leaving each child in the panel for now. If children were
    // removed at once, the indices would shift and every second one would be skipped.
    for (size_t i = 0; i < panel->ChildCount(); ++i) GetWorld().Destroy(*panel->Child(i));
}

void StageScene::ShowReviveAnimation() {
    if (Object* label = SubOneText.Get()) {
        label->SetLocalPosition(Vec3(-17, 0, 0));
        label->SetActive(false);
        SetColor(label, Rgba(207, 42, 17));
    }
    StartRoutine(&StageScene::HeartReviveAnimation);
}

Routine StageScene::HeartReviveAnimation() {
    co_await Seconds(0.5f);
}

void StageScene::HideRabbit() {
    Show(RabbitAndDialogGroup.Get(), false);
    Show(RabbitAndRemoveBtnGroup.Get(), false);
}

// ---- Buttons ----

void StageScene::OnHomeBtnClick() {
    if (AdsController* ads = AdsController::instance.Get()) ads->ShowInterstitial();
    if (GameMgr* game = Game()) game->GoToHomeScene();
}

void StageScene::OnPauseBtnClick() {
    GameMgr* game = Game();
    if (!game) return;
    // Worked out before PopUpPauseScene, because PauseOpensMenu is false while play is held, and
    // asking afterwards could find the pause that the pop-up itself brings.
    const bool opensMenu = PauseOpensMenu();
    game->PopUpPauseScene();
    game->ClosePresenceScene();
    if (!opensMenu) return;
    if (SceneMgr* scenes = GM::SceneMgr()) scenes->PopUpScene("PauseScene", game->MainCamera());
}

// The stage of the progress is "105", as the pause menu's Home button sees it.
bool StageScene::PausesToMenu() const {
    GameMgr* game = Game();
    const GameDb::Stage* record = game ? StageAt(game->CurStageNum) : nullptr;
    // Without a game or a record this is false, and FinishPrepare then hides the pause button.
    return record && record->sku == "105";
}

// ... and it is in play, not over, and no pop-up holds play.
bool StageScene::PauseOpensMenu() const {
    const BaseStage* stage = CurStage();
    // PausesToMenu has to come first: it is false without a game, which keeps Game() from being
    // dereferenced as null at the end of the line.
    return PausesToMenu() && stage && !stage->IsGameOver() && !Game()->IsPausing();
}

void StageScene::OnBackBtnClick() {
    GameMgr* game = Game();
    if (!game) return;
    // The back button deals with the topmost thing first: an open training panel is closed as its
    // OK button would close it, and nothing else happens on that press.
    if (PreviousSolutionTrainingGroup && PreviousSolutionTrainingGroup->ActiveInHierarchy()) {
        OnPreviousSolutionTrainingOkBtnClick();
        return;
    }
    // The first-solve coin explanation of "001" ends like a right answer.
    GameDb::Stage* record = StageAt(game->CurStageNum);
    if (record && record->sku == "001" && record->isSolved) {
        Object* explain = GetWorld().Find("CoinExplain Group");
        // There is no return after this. The pausing test below comes next, and if play is not
        // held the press goes on to the pause button as well.
        if (explain && explain->ActiveInHierarchy()) AnswerCorrect();
    }
    if (game->IsPausing()) return;
    if (game->CurStageNum != 0) {
        OnPauseBtnClick();
    } else {
        game->GoToHomeScene();
    }
}

// ---- Count-down and the banner footer ----

Routine StageScene::GameStartCountDownAnimation() {
    // The group must hold both named children, or the routine ends without showing anything. A
    // full run takes 0.1 s for the background, 4 x 0.8 s for the steps and 0.5 s at the end, 3.8 s
    // in all.
    Object* group = GameStartCountDownGroup.Get();
    Object* back = group ? group->Find("Left Time BG Image") : nullptr;
    Object* text = group ? group->Find("Time Check Text") : nullptr;
    if (!back || !text) co_return;
    back->SetActive(true);
    text->SetLocalPosition(Vec3(1489, 0, 0));
    Smooth(ScaleTo(*back, 1.f, 0.1f));
    co_await Seconds(0.1f);
    text->SetActive(true);
    const std::string steps[] = {"3", "2", "1", Term("Stage_BeginTestText")};
    for (int i = 0; i < 4; ++i) {
        // Each step leaves at -1489 on the left, so the text is put back at 1489 on the right
        // before its new words slide in. It takes 0.1 s to arrive, rests for 0.6 s and takes 0.1 s
        // to leave.
        text->SetLocalPosition(Vec3(1489, 0, 0));
        SetText(text, steps[i]);
        if (i == 3) text->SetScale(0.78f);
        Smooth(MoveLocal(*text, Vec3(0, 0, 0), 0.1f));
        co_await Seconds(0.7f);
        Smooth(MoveLocal(*text, Vec3(-1489, 0, 0), 0.1f));
        co_await Seconds(0.1f);
    }
    back->SetActive(false);
    group->SetActive(false);
    // Undoes the 0.78 of the last step, so that the digits of a later run start at full size.
    text->SetScale(1.f);
    co_await Seconds(0.5f);
    IsShowPassedTimeTag = false;
}

Routine StageScene::MoveUpFooterAndShowBannerAnimation() {
    Object* footer = FooterGroup.Get();
    if (!footer) co_return;
    Show(BannerBgImage.Get(), true);
    // The setter is called over the next 0.4 s, so it tests a handle to the footer at each step.
    // It also sets x to 0 each time.
    Ref<Object> footerRef(footer);
    Smooth(TweenValue(*footer, footer->AnchoredPosition().y, kFooterOverBanner, 0.4f,
                      [footerRef](float y) {
                          if (footerRef) footerRef->SetAnchoredPosition(Vec2(0, y));
                      }));
    co_await Seconds(0.4f);
    if (GameDb* db = Record()) {
        // Saved only once the footer has risen. A routine stopped earlier leaves the flag unset,
        // and the next Play can choose this introduction again.
        db->hasShownBannerTimeCountAnimation = true;
        db->SaveDb();
    }
    Object* group = RabbitAndDialogGroup.Get();
    // Found by position, so the group's children must keep their order: the rabbit first, the
    // bubble second.
    Object* rabbit = group ? group->Child(0) : nullptr;
    Object* bubble = group ? group->Child(1) : nullptr;
    if (group && rabbit && bubble) {
        // Hidden before the group is shown, so the bubble does not appear until the rabbit has
        // popped up.
        bubble->SetActive(false);
        group->SetActive(true);
        bubble->SetRotation(-20);
        rabbit->SetScale(0.f);
        // Both parts overshoot and settle: the rabbit's scale goes 0, 1.2, 1 and the bubble's
        // angle -20, 10, 0. The bubble is on screen for 4.8 s, and everything is hidden 6 s after
        // the routine began.
        Smooth(ScaleTo(*rabbit, 1.2f, 0.3f));
        co_await Seconds(0.3f);
        Smooth(ScaleTo(*rabbit, 1.f, 0.3f));
        co_await Seconds(0.5f);
        bubble->SetActive(true);
        Smooth(RotateTo(*bubble, 10, 0.3f));
        co_await Seconds(0.3f);
        Smooth(RotateTo(*bubble, 0, 0.3f));
        co_await Seconds(0.5f);
        co_await Seconds(4.f);
    }
    // Outside the block above, so both rabbit groups are hidden even when a part was missing and
    // nothing was animated.
    HideRabbit();
    co_await EndOfFrame();
}

// The short form for players who have already seen the introduction: the same rise of the footer
// over the banner, without the rabbit. The tween starts from the footer's present height, so a
// footer that is already up stays there.
Routine StageScene::MoveUpFooterWhenIsShowingBanner() {
    Object* footer = FooterGroup.Get();
    if (!footer) co_return;
    Show(BannerBgImage.Get(), true);
    Ref<Object> footerRef(footer);
    Smooth(TweenValue(*footer, footer->AnchoredPosition().y, kFooterOverBanner, 0.4f,
                      [footerRef](float y) {
                          if (footerRef) footerRef->SetAnchoredPosition(Vec2(0, y));
                      }));
    co_await Seconds(0.4f);
    if (GameDb* db = Record()) {
        db->hasShownBannerTimeCountAnimation = true;
        db->SaveDb();
    }
}

WIMBLY_COMPONENT(StageScene);

}  // namespace wimbly
