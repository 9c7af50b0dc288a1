/*
 * Starts the game and steers it from screen to screen. Init makes the player record live, readies
 * the screens and the sound, and goes home or straight on to a stage asked for on the command
 * line. Play then checks the lives and opens the play screen, GoToMenuScene steps on to the next
 * level, and GotonextScene prepares that level and plays again. Two numbers steer this:
 * CurStageNum is the saved progress, and `num` the level to play next.
 */
#include "game/GameMgr.h"

#include "engine/App.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "framework/Zu.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuPlatform.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "framework/ZuTechUtil.h"
#include "game/AndroidBackBtn.h"
#include "game/Audios.h"
#include "game/GameDb.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "screens/FreeCoinScene.h"
#include "screens/LikeScene.h"
#include "screens/TotalCoinScene.h"
#include "services/AdsController.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

namespace {

void LogScreen(const std::string& name) {
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance()) analytics->LogScreen(name);
}

// A term without a text is shown by its own key, so that a missing text is seen and no label is
// left empty.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

// The game adapter reserves the play screen's banner strip once it offers to.
template <class Rez>
void ReserveBanner(Rez* rez) {
    // This has to stand in a template: only there does the test leave out a call that would not
    // compile for a type without ShowBanner.
    if constexpr (requires { rez->ShowBanner(); }) {
        if (rez) rez->ShowBanner();
    }
}

}  // namespace

void GameMgr::Bind(Binder& b) {
    b.Optional("Audios", Audios);
}

// Before Init has set the live record, this gives the datastore's own. It is null when there is no
// datastore either, so callers test it.
GameDb* GameMgr::Db() {
    if (GameDb::instance) return GameDb::instance;
    auto* datastore = Singleton<ZuDatastore>::Instance();
    return datastore ? &datastore->GameDb() : nullptr;
}

Camera* GameMgr::MainCamera() {
    return &GetWorld().MainCamera();
}

// The top camera. EnableBlur blurs the main camera and leaves this one sharp.
Camera* GameMgr::BlurCamera() {
    return &GetWorld().TopCamera();
}

SceneMgr* GameMgr::Scenes() {
    return GetWorld().FindComponent<SceneMgr>(true);
}

StageScene* GameMgr::Stage() {
    SceneMgr* scenes = Scenes();
    return scenes ? scenes->GetScene<StageScene>() : nullptr;
}

// Null when there is no registry as well as when the registry gives no screen, so callers have one
// failure to handle.
BaseScene* GameMgr::Show(const std::string& screen, Camera* camera) {
    SceneMgr* scenes = Scenes();
    return scenes ? scenes->PopUpScene(screen, camera) : nullptr;
}

BaseScene* GameMgr::GoTo(const std::string& screen, Camera* camera) {
    SceneMgr* scenes = Scenes();
    return scenes ? scenes->GoToScene(screen, camera) : nullptr;
}

void GameMgr::Close(const std::string& screen) {
    if (SceneMgr* scenes = Scenes()) scenes->CloseScene(screen);
}

void GameMgr::PlaySfx(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* audio = Singleton<ZuAudioMgr>::Instance())
        audio->PlaySfx(clip, ZuAudioMgr::Options{});
}

// ---- Start-up ----

