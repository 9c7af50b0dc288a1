// The economy side of the game manager: keyed coin sources and sinks, prices, the short-balance
// alert, lives, the play timer, the daily-bonus wait and the video quota.
#include <algorithm>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuDateTime.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuTechUtil.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "screens/TotalCoinScene.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

namespace {

ZuAnalyticServerRez* Analytics() {
    return Singleton<ZuAnalyticServerRez>::Instance();
}

// Writes the record out at once. Without a datastore nothing is written and the change stays in
// memory.
void SaveNow() {
    if (auto* datastore = Singleton<ZuDatastore>::Instance())
        datastore->SaveGameDbToDiskImmediately();
}

// A term that the current language does not hold comes back as its own key, so an alert shows the
// key instead of failing.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Null when there is no scene manager or it has no coin screen. The two callers then skip the
// display; the balance itself is not touched here.
TotalCoinScene* CoinCounter(World& world) {
    auto* scenes = world.FindComponent<SceneMgr>(true);
    return scenes ? scenes->GetScene<TotalCoinScene>() : nullptr;
}

}  // namespace

// ---- Coins ----

int GameMgr::EarnAmountOf(const std::string& key) {
    const RemoteConfig& remote = ZuRemote::Config();
    const TestingVariable& set = testingVariable();
    if (key == "DailyBonus") return set.DailyBonusCoinNormalValue;
    if (key == "Video") return set.WatchVideoCoinValue;
    if (key == "FacebookLogin") return remote.FaceBookLoginCoinValue;
    if (key == "FacebookLikeUs") return remote.FacebookLikeUsCoinValue;
    if (key == "FacebookLikeUsStage") return remote.FacebookLikeUsStageCoinValue;
    if (key == "RegisterPushNotifications") return remote.RegisterPushNotificationsCoinValue;
    if (key == "TwitterFollowUs") return remote.TwitterFollowUsCoinValue;
    if (key == "PassStage001") return remote.PassStage001CoinValue;
    // Product ids carry an edition suffix ("_ad", "_paid"); the pack is what they contain.
    if (key.starts_with("wimble_coins_")) {
        // Matching by content lets "wimble_coins_300_ad" and "wimble_coins_300_paid" both give the
        // IapCoinPack199CoinValue amount. A pack that matches none of the three is worth 0.
        if (Contains(key, "wimble_coins_100")) return remote.IapCoinPack099CoinValue;
        if (Contains(key, "wimble_coins_300")) return remote.IapCoinPack199CoinValue;
        if (Contains(key, "wimble_coins_900")) return remote.IapCoinPack299CoinValue;
        return 0;
    }
    if (key == "CrossSellGritty2") return remote.Gritty2InstalledCoinValue;
    if (key == "CrossSellStern2") return remote.Stern2InstalledCoinValue;
    if (key == "CrossSellGearbolt") return remote.GearboltInstalledCoinValue;
    if (key == "CrossSellShellkart") return remote.ShellkartInstalledCoinValue;
    return 0;
}

// Clue and solution prices are worked out from `num` at the moment of the call, so spend before
// the level on screen changes, or the price charged is that of the new level.
int GameMgr::SpendAmountOf(const std::string& key) {
    if (key == "Solution") return SolutionCostCoin();
    if (key == "Clue") return ClueCostCoin();
    if (key == "Revive") return testingVariable().ReviveCostCoinsValue;
    if (key == "ExtendTimeLimit") return ZuGameKey::ExtendTimeLimitCostCoinValue;
    return 0;
}

void GameMgr::EarnCoins(const std::string& key) {
    GameDb* db = Db();
    if (!db) return;
    const int before = db->totalCoinsEarned;
    // A key missing from the tables adds 0 here, but the event is still logged and the record
    // still saved.
    db->totalCoinsEarned += EarnAmountOf(key);
    if (auto* analytics = Analytics())
        analytics->LogCoinEvent(key, "Earned", db->totalCoinsEarned - before);
    SaveNow();
}

// Only the running total in memory changes: unlike the keyed overload, this one neither logs nor
// saves, so the caller has to see to the saving.
void GameMgr::EarnCoins(int value) {
    if (GameDb* db = Db()) db->totalCoinsEarned += value;
}

void GameMgr::EarnCoinsAndRefreshCoinText(const std::string& key) {
    EarnCoins(key);
    RefreshTotalCoinText();
}

void GameMgr::EarnCoinsAndRefreshCoinText(int value) {
    EarnCoins(value);
    RefreshTotalCoinText();
}

