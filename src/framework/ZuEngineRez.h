#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace wimbly {

struct GameDb;

// The game's adapter to the framework: prepares the player record at every start (new-player
// values, or step-by-step upgrades of older records, then the stage list rebuilt from the order
// table), turns shop presses into purchase requests and their results into coins, grants the
// rate-us incentive, gives the home, settings and play screens their framework hooks, raises the
// what's-new and recruiting alerts, and adds the game's pages to the developer panel.
class ZuEngineRez : public Singleton<ZuEngineRez> {
public:
    static constexpr std::string_view kTypeName = "ZuEngineRez";
    static constexpr std::string_view kWhatsNewButton = "Awesome!";

    // ---- Record preparation and upgrade ----
    void Init();
    // Also run again after every model was deleted, so that the record is never left unprepared.
    void InitGameDb();
    void InitValuesForNewUsers();
    void PatchValuesForOldUsers();
    void CheckAndUpdateStageOrder();
    void RefreshStageData();
    void PopulateReadOnlyData() {}
    void ShowWhatsNewAlert();
    void OnWhatsNewAlertDismissed(int buttonIndex);

    // ---- Purchases and restores ----
    std::map<std::string, bool> restoreCompleteCheckList;
    int restoreCompleteCount = 0;
    int iosRestoreProductCount = 0;
    bool isAllRestore = false;
    bool isRestoring = false;
    bool isIapBtnPointerDown = false;

    void ShopScene_OnBuyCoinButtonClick(const std::string& productName);
    // The store's id for a pack: "_paid" in the paid edition, "_ad" before the first purchase.
    std::string PurchaseProductId(const std::string& productName) const;
    void ShopScene_OnRestoreButtonClick();
    Routine RestoreAction();
    void ZuIapOnPurchaseComplete(const std::string& productId, bool isSuccess);
    void ZuIapOnRestorePurchaseComplete(const std::string& productId, bool isSuccess);
    void ShowAlert();
    void showRestorePurchaseAlert(bool isSuccess);
    void onRateUsAlertClosedDelegate(bool isYes, bool isIncent);

    // ---- Screen hooks ----
    void HomeScene_OnShow();
    void SettingScene_OnShow();
    void SettingScene_OnClose();
    void GameMgr_GameOverAfterSetScore();
    void ShowBanner();
    void OnVideoShow();
    void OnVideoHide();
    Routine DelayToResumeMusic();

    // ---- Recruiting alert ----
    void Show104Alert();
    void On104AlertDismissed(int buttonIndex);
    Routine GoTo104Web();

    // ---- Developer panel ----
    void PopulateGameHackToBackdoor();
    // The buttons' actions, by their labels' meaning; those that report give the status line.
    std::string _ToggleGameHack();
    std::string _SwitchOldUser();
    std::string _AddCoins();
    std::string _ResetCoinsToZero();
    void _ClearBuyHistory();
    void _OpenGiftAndBanner();

    // Whether the record names a version from before the time-limit rule ("6.0" or any "5.").
    static bool IsOldUser(const GameDb& db);

private:
    GameDb* Db() const;
    // The purchase, restore, rate-us, reset and developer-panel handlers.
    void ConnectServices();
    void SetBackdoorStatus(const std::string& text);
    bool initialised_ = false;
};

}  // namespace wimbly