void GameMgr::Init() {
    // The live record comes first: preparing the stage behind the home screen already reads it.
    GameDb* db = Db();
    GameDb::instance = db;
    if (!db) {
        log::Error("Gmr Init: no player record");
        return;
    }
    log::Info("Gmr Init");

    // The fallback is only used, not stored, so the record still tells that no language was set.
    Localization::Current().SetLanguage(db->language.empty() ? "English" : db->language);
    // A language asked for on the command line wins over the stored one, for this run only.
    if (auto* app = App::CurrentOrNull(); app && !app->GetOptions().language.empty())
        Localization::Current().SetLanguage(app->GetOptions().language);
    // Our tweens need no pool to be sized.

    if (db->totalTimeLimitMinutes <= 0) {
        // With 0 stored and 30 configured this gives 30, and later starts leave it alone as long
        // as it is above 0.
        db->totalTimeLimitMinutes += ZuRemote::Config().TotalTimeLimitMinutes;
        db->SaveDb();
    }

    if (SceneMgr* scenes = Scenes()) {
        scenes->Init();
        // The mark is set on the screen itself, so the screens are fetched here, after the
        // registry's Init; one that is not found is passed over.
        for (const char* pinned : {"StageScene", "LevelScene", "TotalCoinScene"}) {
            if (BaseScene* scene = scenes->GetScene(pinned)) scene->SetKeepInScene(true);
        }
    } else {
        log::Error("Gmr Init: the game scene has no SceneMgr");
    }
    if (auto* back = GetWorld().FindComponent<AndroidBackBtn>(true)) back->Init();

    const App* app = App::CurrentOrNull();
    const bool stageAsked = app && !app->GetOptions().stage.empty();
    // PlayStageBySku prepares its own stage below, so the home screen must not prepare another one
    // first. The flag is true again right after, and later visits home prepare the stage as usual.
    prepareStageAtHome_ = !stageAsked;
    GoToHomeScene();
    prepareStageAtHome_ = true;
    EnableStageTouch();

    // The stored switches go in before PlayBgm, so that music turned off is already off when the
    // track is asked for.
    if (auto* audio = Singleton<ZuAudioMgr>::Instance()) {
        audio->EnabledBgm(db->musicEnabled == 100);
        audio->EnabledSfx(db->soundEnabled == 100);
        if (Audios) audio->PlayBgm(Audios->BGM, true);
        audio->SetBGMVolume(1.0f);
    }

    // Only a warning: the callback ignores which button was pressed, so the start-up takes the
    // same course either way.
    if (ZuPlatform::IsRAMLessThan1G() && Zu::NativeHelper) {
        Zu::NativeHelper->ShowAlert(Term("Alert_DeviceInsufficientMemoryTitleText"),
                                    Term("Alert_DeviceInsufficientMemoryMessageText"),
                                    Term("Alert_ProceedAnywayButtonText"), [](int) {});
    }

    if (!db->hasBoughtCoin) {
        // The banner strip is reserved by the game adapter once it offers it.
        ReserveBanner(Zu::EngineRez);
    }

    SetDailyBonusTime();
    // A configured text that cannot be converted leaves the list empty.
    TimingReminderInSecondArray =
        ZuTechUtil::ConvertStringtoIntArray(ZuRemote::Config().TimingReminderStringInSecond)
            .value_or(std::vector<int>{});
    RegisterPlayProbes();

    // Comes last, because it leaves the home screen again and plays with the sound and the
    // settings already in place.
    if (stageAsked) PlayStageBySku(app->GetOptions().stage);
}

// A listed sku plays at its own order and an unlisted one at order 1. The order is saved as the
// player's progress too, so this changes the stored game and not just the current run.
void GameMgr::PlayStageBySku(const std::string& sku) {
    GameDb* db = Db();
    if (!db) return;
    const auto* listed = StageData::Table().Find(sku);
    const int order = listed ? listed->order : 1;
    GameDb::Stage* record = StageData::Get(*db, order);
    if (!record) {
        log::Error("no stage record at order {} for the stage \"{}\"", order, sku);
        return;
    }
    // Written before the stage is prepared, because the preparation is given only the order.
    record->sku = sku;
    SaveCurrStageNumToDevice(order);
    num = order;
    if (StageScene* stage = Stage()) {
        stage->CloseAllStage();
        stage->PrepareStageViewAsPerLevel(order);
    }
    Play();
}

// The record outlives no run of the game scene.
void GameMgr::OnDestroy() {
    GameDb::instance = nullptr;
}

void GameMgr::Start() {
    log::Info("TotalStageNum: {}", StageData::Table().TotalStageNum());
}

void GameMgr::Update() {
    const Touch* primary = GetWorld().GetInput().FindTouch(0);
    // Sounds once as touch 0 goes down, wherever it lands; holding it or adding another finger
    // gives no further click.
    if (primary && primary->phase == Touch::Phase::Began && Audios) PlaySfx(Audios->BtnClickSFX);
}