// The balance is not checked here, so the caller must compare it with the price first.
void GameMgr::SpentCoins(const std::string& key) {
    GameDb* db = Db();
    if (!db) return;
    const int before = db->totalCoinsSpent;
    db->totalCoinsSpent += SpendAmountOf(key);
    if (auto* analytics = Analytics())
        analytics->LogCoinEvent(key, "Spent", before - db->totalCoinsSpent);
    SaveNow();
}

std::string GameMgr::CoinLabel(int balance) {
    return balance <= 0 ? std::string("0") : Localization::Current().ThousandSeparated(balance);
}

void GameMgr::RefreshTotalCoinText() {
    if (TotalCoinScene* counter = CoinCounter(GetWorld())) counter->RefreshCoinText();
}

void GameMgr::SpendCoinAnimation(int spendCoinValue) {
    if (TotalCoinScene* counter = CoinCounter(GetWorld()))
        counter->ShowSpendCoinAnimation(spendCoinValue);
}

int GameMgr::ClueCostCoin() {
    // The price follows the level on screen, not the saved progress: replaying level 12 costs 5 *
    // 12 = 60 coins even when the progress is at level 40.
    return ZuKey::IsPaidVersion ? 0 : 5 * num;
}

int GameMgr::SolutionCostCoin() {
    return ZuKey::IsPaidVersion ? 0 : 5 * num;
}

void GameMgr::ShowNoCoinAlert(const std::string& item) {
    if (auto* analytics = Analytics()) analytics->LogStarvationEvent();
    // The price used when the item matches none of the words below. The words are tried in order,
    // so an item holding both "Solution" and "Clue" gets the solution's price.
    int cost = 50;
    if (Contains(item, "Solution")) {
        cost = SolutionCostCoin();
    } else if (Contains(item, "Fail")) {
        cost = testingVariable().ReviveCostCoinsValue;
    } else if (Contains(item, "Clue")) {
        cost = ClueCostCoin();
    } else if (Contains(item, "ExtendTime")) {
        cost = ZuGameKey::ExtendTimeLimitCostCoinValue;
    }
    GameDb* db = Db();
    // The message names the shortfall, not the price: a clue on level 8 costs 40, so with a
    // balance of 15 it says 25.
    const int missing = cost - (db ? db->TotalCoins() : 0);
    if (!Zu::NativeHelper) return;
    const std::string message =
        Localization::Current().Format(Term("Alert_NotEnoughCoinsMessageText"), missing);
    // The answer comes through a callback, by which time the manager may be gone; the Ref lets the
    // callback check before it uses it.
    Ref<GameMgr> self(this);
    Zu::NativeHelper->ShowAlert(
        Term("Alert_NotEnoughCoinsTitleText"), message, Term("Alert_NoThanksButtonText"),
        Term("Alert_SureButtonText"), [self, item](int button) {
            if (!self) return;
            const bool extendTime = Contains(item, "ExtendTime");
            // For an item with "ExtendTime" the coin panel beside the stage is hidden whichever
            // button was pressed.
            if (extendTime) {
                auto* scenes = self->GetWorld().FindComponent<SceneMgr>(true);
                StageScene* stage = scenes ? scenes->GetScene<StageScene>() : nullptr;
                Object* root = stage ? stage->GetObject().Parent() : nullptr;
                if (Object* panel = root ? root->FindDeep("TotalCoinScenePanel") : nullptr)
                    panel->SetActive(false);
            }
            if (button == 1) {
                // Button 1 leads to the free-coin pop-up, and the record remembers that the alert
                // has been shown.
                self->PopUpFreeCoinScene(true);
                if (GameDb* record = Db()) {
                    record->hasShownNoCoinAlert = true;
                    record->SaveDb();
                }
            } else if (extendTime) {
                self->StopAllRoutines();
                self->GoToHomeScene();
            }
        });
}

void GameMgr::LoginEarnCoins(bool isNeedRefresh) {
    GameDb* db = Db();
    if (!db || db->hasFacebookLogInGetCoins) return;
    // Set before the coins are added, so that the save inside EarnCoins stores the flag and the
    // reward together. The flag makes the reward a single one per record.
    db->hasFacebookLogInGetCoins = true;
    if (isNeedRefresh) {
        EarnCoinsAndRefreshCoinText("FacebookLogin");
    } else {
        EarnCoins("FacebookLogin");
    }
}

// ---- Lives ----

void GameMgr::LoadLifeNum() {
    if (GameDb* db = Db()) Lives = db->lives;
}

