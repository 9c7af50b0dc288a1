#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace wimbly {

struct Camera;
class ABTesting;
struct TestingVariable;

// The game manager: every change of screen, the start of each stage, revive, rewind and the
// step to the next level; coins, lives, the play timer and the economy values; the pause and
// blur counters. One lives in the game scene for the whole run.
class GameMgr : public Component {
public:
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
    void SpendCoinAnimation(int spendCoinValue);
    void ShowNoCoinAlert(const std::string& item);
    int ClueCostCoin();
    int SolutionCostCoin();
    void LoadLifeNum();
    void SetLoseLifeData();
    void StartTimer();
    void EndTimer();
    void SetDailyBonusTime();
    void ReloadVideoCount();
    int curIq();
    int TestingSetIdx();
    TestingVariable& testingVariable();

    // ---- State ----
    int Lives = 5;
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
};

}  // namespace wimbly