void GameMgr::OnApplicationPause(bool paused) {
    if (paused) return;  // the framework saves every model on the way out
    // Coming back stops the clock only when nothing is pausing the game yet and the progress is
    // not 0; the event below is raised either way.
    if (pauseCount <= 0 && CurStageNum != 0) {
        PopUpPauseScene();
        ClosePresenceScene();
    }
    onApplicationPauseComplete.Raise();
}

// ---- Navigation ----

void GameMgr::GoToHomeScene() {
    LogScreen("Home");
    if (StageScene* stage = Stage()) stage->CloseAllStage();
    LoadStageNumFromDevice();
    GoTo("HomeScene", BlurCamera());
    if (StageScene* stage = Stage(); stage && prepareStageAtHome_) stage->PrepareStageView();
    PopupTotalCoinScene(BlurCamera());
    UnloadResources();
    if (AdsController* ads = AdsController::instance.Get()) ads->showBanner();
}

void GameMgr::GoToShopScene() {
    LogScreen("Shop");
    GoTo("ShopScene", BlurCamera());
    if (StageScene* stage = Stage()) {
        // The old stage is closed before the next is prepared, so that closing does not take the
        // new one with it.
        stage->CloseAllStage();
        stage->PrepareStageView();
    }
    PopupTotalCoinScene(BlurCamera());
}

void GameMgr::GoToSettingScene() {
    LogScreen("Setting");
    GoTo("SettingScene", BlurCamera());
    if (StageScene* stage = Stage()) {
        stage->CloseAllStage();
        stage->PrepareStageView();
    }
}

void GameMgr::GoToIntroScene() {
    const bool shown = GoTo("IntroScene", BlurCamera()) != nullptr;
    if (StageScene* stage = Stage()) {
        stage->CloseAllStage();
        stage->PrepareStageView();
    }
    // The intro chat leads on to the first question; where it cannot be shown, so does this.
    if (!shown) Play();
}

void GameMgr::GoToFreeCoinScene(bool noCoins) {
    LogScreen("FreeCoin");
    OpenFreeCoinScene(GoTo("FreeCoinScene", BlurCamera()), true, noCoins);
}

void GameMgr::PopUpFreeCoinScene(bool noCoins) {
    LogScreen("FreeCoin");
    OpenFreeCoinScene(Show("FreeCoinScene", BlurCamera()), false, noCoins);
}

// Both ways in set both states each time, because the page may be the one used before: unless it
// is hidden here, the picture from a visit without coins would still show on a visit with some.
void GameMgr::OpenFreeCoinScene(BaseScene* scene, bool goBackToHome, bool noCoins) {
    if (auto* page = dynamic_cast<FreeCoinScene*>(scene)) {
        page->goBackToHome = goBackToHome;
        if (noCoins) {
            page->ShowNoCoinsImage();
        } else if (page->NoCoinBgImage) {
            page->NoCoinBgImage->SetActive(false);
        }
    }
    PopupTotalCoinScene(BlurCamera());
}

void GameMgr::CloseFreeCoinScene() {
    Close("FreeCoinScene");
    CloseTotalCoinScene();
}

void GameMgr::GoToLevelScene() {
    GoTo("LevelScene", MainCamera());
}

void GameMgr::GoToRateScene() {
    GoTo("RateScene", MainCamera());
}

void GameMgr::GoToFailScene() {
    LogScreen("Fail");
    StageScene* stage = Stage();
    // Ended before the fail screen comes up, so that no poll or delayed pass of the stage can
    // still answer behind it.
    if (stage && stage->CurrentStage()) stage->CurrentStage()->EndStage();
    GoTo("FailScene", MainCamera());
    if (stage) stage->CloseAllStage();
    PopupTotalCoinScene(MainCamera());
}