// A wrong answer costs no life.
void GameMgr::SetLoseLifeData() {}

void GameMgr::SetReviveData() {
    Lives = 5;
    if (GameDb* db = Db()) {
        db->lives = 5;
        db->SaveDb();
    }
}

// ---- Play timer ----

void GameMgr::StartTimer() {
    EnableTimer = true;
    TimerStartTime = float(GetWorld().GameTime());
}

void GameMgr::EndTimer() {
    GameDb* db = Db();
    if (EnableTimer) {
        const float elapsed = float(GetWorld().GameTime()) - TimerStartTime;
        // The teaser's time is not counted; a replay's goes to the record of the progress.
        if (db && CurStageNum != 0) db->gameTimeInSecond += elapsed;
        if (db && db->highestStageNum == CurStageNum) {
            if (GameDb::Stage* record = StageData::Get(*db, CurStageNum))
                record->accumTimeInSecond += elapsed;
        }
        // Clearing the flag keeps a second call from adding the same span again; that call only
        // saves the record.
        EnableTimer = false;
    }
    if (db) db->SaveDb();
}

// ---- Economy values ----

int GameMgr::TestingSetIdx() {
    GameDb* db = Db();
    return abTesting.IndexInUse(db ? db->testingSetIdx : 0);
}

const TestingVariable& GameMgr::testingVariable() {
    GameDb* db = Db();
    return abTesting.SetInUse(db ? db->testingSetIdx : 0);
}

// Turns the number of bonus clicks into a wait in seconds, from a list in minutes. With 10, 20,
// 30, -1: 0 or 1 clicks give 600, 2 give 1200, and 3 or more reach the -1, step back to 30 and
// give 1800.
void GameMgr::SetDailyBonusTime() {
    const auto list = ZuTechUtil::ConvertStringtoIntArray(
        testingVariable().DailyBonusCollectTimingStringInMinutes);
    if (!list || list->empty()) {
        DailyBonusTime = 0;
        return;
    }
    const std::vector<int>& a = *list;
    const int length = int(a.size());
    GameDb* db = Db();
    const int n = db ? db->dailyBonusBtnClickCount : 0;
    int index = 0;
    // A negative entry repeats the one before it.
    if (n >= length - 1) {
        index = length - 1;
        if (a[index] < 0) index = length - 2;
    } else if (n >= 1) {
        index = n - 1;
        if (a[index] < 0) index = n - 2;
    }
    // Stepping back from a negative first entry gives index -1; the clamp brings it back to 0.
    index = std::clamp(index, 0, length - 1);
    DailyBonusTime = a[index] * 60;
}

void GameMgr::ReloadVideoCount() {
    GameDb* db = Db();
    if (!db) return;
    const double today =
        ZuDateTime::StartOfDay(ZuDateTime::NowUtcSeconds(), ZuDateTime::LocalOffsetSeconds());
    const auto last = ZuDateTime::Parse(db->lastWatchVideoDateTime);
    // A stamp from today or later keeps the quota as it is, so it refills once a day at most. A
    // stamp that can't be parsed counts as none and refills.
    if (last && today <= *last) return;
    db->videoDailyQuatus = ZuRemote::Config().VideoCountPerDay;
    db->lastWatchVideoDateTime = ZuDateTime::TodayLocalText();
    SaveNow();
}

int GameMgr::PassTimeIntervals() {
    const std::vector<int>& a = TimingReminderInSecondArray;
    const int length = int(a.size());
    if (length < 2) return 0;
    GameDb* db = Db();
    const int i = db ? db->currentPassTimeIntervalsIndex : 0;
    if (i >= 0 && i < length - 1) return a[i];
    // Past the list, the wait grows by the last but one entry each time; the last entry itself is
    // never returned. With 60, 120, 300, -1: index 2 gives 300, index 3 gives 300 * 2 = 600 and
    // index 4 gives 900. This needs two entries, hence the early 0.
    return a[length - 2] * (i - length + 3);
}

void GameMgr::ShowNoVideoAlert() {
    if (!Zu::NativeHelper) return;
    Zu::NativeHelper->ShowAlert(Term("Alert_NoVideoAdTitleText"),
                                Term("Alert_NoVideoAdMessageText"),
                                Term("Stage_PreviousSolutionTrainingPopupBgOKBtnText"), [](int) {});
}

int GameMgr::curIq() {
    GameDb* db = Db();
    return ZuGameKey::maximumOfIq - (db ? db->numOfWorng : 0);
}

}  // namespace wimbly
