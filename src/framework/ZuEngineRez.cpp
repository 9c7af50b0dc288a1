/*
 * Links the framework's services to this game's saved record. Init brings the record up to date,
 * subscribes once to the service delegates and shows the update alert when the record says it is
 * due. Later work arrives through those delegates, screen hooks and developer panel buttons, and
 * nearly all of it reads or changes the GameDb that Db() looks up afresh. Buying and restoring
 * share a few flags: the button flag blocks a second request, and isRestoring lets the
 * RestoreAction routine wait for each result. Singletons may be absent, so most methods quietly do
 * nothing without theirs.
 */
#include "framework/ZuEngineRez.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "framework/Zu.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuPlatform.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "game/StageScene.h"
#include "screens/HomeScene.h"
#include "services/ZuAnalyticServerRez.h"
#include "services/ZuBackdoor.h"
#include "services/ZuCrossSell.h"
#include "services/ZuGeoip.h"
#include "services/ZuIap.h"
#include "services/ZuRateUs.h"

namespace wimbly {

namespace {

// A plain substring search: in a version history, "5." finds "5.0," as well as "5.2,".
bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // part is not replaced again. The searched part must not be empty, as it would match at every
    // position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Term(std::string_view term) {
    // A term without a translation shows its own key.
    return Localization::Current().Get(term).value_or(std::string(term));
}

int CurStageNum() {
    GameMgr* game = GM::GameMgr();
    return game ? game->CurStageNum : 0;
}

StageScene* PlayScreen() {
    World* world = World::CurrentOrNull();
    auto* registry = world ? world->FindComponent<SceneMgr>() : nullptr;
    return registry ? registry->GetScene<StageScene>() : nullptr;
}

ZuDatastore* Datastore() {
    return Singleton<ZuDatastore>::Instance();
}

ZuNativeHelper* Native() {
    return Singleton<ZuNativeHelper>::Instance();
}

// The recruiting alert's texts, Traditional Chinese as the alert is shown only in Taiwan.
constexpr const char* kHiringTitle = "加入我們的團隊";
constexpr const char* kHiringMessage =
    "我們是一群喜歡設計謎題的人。\n"
    "如果你也覺得「顯而易見的答案」\n"
    "總是不夠有趣，\n"
    "歡迎來看看我們正在招募的職缺！";
constexpr const char* kHiringNo = "不用了謝謝";
constexpr const char* kHiringYes = "前往職缺";

}  // namespace

GameDb* ZuEngineRez::Db() const {
    ZuDatastore* datastore = Datastore();
    return datastore ? &datastore->GameDb() : nullptr;
}

bool ZuEngineRez::IsOldUser(const GameDb& db) {
    return ZuGameKey::IsOldUser(db.userVersionHistory, {"6.0", "5."});
}

// ---- Record preparation and upgrade ----

void ZuEngineRez::Init() {
    // The engine's clock already runs at ZuKey::GameFps frames a second.
    static_assert(ZuKey::GameFps == 60);
    // Comes first, as the steps below read flags that it may set: an upgrade can mark the alert as
    // due, and a new record marks it as already shown.
    InitGameDb();
    // Once per run, even if the start is repeated.
    if (!initialised_) ConnectServices();
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->PostAndUpdateDataToServer();

    GameDb* db = Db();
    // Kept as the record has always had it: false means the alert is due.
    if (db && !db->IsShowWhatsNewAlert) {
        // The flag is set and saved right after the alert is requested, not when the player
        // dismisses it. Closing the program with the alert still open therefore does not bring it
        // back at the next start.
        ShowWhatsNewAlert();
        db->IsShowWhatsNewAlert = true;
        db->SaveDb();
    }
}

