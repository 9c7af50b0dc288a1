/*
 * Starts the program's services and ties their events to the game. ZuRoot::Awake fills the hub of
 * service pointers, runs ZuEngine::InitPlugins, then prepares the game's record through
 * Zu::EngineRez and finally starts the game manager. The service steps use the hub's pointers,
 * mostly without checks, so Zu::Fill has to come first and Zu::Clear ends their use. After
 * start-up, control comes back through subscribed delegates: pop-ups opening and closing set the
 * banner-hiding flag, and authorisation of the developer panel fills its sections.
 */
#include "framework/ZuEngine.h"

#include <exception>

#include "base/Log.h"
#include "engine/Templates.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuKey.h"
#include "framework/ZuKeyUtil.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "services/AdsController.h"
#include "services/ZuAnalyticsServer.h"
#include "services/ZuBackdoor.h"
#include "services/ZuCloudData.h"
#include "services/ZuGeoip.h"
#include "services/ZuGoogleAnalytics.h"
#include "services/ZuGoogleStorage.h"
#include "services/ZuIap.h"
#include "services/ZuPromotion.h"
#include "services/ZuRateUs.h"
#include "services/ZuUpgrade.h"
#include "services/ZuYozio.h"

namespace wimbly {

namespace {

// One start-up step: a failure is logged and the next step still runs.
template <class Step>
void Guarded(Step step) {
    // An exception ends just the step that threw it. What that step had done before stays done,
    // and its remaining lines are skipped, so the order inside a step matters as well.
    try {
        step();
    } catch (const std::exception& error) {
        log::Error("Exception caught: {}", error.what());
    } catch (...) {
        log::Error("Exception caught: unknown error");
    }
}

}  // namespace

void ZuRoot::Awake() {
    Zu::Fill();
    // Screens ask for ads from the game manager's first step on.
    AdsController::EnsureInstance(GetWorld());
    // This starts the datastore that EngineRez->Init reads and writes, so it must run before it.
    // The game manager comes last and finds the record already prepared.
    if (Zu::Engine) Zu::Engine->InitPlugins();
    if (Zu::EngineRez) Zu::EngineRez->Init();
    if (auto* game = GetWorld().FindComponent<GameMgr>()) game->Init();
}

void ZuEngine::InitPlugins() {
    // The hub is there before any step (the root component has filled it already).
    Zu::Fill();
    ZuKeyUtil::Init();
    // Set before the first step, so that the services' own start-up already follows the setting.
    EnableAllLogs(ZuKey::EnableTechLogs);
    Guarded([&] { ZuDatastoreInit(); });
    // The cross-sell and rate-us steps below read ZuRemote::Config(), so this step has to stay
    // ahead of them.
    Guarded([&] { ZuRemoteInit(); });
    Guarded([&] { ZuStatsInit(); });
    Guarded([&] { ZuNativeHelperInit(); });
    Guarded([&] { ZuBackdoorInit(); });
    Guarded([&] { ZuGoogleStorageInit(); });
    Guarded([&] { ZuAnalyticsServerInit(); });
    // OnApplicationPause and PopulateBackdoorButtons test the same switch; a service moved into or
    // out of this block needs its calls there looked at too.
    if (ZuKey::EnableAllTech) {
        Guarded([&] { ZuGoogleAnalyticsInit(); });
        Guarded([&] { ZuCrossSellInit(); });
        Guarded([&] { ZuRateUsInit(); });
        Guarded([&] { ZuIapInit(); });
        Guarded([&] { ZuUpgradeInit(); });
        ZuFacebookInit();
        Guarded([&] { ZuGeoipInit(); });
        Guarded([&] { ZuYozioInit(); });
        Guarded([&] { ZuCloudDataInit(); });
    }
    // Comes after ZuBackdoorInit, so the panel's authorised, show and hide handlers are already
    // subscribed when it opens.
    if (ZuKey::OpenBackdoorOnStartup) {
        if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
            backdoor->_OpenBackdoorWithoutAuthenication();
    }
}

void ZuEngine::EnableAllLogs(bool enableLogs) {
    // The hub's pointers are used unchecked and InitPlugins calls this outside Guarded, so a null
    // one here would not be caught as an exception.
    Zu::Datastore->LogEnabled = enableLogs;
    Zu::Remote->LogEnabled = enableLogs;
    Zu::Stats->LogEnabled = enableLogs;
    Zu::NativeHelper->LogEnabled = enableLogs;
    Zu::Backdoor->LogEnabled = enableLogs;
    Zu::CrossSell->LogEnabled = enableLogs;
    Zu::RateUs->LogEnabled = enableLogs;
    Zu::Iap->LogEnabled = enableLogs;
    Zu::Upgrade->LogEnabled = enableLogs;
    Zu::GoogleStorage->LogEnabled = enableLogs;
    Zu::Yozio->LogEnabled = enableLogs;
    Zu::Analytics->LogEnabled = enableLogs;
}

void ZuEngine::ZuDatastoreInit() {
    Zu::Datastore->Init();
}

void ZuEngine::ZuRemoteInit() {
    Zu::Remote->Init(ZuKey::ZuRemoteKey, ZuKey::ZuServerApiPath);
}

void ZuEngine::ZuStatsInit() {
    Zu::Stats->Init();
}

void ZuEngine::ZuNativeHelperInit() {
    if (auto* helper = Singleton<ZuNativeHelper>::Instance()) helper->Init();
}

void ZuEngine::ZuBackdoorInit() {
    Zu::Backdoor->Init(ZuBackdoor::BackdoorKnobPosition::TopRight);
    Zu::Backdoor->SetKnobTextColor(palette::black);
    // These handlers hold a bare this pointer, so this component has to live for as long as the
    // delegates can fire.
    Zu::Backdoor->onBackdoorAuthorizedDelegate.Subscribe([this] { PopulateBackdoorButtons(); });
    Zu::Backdoor->onBackdoorShowDelegate.Subscribe([this] { ZuBackdoor_OnBackdoorShow(); });
    Zu::Backdoor->onBackdoorHideDelegate.Subscribe([this] { ZuBackdoor_OnBackdoorHide(); });
    Zu::Remote->onRemoteConfigRefreshedDelegate.Subscribe(
        [this](bool isNewVersion) { ZuBackdoor_OnRemoteConfigRefreshed(isNewVersion); });
}

void ZuEngine::ZuGoogleStorageInit() {
    if (auto* storage = Singleton<ZuGoogleStorage>::Instance()) storage->Init();
}

void ZuEngine::ZuAnalyticsServerInit() {
    Zu::Analytics->Init();
}

void ZuEngine::ZuGoogleAnalyticsInit() {
    Zu::Stats->onEveryMinuteDelegate.Subscribe(
        [this](int minutes) { ZuGoogleAnalytics_OnEveryMinute(minutes); });
}

void ZuEngine::ZuCrossSellInit() {
    // Dev mode passes 0 hours in place of the remote value.
    const int hours =
        ZuKey::IsDevMode ? 0 : ZuRemote::Config().ZuCrossSellDownloadConfigOnlyAfterXHours;
    // If Init throws, the subscriptions below are not made, and cross-sell pop-ups then leave the
    // banner flag alone.
    Zu::CrossSell->Init(ZuKey::Sku, ZuKey::ZuCrossSellPriorityKey, ZuKey::ZuServerApiPath, "live",
                        hours);
    Zu::CrossSell->onAdPopupDelegate.Subscribe([this] { OnCrossSellAdPopup(); });
    Zu::CrossSell->onCrossButtonClickedDelegate.Subscribe(
        [this] { OnCrossSellCrossButtonClicked(); });
    Zu::CrossSell->onTickButtonClickedDelegate.Subscribe(
        [this] { OnCrossSellTickButtonClicked(); });
    Zu::CrossSell->onAppInstalledDelegate.Subscribe(
        [this](const std::vector<ZuCrossSell::CsApp>& apps) { OnCrossSellAppInstalled(apps); });
}

void ZuEngine::ZuRateUsInit() {
    auto* rateUs = Singleton<ZuRateUs>::Instance();
    if (!rateUs) return;
    rateUs->Init(ZuKey::Sku, ZuKey::IOSAppId, ZuKey::AndroidPackageName, ZuKey::ZuServerApiPath,
                 ZuRemote::Config().ZuRateUsMaxNumOfFeedbackPrompt);
    rateUs->onRateUsAlertClosedDelegate.Subscribe(
        [this](bool isYes, bool isIncent) { OnRateUsAlertClosed(isYes, isIncent); });
    rateUs->onRateUsAlertShownDelegate.Subscribe([this] { OnRateUsAlertShown(); });
    rateUs->onRateUsTutorialClosedDelegate.Subscribe([this] { OnRateUsTutorialClosed(); });
}

void ZuEngine::ZuIapInit() {
    Zu::Iap->Init();
}

void ZuEngine::ZuUpgradeInit() {
    Zu::Upgrade->Init();
}

void ZuEngine::ZuGeoipInit() {
    // Hands over the address and credentials before the lookup is asked for.
    Zu::Geoip->Init(ZuKey::ZuGeoipUrl, ZuKey::ZuGeoipUserId, ZuKey::ZuGeoipLicenseKey);
    Zu::Geoip->DetectCountry();
}

void ZuEngine::ZuYozioInit() {
    Zu::Yozio->Init();
}

void ZuEngine::ZuCloudDataInit() {
    if (auto* cloud = Singleton<ZuCloudData>::Instance())
        cloud->Init(ZuKey::Sku, ZuKey::ZuServerApiPath, ZuKey::ZuServerApiKey);
}

void ZuEngine::OnApplicationPause(bool pauseStatus) {
    // A null datastore is taken to mean that the hub is empty, as after OnDestroy; the other
    // pointers are then used without checks of their own.
    if (!Zu::Datastore) return;
    Zu::Datastore->_OnApplicationPause(pauseStatus);
    Zu::Stats->_OnApplicationPause(pauseStatus);
    Zu::NativeHelper->_OnApplicationPause(pauseStatus);
    Zu::Remote->_OnApplicationPause(pauseStatus);
    if (ZuKey::EnableAllTech) {
        Zu::CrossSell->_OnApplicationPause(pauseStatus);
        Zu::RateUs->_OnApplicationPause(pauseStatus);
        Zu::Upgrade->_OnApplicationPause(pauseStatus);
    }
}

void ZuEngine::OnDestroy() {
    // Only the engine that the hub points to may empty it. Destroying another instance leaves the
    // hub in use.
    if (Zu::Engine == this) Zu::Clear();
    Singleton<ZuEngine>::OnDestroy();
}

void ZuEngine::PopulateBackdoorButtons() {
    ZuBackdoor& backdoor = *Zu::Backdoor;
    backdoor._RegisterBackdoor();
    backdoor.AddTitle("[ DiDivurizUra ]");
    backdoor.AddButton("Print ZuConstant", [] { ZuKeyUtil::_PrintZuConstant(); });
    Zu::Datastore->_RegisterBackdoor();
    Zu::Remote->_RegisterBackdoor();
    Zu::NativeHelper->_RegisterBackdoor();
    if (ZuKey::EnableAllTech) {
        Zu::GoogleAnalytics->_RegisterBackdoor();
        Zu::CrossSell->_RegisterBackdoor();
        Zu::RateUs->_RegisterBackdoor();
        Zu::Iap->_RegisterBackdoor();
        Zu::Upgrade->_RegisterBackdoor();
        Zu::Geoip->_RegisterBackdoor();
        // Storage and analytics start without EnableAllTech, but their panel sections appear only
        // with it.
        Zu::GoogleStorage->_RegisterBackdoor();
        if (auto* promotion = Singleton<ZuPromotion>::Instance()) promotion->_RegisterBackdoor();
        if (auto* cloud = Singleton<ZuCloudData>::Instance()) cloud->_RegisterBackdoor();
        Zu::Analytics->_RegisterBackdoor();
    }
    for (int i = 0; i < 10; ++i) backdoor.AddSpacing();
}

void ZuEngine::ZuBackdoor_OnRemoteConfigRefreshed(bool isNewVersion) {
    // A refresh that brought the same version leaves the panel's version text as it is.
    if (!isNewVersion) return;
    if (auto* remote = Singleton<ZuRemote>::Instance()) {
        const auto& config = remote->Config();
        Zu::Backdoor->SetRemoteConfigVersion(config.ConfigSource, config.ConfigVersion);
    }
}

void ZuEngine::OnShowPopup() {
    // This is a flag, not a count: with two pop-ups open, the first close can already clear it.
    if (auto* game = GM::GameMgr()) game->IsBannerHiding = true;
}

void ZuEngine::OnClosePopup() {
    auto* game = GM::GameMgr();
    // With no banner ready, the flag stays set after the pop-up has closed.
    if (game && game->IsBannerReadyToShow && game->IsBannerHiding) game->IsBannerHiding = false;
}

void ZuEngine::OnRateUsAlertClosed(bool isYes, bool) {
    // After a yes the flag stays up until OnRateUsTutorialClosed clears it; a no has no further
    // screen to wait for.
    if (!isYes) OnClosePopup();
}

Object* ZuEngine::InstantiateEnginePrefab(const std::string& prefabName) {
    auto* templates = Templates::CurrentOrNull();
    Object* copy =
        templates ? templates->Instantiate("Prefabs/Framework/" + prefabName, nullptr) : nullptr;
    // Returns before the root is looked up, so a failed load does not leave an empty root behind.
    if (!copy) {
        log::Error(
            "[ ZuUtil ] Failed to instantiate prefab ({0}), kindly check {0} exist in Resources "
            "folder.",
            prefabName);
        return nullptr;
    }
    copy->SetName(prefabName);
    Object* root = GetWorld().Root().Find(kFrameworkRootName);
    // An inactive root counts as missing, because a copy placed under it would be inactive too. A
    // new root of the same name is created instead.
    if (!root || !root->ActiveInHierarchy())
        root = &GetWorld().Create(std::string(kFrameworkRootName));
    copy->SetParent(root, true);
    return copy;
}

WIMBLY_COMPONENT(ZuRoot);

}  // namespace wimbly