void GameMgr::GoToMenuScene() {
    if (StageScene* stage = Stage()) stage->CloseAllStage();
    // After level 7 this is 8, which GotonextScene plays only if the progress has reached 8.
    ++num;
    Show("LevelComplete", MainCamera());
    if (auto* audio = Singleton<ZuAudioMgr>::Instance()) audio->PauseBgm();
    if (Audios) PlaySfx(Audios->cheerFx);
}

void GameMgr::PopUpClueScene() {
    Show("ClueScene", MainCamera());
    if (!ZuKey::IsPaidVersion) PopupTotalCoinScene(MainCamera());
}

void GameMgr::CloseClueScene() {
    Close("ClueScene");
    CloseTotalCoinScene();
}

void GameMgr::PopUpSolutionScene() {
    Show("SolutionScene", MainCamera());
    if (!ZuKey::IsPaidVersion) PopupTotalCoinScene(MainCamera());
    GameDb* db = Db();
    if (db && !db->hasShownSolutionTraining) {
        db->hasShownSolutionTraining = true;
        db->SaveDb();
    }
}

void GameMgr::CloseSolutionScene() {
    Close("SolutionScene");
    CloseTotalCoinScene();
}

void GameMgr::PopUpPresenceScene() {
    Show("PresenceScene", MainCamera());
}

void GameMgr::ClosePresenceScene() {
    Close("PresenceScene");
}

void GameMgr::PopUpLikeScene(int stageNum) {
    SceneMgr* scenes = Scenes();
    // Set before the screen is shown, so that the number is in place when its show step runs.
    if (auto* like = scenes ? scenes->GetScene<LikeScene>() : nullptr) like->stageNum = stageNum;
    Show("LikeScene", MainCamera());
}

void GameMgr::CloseLikeScene() {
    Close("LikeScene");
}

void GameMgr::PopupTotalCoinScene(Camera* camera) {
    Show("TotalCoinScene", camera);
}

void GameMgr::PopupTotalCoinScene() {
    PopupTotalCoinScene(MainCamera());
}

void GameMgr::CloseTotalCoinScene() {
    Close("TotalCoinScene");
}

void GameMgr::PopupPaidAdScene() {
    Show("PaidVerAdsScene", BlurCamera());
}

void GameMgr::ClosePaidAdScene() {
    Close("PaidVerAdsScene");
}

// The pause button only stops the clock; the pause menu is not opened by this path.
void GameMgr::PopUpPauseScene() {
    EndTimer();
}

void GameMgr::ClosePauseScene() {
    // PopUpPauseScene opens no menu, so there is none to close here; the presence screen comes up
    // instead.
    PopUpPresenceScene();
}

// The fail screen's back key is its "no": the rewind.
void GameMgr::FailSceneRewind() {
    SceneMgr* scenes = Scenes();
    if (BaseScene* fail = scenes ? scenes->GetScene("FailScene") : nullptr) fail->OnBackBtnClick();
}

// ---- Play ----

void GameMgr::Play() {
    StageScene* stage = Stage();
    // Test-friends mode plays on without lives. Otherwise, with none left, this turns to the fail
    // screen before the clock is started.
    if (!(stage && stage->IsTestFriendsMode()) && Lives <= 0) {
        GoToFailScene();
        return;
    }
    LogScreen("Stage");
    EnableTimer = true;
    TimerStartTime = float(GetWorld().GameTime());
    // The screen is taken from the registry's answer, so Play below is called on the one now
    // shown, or not at all if it could not be.
    if (SceneMgr* scenes = Scenes()) stage = scenes->GoToScene<StageScene>(MainCamera());
    if (stage) stage->Play();
    // The test reads the progress and not `num`: with the progress at 9, a replay of level 4 still
    // gets the presence screen.
    if (CurStageNum != 4) PopUpPresenceScene();
}

void GameMgr::Revive() {
    isRevive = true;
    // Has to come before Play, which leads back to the fail screen for as long as Lives is 0 or
    // less.
    SetReviveData();
    if (StageScene* stage = Stage()) stage->PrepareStageView();
    Play();
}