void ZuEngineRez::ConnectServices() {
    // Init can run again, and a second round of subscriptions would handle each purchase twice and
    // pay its coins twice.
    initialised_ = true;
    // The handlers test this reference before use, so a delegate that fires after this component
    // is gone does nothing.
    Ref<ZuEngineRez> self(this);
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance()) {
        backdoor->onBackdoorAuthorizedDelegate.Subscribe([self] {
            if (self) self->PopulateGameHackToBackdoor();
        });
    }
    if (auto* iap = Singleton<ZuIap>::Instance()) {
        iap->UpdateCurrencyFromStore();
        iap->OnPurchaseProductComplete.Subscribe([self](const std::string& id, bool isSuccess) {
            if (self) self->ZuIapOnPurchaseComplete(id, isSuccess);
        });
        iap->OnRestoreProductComplete.Subscribe([self](const std::string& id, bool isSuccess) {
            if (self) self->ZuIapOnRestorePurchaseComplete(id, isSuccess);
        });
    }
    if (auto* rateUs = Singleton<ZuRateUs>::Instance()) {
        rateUs->onRateUsAlertClosedDelegate.Subscribe([self](bool isYes, bool isIncent) {
            if (self) self->onRateUsAlertClosedDelegate(isYes, isIncent);
        });
    }
    // "Reset all Data" leaves a fresh record behind; prepare it as at a first start, so that
    // nothing finds an empty stage list.
    if (auto* datastore = Datastore()) {
        datastore->onAllModelsDeletedDelegate.Subscribe([self] {
            if (self) self->InitGameDb();
        });
    }
}

void ZuEngineRez::InitGameDb() {
    GameDb* db = Db();
    if (!db) return;
    if (db->isVirginDb) {
        InitValuesForNewUsers();
        // A new record starts at the latest schema, so PatchValuesForOldUsers finds nothing to do
        // on later starts. The two flags below likewise keep the update and new-rules alerts from
        // a player who has no older version to compare with.
        db->gameDbSchemaVersion = GameDb::LatestGameDbSchemaVersion;
        db->IsShowWhatsNewAlert = true;
        db->hasShownNewRulesAlert = true;
        // The comma ends each entry; PatchValuesForOldUsers searches for the version with its
        // comma before adding it.
        db->userVersionHistory = ZuKey::AndroidAppVersion + ",";
    } else {
        PatchValuesForOldUsers();
    }
    // Must run before RefreshStageData: it compares each saved order with the table's and marks
    // moved stages, and the refresh then copies both order and mark into the new list.
    CheckAndUpdateStageOrder();
    RefreshStageData();
    // Cleared only once the stage list is complete, and then written to disk with it.
    db->isVirginDb = false;
    Datastore()->SaveGameDbToDisk();
}

void ZuEngineRez::InitValuesForNewUsers() {
    GameDb* db = Db();
    if (!db) return;
    const StageData& table = StageData::Table();
    // The record may be prepared more than once in a run, for instance after all data is reset;
    // without this the stages would be appended again.
    db->stages.clear();
    // The upper bound is included, so StagesSetting must hold at least TotalStageNum() + 1 rows,
    // counting row 0.
    for (int index = 0; index <= table.TotalStageNum(); ++index) {
        GameDb::Stage stage;
        stage.sku = table.StagesSetting[size_t(index)].sku;
        stage.order = table.StagesSetting[size_t(index)].order;
        db->stages.push_back(stage);
    }
    if (ZuKey::IsPaidVersion) db->totalCoinsEarned += 1000;
}

