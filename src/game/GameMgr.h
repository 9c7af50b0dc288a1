#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/ABTesting.h"

namespace wimbly {

struct Camera;
struct GameDb;
class Audios;
class BaseScene;
class SceneMgr;
class StageScene;
struct TestingVariable;

// The game manager: every change of screen, the start of each stage, revive, rewind and the
// step to the next level; coins, lives, the play timer and the economy values; the pause and
// blur counters. One lives in the game scene for the whole run.
//
// `GoTo...` replaces every screen, `PopUp...` lays one over the others and `Close...` hides one.
// `CurStageNum` is the progress (saved); `num` is the level on screen, which differs from it only
// while a lower level is replayed.
class GameMgr : public Component {
public:
    GameMgr() = default;

    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // ---- Start-up, navigation and play ----
    void Init();
    void GoToHomeScene();
    void GoToShopScene();
    void GoToSettingScene();
    void GoToIntroScene();
    void GoToFreeCoinScene(bool noCoins);
    void PopUpFreeCoinScene(bool noCoins);
    void CloseFreeCoinScene();
    void GoToLevelScene();
    void GoToRateScene();
    void GoToFailScene();
    void GoToMenuScene();
    void PopUpClueScene();
    void CloseClueScene();
    void PopUpSolutionScene();
    void CloseSolutionScene();
    void PopUpPresenceScene();
    void ClosePresenceScene();
    void PopUpLikeScene(int stageNum);
    void CloseLikeScene();
    void PopupTotalCoinScene(Camera* camera);
    void PopupTotalCoinScene();
    void CloseTotalCoinScene();
    void PopupPaidAdScene();
    void ClosePaidAdScene();
    void PopUpPauseScene();
    void ClosePauseScene();
    void FailSceneRewind();

    void Play();
    // Plays one stage by its sku straight away, listed in the order table or not: the record
    // moves to the stage's order (an unlisted one takes the place of question 1), so that its clue
    // and solution work as in play. For a throw-away record; see --stage.
    void PlayStageBySku(const std::string& sku);
    void Revive();
    void Rewind(int numOfStageToRewind);
    void GotonextScene();
    void SaveCurrStageNumToDevice(int stageNum);
    void LoadStageNumFromDevice();
    void ShowLevelNumber(int i);
    int GetNum() const { return num; }
    void SetNum(int value) { num = value; }

    void Pause() { ++pauseCount; }
    void Resume() { --pauseCount; }
    bool IsPausing() const { return pauseCount > 0; }
    void EnableBlur();
    void DisableBlur();
    void EnableStageTouch();
    void DisableStageTouch();
    void UnloadResources();

    // ---- Coins, lives, timers and economy ----
    void EarnCoins(const std::string& key);
    void EarnCoins(int value);
    void EarnCoinsAndRefreshCoinText(const std::string& key);
    void EarnCoinsAndRefreshCoinText(int value);
    void SpentCoins(const std::string& key);
    void RefreshTotalCoinText();
    // What every label of the coin balance shows: "0" for a balance of 0 or less (a record may
    // hold more spent than earned), else the balance with the language's group separators.
    static std::string CoinLabel(int balance);
    void SpendCoinAnimation(int spendCoinValue);
    void ShowNoCoinAlert(const std::string& item);
    void LoginEarnCoins(bool isNeedRefresh);
    int ClueCostCoin();
    int SolutionCostCoin();
    void LoadLifeNum();
    void SetLoseLifeData();
    void SetReviveData();
    void StartTimer();
    void EndTimer();
    void SetDailyBonusTime();
    void ReloadVideoCount();
    int PassTimeIntervals();
    void ShowNoVideoAlert();
    int curIq();
    int TestingSetIdx();
    const TestingVariable& testingVariable();

    // The coins a keyed change moves; 0 for a key that the tables do not hold.
    int EarnAmountOf(const std::string& key);
    int SpendAmountOf(const std::string& key);

    // The player record: the live one once Init has run, else the datastore's.
    static GameDb* Db();

    // ---- State ----
    int Lives = 5;
    ABTesting abTesting;
    Ref<wimbly::Audios> Audios;
    int CurStageNum = 0;
    int DailyBonusTime = 0;
    float TimerStartTime = 0;
    bool isRevive = false;
    bool isWatchingVideo = false;
    bool EnableTimer = false;
    bool IsGameHackEnabled = false;
    bool IsPrevSolutionClick = false;
    bool IsClueBtnClick = false;
    bool IsSolutionBtnClick = false;
    bool IsStartAppTimeInit = false;
    int GameStartTime = 0;
    bool IsBannerReadyToShow = false;
    bool IsBannerHiding = false;
    int blurCount = 0;
    int pauseCount = 0;
    std::vector<int> TimingReminderInSecondArray;
    Event<> onApplicationPauseComplete;
    int num = 1;

    // The cameras the screens draw with: the play screen and its pop-ups with the main camera,
    // the screens over the blurred background with the top one.
    Camera* MainCamera();
    Camera* BlurCamera();
    // The main camera's blur while blurCount is above 0, in screen pixels.
    static constexpr float kBlurPixels = 12;

private:
    SceneMgr* Scenes();
    StageScene* Stage();
    BaseScene* Show(const std::string& screen, Camera* camera);
    BaseScene* GoTo(const std::string& screen, Camera* camera);
    void Close(const std::string& screen);
    void OpenFreeCoinScene(BaseScene* scene, bool goBackToHome, bool noCoins);
    void PlaySfx(const std::string& clip);
    void RegisterPlayProbes();
    Routine Unload();

    // False while a stage asked for with --stage is on its way: the home screen under it then
    // builds no stage of its own, which would only be thrown away.
    bool prepareStageAtHome_ = true;
};

}  // namespace wimbly