void GameMgr::Rewind(int numOfStageToRewind) {
    if (CurStageNum == 0) return;
    // Never goes below 1: back 5 from 12 gives 7, and back 5 from 3 gives 1. The highest stage
    // keeps its value.
    SaveCurrStageNumToDevice(std::max(CurStageNum - numOfStageToRewind, 1));
}

// With `num` at 13 and the progress at 12, level 12 is played.
void GameMgr::GotonextScene() {
    // The level after a replay may lie beyond the progress; it never plays ahead of it.
    num = std::min(num, CurStageNum);
    if (StageScene* stage = Stage()) stage->PrepareStageViewAsPerLevel(num);
    if (Zu::Datastore) Zu::Datastore->SaveModelToDisk<ZuStatsDb>();
    Play();
}

// Keeps the record and CurStageNum in step, and lets the highest stage only rise. Without a record
// neither changes.
void GameMgr::SaveCurrStageNumToDevice(int stageNum) {
    GameDb* db = Db();
    if (!db) return;
    db->curStageNum = stageNum;
    db->highestStageNum = std::max(db->highestStageNum, stageNum);
    CurStageNum = stageNum;
    db->SaveDb();
}

void GameMgr::LoadStageNumFromDevice() {
    if (GameDb* db = Db()) CurStageNum = db->curStageNum;
    ShowLevelNumber(CurStageNum);
}

void GameMgr::ShowLevelNumber(int i) {
    StageScene* stage = Stage();
    // The label is looked for from the screen's parent, since it need not lie under the object
    // that carries the screen. Its text may sit on the label itself or on a child, even a hidden
    // one.
    Object* root = stage ? stage->GetObject().Parent() : nullptr;
    Object* label = root ? root->FindDeep("LevelNumber") : nullptr;
    Text* text = label ? label->Get<Text>() : nullptr;
    if (!text && label) text = label->GetInChildren<Text>(true);
    if (!text) return;
    const auto pattern = Localization::Current().Get("Stage_LevelNumberText");
    text->SetText(pattern ? Localization::Current().Format(*pattern, i)
                          : "Level " + std::to_string(i));
}

// ---- Counters and switches ----

void GameMgr::EnableBlur() {
    // Counted, so that overlapping screens can each ask for the blur: after two calls here and one
    // DisableBlur the count is 1 and the blur stays. Only leaving 0 and coming back to 0 touch the
    // camera, so each call needs exactly one DisableBlur to match.
    if (blurCount == 0) {
        MainCamera()->blur = kBlurPixels;
        // The blur is a plain field of the camera, so the world has to be told that something
        // changed.
        GetWorld().MarkChanged();
    }
    ++blurCount;
}

void GameMgr::DisableBlur() {
    --blurCount;
    if (blurCount == 0) {
        MainCamera()->blur = 0;
        GetWorld().MarkChanged();
    }
}

// Touches are held off by a panel over the stage, and hiding it lets them through. Unlike the blur
// this is not counted: one call undoes any number of calls to DisableStageTouch.
void GameMgr::EnableStageTouch() {
    StageScene* stage = Stage();
    Object* root = stage ? stage->GetObject().Parent() : nullptr;
    if (Object* panel = root ? root->FindDeep("DisableTouchPanel") : nullptr)
        panel->SetActive(false);
}

void GameMgr::DisableStageTouch() {
    StageScene* stage = Stage();
    Object* root = stage ? stage->GetObject().Parent() : nullptr;
    if (Object* panel = root ? root->FindDeep("DisableTouchPanel") : nullptr)
        panel->SetActive(true);
}

void GameMgr::UnloadResources() {
    // A call while a release is still waiting starts the wait again, so several calls in one frame
    // release once.
    RestartRoutine(&GameMgr::Unload);
}

Routine GameMgr::Unload() {
    // By the end of the frame, what this frame's screen change let go of is no longer in use and
    // can be released too.
    co_await EndOfFrame();
    GetWorld().ReleaseUnusedAtEndOfFrame();
}

WIMBLY_COMPONENT(GameMgr);

}  // namespace wimbly