void ZuEngineRez::PatchValuesForOldUsers() {
    GameDb* db = Db();
    if (!db) return;
    std::string& history = db->userVersionHistory;
    // Upgrades one schema version per pass, so an old record goes through each later case in turn,
    // and a later case may overrule a flag set by an earlier one. A record at version 2 gets its
    // wrong count first, then cases 3 and 4.
    while (db->gameDbSchemaVersion < GameDb::LatestGameDbSchemaVersion) {
        switch (db->gameDbSchemaVersion) {
            case 1:
            case 3: db->IsShowWhatsNewAlert = false; break;
            case 2:
                db->IsShowWhatsNewAlert = false;
                // Derives the wrong count from the old score: an iq of 280 gives 20.
                db->numOfWorng = 300 - db->iq;
                break;
            case 4: {
                // Has to come before the facts are filled, because they take the history with this
                // entry in front.
                if (!Contains(history, "6.0")) history = "6.0," + history;
                ZuGameKey::PlayerFacts facts;
                facts.userVersionHistory = history;
                // Takes the old start time for the limit calculation; further down the field is
                // overwritten with the current game time.
                facts.startNewRulePassedTimeInSecond = db->startNewRulePassedTimeInSecond;
                facts.totalStageNum = StageData::Table().TotalStageNum();
                facts.curStageNum = CurStageNum();
                db->totalTimeLimitMinutes = ZuGameKey::GeniusTimeLimitFor(facts);
                db->hasShownNewRulesAlert = false;
                db->IsShowWhatsNewAlert = false;
                db->startNewRulePassedTimeInSecond = db->gameTimeInSecond;
                break;
            }
            case 5: {
                bool all = true;
                // Only a history that names all five major versions keeps its flags. "6.0,5.2,"
                // lacks "4.", so both flags become true and neither alert is shown.
                for (std::string_view version : {"5.", "4.", "3.", "2.", "1."})
                    all = all && Contains(history, version);
                if (!all) {
                    db->IsShowWhatsNewAlert = true;
                    db->hasShownNewRulesAlert = true;
                }
                break;
            }
            // A version without a case still reaches the increment below, so the loop ends.
            default: break;
        }
        // This is inside the loop, so the running version is noted only when the schema is
        // upgraded, and once even if several passes are made.
        if (!Contains(history, ZuKey::AndroidAppVersion + ","))
            history += ZuKey::AndroidAppVersion + ",";
        db->gameDbSchemaVersion += 1;
    }
}

void ZuEngineRez::CheckAndUpdateStageOrder() {
    GameDb* db = Db();
    if (!db) return;
    const StageData& table = StageData::Table();
    for (GameDb::Stage& saved : db->stages) {
        const StageData::StageSetting* row = table.Find(saved.sku);
        // A stage that the table no longer has is left alone here; RefreshStageData drops it.
        if (!row) continue;
        // A solved stage that moved ahead of the player will be met again.
        if (row->order != -1 && row->order != saved.order && saved.isSolved &&
            row->order >= db->highestStageNum)
            saved.isStageRepeated = true;
        // Stored after the comparison, which needs the old order. With highestStageNum 40, a
        // solved stage moved from 12 to 55 is marked as repeated, while one moved from 12 to 30
        // only gets its new order.
        saved.order = row->order;
    }
}

void ZuEngineRez::RefreshStageData() {
    GameDb* db = Db();
    if (!db) return;
    // The new list takes its rows and their sequence from the table. Progress is matched by sku, a
    // new row starts with default progress, and a saved stage without a row is lost.
    std::vector<GameDb::Stage> rebuilt;
    for (const StageData::StageSetting& row : StageData::Table().StagesSetting) {
        GameDb::Stage stage;
        stage.sku = row.sku;
        stage.order = row.order;
        for (const GameDb::Stage& saved : db->stages) {
            if (saved.sku != row.sku) continue;
            stage.order = saved.order;
            stage.numOfWrong = saved.numOfWrong;
            stage.isSolved = saved.isSolved;
            stage.hasUsedClue = saved.hasUsedClue;
            stage.hasUsedSolution = saved.hasUsedSolution;
            stage.accumTimeInSecond = saved.accumTimeInSecond;
            stage.isStageRepeated = saved.isStageRepeated;
            // If a sku was saved twice, the first entry wins.
            break;
        }
        rebuilt.push_back(std::move(stage));
    }
    db->stages = std::move(rebuilt);
}

void ZuEngineRez::ShowWhatsNewAlert() {
    const std::string title = ZuKey::IsPaidVersion ? "Merry Christmas, Pro Genius!"
                                                   : "App Updated to v" + ZuKey::AppVersion;
    const std::string message =
        ZuKey::IsPaidVersion
            ? "Enjoy the gifts we prepared especially for you!\n- 101 Fun Puzzles\n- All Clues & "
              "Solutions Available\n- 1,000 Free Coins\n- Christmas Theme & Soundtrack"
            : "1) 10 new stage (111 questions)\n2) New Game Rule (time limit)";
    ZuNativeHelper* native = Native();
    if (!native) return;
    Ref<ZuEngineRez> self(this);
    // The dismissal handler brings up the new-rules alert, so the two alerts follow each other and
    // do not overlap.
    native->ShowAlert(title, message, std::string(kWhatsNewButton), [self](int buttonIndex) {
        if (self) self->OnWhatsNewAlertDismissed(buttonIndex);
    });
}

void ZuEngineRez::OnWhatsNewAlertDismissed(int) {
    GameDb* db = Db();
    // The flag is false only for a record whose upgrade asked for the new-rules alert, so other
    // players see just the first one.
    if (!db || db->hasShownNewRulesAlert) return;
    db->hasShownNewRulesAlert = true;
    HomeScene::ShowNewRulesToOldUserAlert();
    Datastore()->SaveGameDbToDisk();
}

// ---- Purchases and restores ----

void ZuEngineRez::ShopScene_OnBuyCoinButtonClick(const std::string& productName) {
    // One request at a time: with purchases switched off no result ever comes, so only the
    // first press of a run asks.
    if (isIapBtnPointerDown) return;
    isIapBtnPointerDown = true;
    GameDb* db = Db();
    const bool hasBought = db && db->hasBoughtCoin;
    if (auto* iap = Singleton<ZuIap>::Instance())
        iap->PurchaseProduct(PurchaseProductId(productName), hasBought);
}

std::string ZuEngineRez::PurchaseProductId(const std::string& productName) const {
    GameDb* db = Db();
    const bool hasBought = db && db->hasBoughtCoin;
    // Outside the paid version the id depends on whether coins were bought before:
    // "wimble_coins_100" is requested as "wimble_coins_100_ad" the first time and without a suffix
    // later. The paid version always uses "_paid".
    return productName + (ZuKey::IsPaidVersion ? "_paid" : hasBought ? "" : "_ad");
}

void ZuEngineRez::ZuIapOnPurchaseComplete(const std::string& productId, bool isSuccess) {
    // Released before the result is looked at, so that a failed or cancelled purchase also lets
    // the player press again.
    isIapBtnPointerDown = false;
    if (!isSuccess) return;
    if (GameDb* db = Db()) db->hasBoughtCoin = true;
    if (GameMgr* game = GM::GameMgr()) game->EarnCoinsAndRefreshCoinText(productId);
    if (auto* crossSell = Singleton<ZuCrossSell>::Instance()) crossSell->DisableFullAd();
}

void ZuEngineRez::ShopScene_OnRestoreButtonClick() {
    if (isIapBtnPointerDown) return;
    isIapBtnPointerDown = true;
    // Each result clears isIapBtnPointerDown while RestoreAction may still have products left;
    // this second flag keeps another press from starting a new run in the meantime.
    if (isAllRestore) return;
    isAllRestore = true;
    restoreCompleteCheckList.clear();
    // On iOS one request covers the whole run, and ZuIapOnRestorePurchaseComplete finds its end by
    // counting results. Elsewhere the routine asks for one product at a time.
    if (ZuPlatform::IsIOS) {
        iosRestoreProductCount = 0;
        if (auto* iap = Singleton<ZuIap>::Instance()) iap->RestoreProduct("", false);
        return;
    }
    RestartRoutine(&ZuEngineRez::RestoreAction);
}

Routine ZuEngineRez::RestoreAction() {
    // Product values have to run from 1 to 6 without gaps; a product added after them is not
    // restored until this bound is raised.
    for (int value = 1; value <= 6; ++value) {
        const std::string name(ZuKey::ProductIdName(ZuKey::IapProductID(value)));
        // Set before the request, as a result that arrives within the call would clear it; set
        // afterwards, it would leave the routine waiting for a result that had already come.
        isRestoring = true;
        if (auto* iap = Singleton<ZuIap>::Instance())
            iap->RestoreProduct(name, !Contains(name, "_ad"));
        auto restored = [this] { return !isRestoring; };
        // Success and failure both clear isRestoring, so a product that was never bought does not
        // stop the rest.
        co_await Until(restored);
    }
    isAllRestore = false;
    isRestoring = false;
    ShowAlert();
}

void ZuEngineRez::ZuIapOnRestorePurchaseComplete(const std::string& productId, bool isSuccess) {
    // Only the first result for a product is kept for the closing alert and counted; a repeated
    // one does not change what ShowAlert reports.
    if (!restoreCompleteCheckList.count(productId)) {
        restoreCompleteCheckList.emplace(productId, isSuccess);
        ++restoreCompleteCount;
        if (ZuPlatform::IsIOS && restoreCompleteCount == iosRestoreProductCount) {
            isAllRestore = false;
            isRestoring = false;
            ShowAlert();
        }
    }
    // Lets RestoreAction go on to its next product. It is done before the success test for that
    // reason.
    isRestoring = false;
    isIapBtnPointerDown = false;
    if (!isSuccess) return;
    GameDb* db = Db();
    const bool firstPurchasePack = productId == "wimble_coins_100_ad" ||
                                   productId == "wimble_coins_300_ad" ||
                                   productId == "wimble_coins_900_ad";
    // A first-purchase pack already honoured is not paid twice.
    if (!(firstPurchasePack && db && db->hasBoughtCoin)) {
        if (GameMgr* game = GM::GameMgr()) game->EarnCoinsAndRefreshCoinText(productId);
    }
    // Set after the test above, so the first pack restored to a record without purchases still
    // pays. If the 100 and 300 packs with "_ad" both come back, the first to arrive pays and the
    // second does not.
    if (db) db->hasBoughtCoin = true;
    if (auto* datastore = Datastore()) datastore->SaveGameDbToDiskImmediately();
    if (auto* crossSell = Singleton<ZuCrossSell>::Instance()) crossSell->DisableFullAd();
}

void ZuEngineRez::ShowAlert() {
    bool any = false;
    // One restored product is enough for the success text; an empty list gives the other one.
    for (const auto& [id, restored] : restoreCompleteCheckList) any = any || restored;
    showRestorePurchaseAlert(any);
}

void ZuEngineRez::showRestorePurchaseAlert(bool isSuccess) {
    if (ZuNativeHelper* native = Native())
        native->ShowAlert(Term("Alert_RestorePurchaseTitleText"),
                          Term(isSuccess ? "Alert_RestorePurchaseSuccessMessageText"
                                         : "Alert_RestorePurchaseMessageText"),
                          Term("Alert_OkButtonText"), nullptr);
}

void ZuEngineRez::onRateUsAlertClosedDelegate(bool isYes, bool isIncent) {
    // Coins are given only when the player agreed and the prompt had offered a reward; the amount
    // comes from the remote configuration.
    if (!isYes || !isIncent) return;
    if (GameMgr* game = GM::GameMgr())
        game->EarnCoinsAndRefreshCoinText(ZuRemote::Config().ZuRateUsIncentCoins);
}

// ---- Screen hooks ----

void ZuEngineRez::HomeScene_OnShow() {
    if (auto* crossSell = Singleton<ZuCrossSell>::Instance())
        crossSell->ShowFullAdIfConditionsAndTimingOk();
}

void ZuEngineRez::SettingScene_OnShow() {
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance()) backdoor->ShowKnob();
}

void ZuEngineRez::SettingScene_OnClose() {
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance()) backdoor->HideKnob();
}

void ZuEngineRez::GameMgr_GameOverAfterSetScore() {
    if (GameDb* db = Db()) db->lastShowFullAdStageNum = CurStageNum();
}

void ZuEngineRez::ShowBanner() {
    log::Info("Show");
    GameDb* db = Db();
    // The record is written at the first banner only, not each time one is shown.
    if (db && !db->hasShownBannerTimeCountAnimation) {
        db->hasShownBannerTimeCountAnimation = true;
        Datastore()->SaveGameDbToDisk();
    }
    StageScene* screen = PlayScreen();
    if (screen && screen->BannerBgImage) screen->BannerBgImage->SetActive(true);
}

void ZuEngineRez::OnVideoShow() {
    if (auto* audio = Singleton<ZuAudioMgr>::Instance()) audio->EnabledBgm(false);
}

void ZuEngineRez::OnVideoHide() {
    GameDb* db = Db();
    // A player who has switched music off does not get it back after a video. For the others it
    // returns a second after the video closes.
    if (db && db->musicEnabled != 0) StartRoutine(&ZuEngineRez::DelayToResumeMusic);
}

Routine ZuEngineRez::DelayToResumeMusic() {
    co_await Seconds(1);
    if (auto* audio = Singleton<ZuAudioMgr>::Instance()) audio->EnabledBgm(true);
}

// ---- Recruiting alert ----

void ZuEngineRez::Show104Alert() {
    auto* geoip = Singleton<ZuGeoip>::Instance();
    const GeoipDb* stored = geoip ? geoip->StoredGeoipDb() : nullptr;
    // Without a stored country the alert is not shown, the same as for a player outside Taiwan.
    if (!stored || stored->country.iso_code != "TW") return;
    ZuNativeHelper* native = Native();
    if (!native) return;
    Ref<ZuEngineRez> self(this);
    native->ShowAlert(kHiringTitle, kHiringMessage, kHiringNo, kHiringYes, [self](int buttonIndex) {
        if (self) self->On104AlertDismissed(buttonIndex);
    });
}

void ZuEngineRez::On104AlertDismissed(int buttonIndex) {
    // The button that opens the link is passed second to ShowAlert and answers with index 1, so
    // swapping the two button texts would need a change here.
    if (buttonIndex == 1) StartRoutine(&ZuEngineRez::GoTo104Web);
}

Routine ZuEngineRez::GoTo104Web() {
    co_await Seconds(0.5f);
    if (ZuKey::TaiwanHiringUrl.empty()) {
        log::Warning("[ZuEngineRez] no recruiting link in the settings");
        co_return;
    }
    if (ZuNativeHelper* native = Native()) native->OpenUrl(ZuKey::TaiwanHiringUrl);
}

// ---- Developer panel ----

void ZuEngineRez::SetBackdoorStatus(const std::string& text) {
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance()) backdoor->SetStatus(text);
}

void ZuEngineRez::PopulateGameHackToBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    Ref<ZuEngineRez> self(this);
    // Both helpers turn a member function into a button action that does nothing once this
    // component is gone; report also puts the returned text in the panel's status line.
    auto call = [self](void (ZuEngineRez::*action)()) {
        return [self, action] {
            if (self) (self.Get()->*action)();
        };
    };
    auto report = [self](std::string (ZuEngineRez::*action)()) {
        return [self, action] {
            if (self) self->SetBackdoorStatus((self.Get()->*action)());
        };
    };
    // Keeps only the pointer to the name, so it must be given string literals or other text that
    // outlives the button.
    auto language = [self](const char* name) {
        return [self, name] {
            Localization::Current().SetLanguage(name);
            if (self) self->SetBackdoorStatus(std::string("Language = ") + name);
        };
    };

    backdoor->AddTitle("[ Language ]");
    backdoor->AddButton("en-US", language("English"));
    backdoor->AddButton("en-GB", language("English (United Kingdom)"));
    backdoor->AddButton("zh-TW", language("Chinese (Traditional)"));

    backdoor->AddTitle("[ Game Hack ]");
    backdoor->AddButton("Enable Game Hack", report(&ZuEngineRez::_ToggleGameHack));
    backdoor->AddButton("Time's up (Ad)", [] {
        World* world = World::CurrentOrNull();
        if (auto* screen = world ? world->FindComponent<StageScene>(true) : nullptr)
            screen->ShowTimesUpWatchAdToPlayAlert();
    });
    backdoor->AddButton("Time's up (coin)", [] {
        World* world = World::CurrentOrNull();
        if (auto* screen = world ? world->FindComponent<StageScene>(true) : nullptr)
            screen->ShowTimesUpSpendCoinToPlayAlert();
    });
    backdoor->AddButton("Switch Old User", report(&ZuEngineRez::_SwitchOldUser));
    backdoor->AddButton("New Game Rule", [] { HomeScene::ShowNewRulesToOldUserAlert(); });
    backdoor->AddButton("Add Coins", report(&ZuEngineRez::_AddCoins));
    backdoor->AddButton("Reset Coins To Zero", report(&ZuEngineRez::_ResetCoinsToZero));
    backdoor->AddButton("Clearn Buy History(Debug for Android)",
                        call(&ZuEngineRez::_ClearBuyHistory));
    backdoor->AddButton("Open Gift & Banner(withCondition)",
                        call(&ZuEngineRez::_OpenGiftAndBanner));

    backdoor->AddTitle("[ Alert ]");
    backdoor->AddButton("Reset IsShow104Alert", [self] {
        if (!self) return;
        if (GameDb* db = self->Db()) {
            db->IsShow104Alert = false;
            db->SaveDb();
        }
        self->SetBackdoorStatus("IsShow104Alert Reset");
    });
    backdoor->AddButton("Reset IsShowWhatsNewAlert", [self] {
        if (!self) return;
        if (GameDb* db = self->Db()) {
            // False means due, so the alert appears again the next time Init runs.
            db->IsShowWhatsNewAlert = false;
            db->SaveDb();
        }
        self->SetBackdoorStatus("IsShowWhatsNewAlert Reset");
    });
    backdoor->AddButton("Show Whats New Alert", call(&ZuEngineRez::ShowWhatsNewAlert));
    backdoor->AddButton("Show 104 Alert", call(&ZuEngineRez::Show104Alert));
}

std::string ZuEngineRez::_ToggleGameHack() {
    GameMgr* game = GM::GameMgr();
    if (!game) return {};
    game->IsGameHackEnabled = !game->IsGameHackEnabled;
    bool active = false;
    if (StageScene* screen = PlayScreen()) {
        Object& object = screen->GetObject();
        // The search starts at the screen's parent, so the group is found beside the screen as
        // well as inside it.
        Object* root = object.Parent() ? object.Parent() : &object;
        if (Object* group = root->FindDeep("BackdoorGameHackGroup")) {
            group->SetActive(game->IsGameHackEnabled);
            active = group->ActiveSelf();
        }
    }
    // The text reports the group's state, not the flag. Without a stage screen or group it says
    // "Disable" even when the flag has just been switched on.
    return fmt::format("{} Game Hack", active ? "Enable" : "Disable");
}

std::string ZuEngineRez::_SwitchOldUser() {
    GameDb* db = Db();
    if (!db) return {};
    // Only the "6.0," entry is added or removed. A history such as "6.0,5.2," keeps its "5."
    // entry, so the standing is worked out again below and not assumed to have flipped.
    if (IsOldUser(*db))
        ReplaceAll(db->userVersionHistory, "6.0,", "");
    else
        db->userVersionHistory = "6.0," + db->userVersionHistory;
    // The player's standing after the switch, as it now is.
    return fmt::format("Is Old User {} ", IsOldUser(*db) ? "true" : "false");
}

std::string ZuEngineRez::_AddCoins() {
    GameDb* db = Db();
    if (!db) return {};
    db->totalCoinsEarned += 10000;
    return fmt::format("Total Coins =  {}.", db->TotalCoins());
}

std::string ZuEngineRez::_ResetCoinsToZero() {
    GameDb* db = Db();
    if (!db) return {};
    // Lowers what was earned to what was spent and leaves the spending as it is: 1500 earned and
    // 400 spent become 400 and 400.
    db->totalCoinsEarned = db->totalCoinsSpent;
    return fmt::format("Total Coins =  {}.", db->TotalCoins());
}

void ZuEngineRez::_ClearBuyHistory() {
    log::Info("[ZuIap] _ResetProduct");
    auto* iap = Singleton<ZuIap>::Instance();
    if (!iap) return;
    // The same three ids as the first-purchase packs in ZuIapOnRestorePurchaseComplete, so the two
    // lists must be changed together. The record's hasBoughtCoin is not touched here.
    for (const char* id : {"wimble_coins_100_ad", "wimble_coins_300_ad", "wimble_coins_900_ad"})
        iap->ResetConsumableProduct(id, false);
}

void ZuEngineRez::_OpenGiftAndBanner() {
    if (StageScene* screen = PlayScreen()) screen->isBonusReady = true;
    if (GameDb* db = Db()) {
        db->dailyBonusTimeInSecond = 0;
        db->SaveDb();
    }
}

}  // namespace wimbly
