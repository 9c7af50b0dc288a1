/*
 * Connects the game to one ad network and passes requests and results between them. Requests go
 * through Network(), which creates the house network if none was set and starts it on first use,
 * so they also work before Start has run. Results come back through subscribed events, and a
 * finished video is paid by the free-coins page. A single live controller is kept in the static
 * instance, which Awake claims and OnDestroy releases.
 */
#include "services/AdsController.h"

#include "base/Log.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "framework/Singleton.h"
#include "framework/ZuKey.h"
#include "game/GM.h"
#include "game/SceneMgr.h"
#include "screens/FreeCoinScene.h"
#include "services/HouseAds.h"

namespace wimbly {

WIMBLY_COMPONENT(AdsController);
WIMBLY_COMPONENT(Banner);
WIMBLY_COMPONENT(BannerLoader);

namespace {

// Without a running app the answer is no.
bool HouseAdsWanted() {
    App* app = App::CurrentOrNull();
    return app && app->GetSettings().GetBool("HouseAds");
}

}  // namespace

// Takes the live controller, then one found in the world, and creates one under the framework root
// only when both fail, making the root too if needed.
AdsController& AdsController::EnsureInstance(World& world) {
    if (AdsController* live = instance.Get()) return *live;
    if (auto* found = world.FindComponent<AdsController>(true)) {
        if (!instance) instance = found;
        return *found;
    }
    Object* root = world.Root().Find(kFrameworkRootName);
    if (!root) root = &world.Create(std::string(kFrameworkRootName));
    AdsController& made = world.Create("AdsController", root).Add<AdsController>();
    // An inactive root does not wake what it holds; the controller is needed all the same.
    if (!instance) instance = &made;
    return made;
}

void AdsController::Bind(Binder& b) {
    b.Optional("appKey", appKey);
}

void AdsController::Awake() {
    // The first controller stays; a later scene's copy removes itself.
    if (AdsController* live = instance.Get(); live && live != this) {
        // Removes the whole object, not just this component.
        GetWorld().Destroy(GetObject());
        return;
    }
    instance = this;
}

void AdsController::Start() {
    // A copy waiting to be removed must not start a network of its own.
    if (instance.Get() == this) StartNetwork();
}

void AdsController::OnDestroy() {
    // A removed copy leaves the live controller's claim in place.
    if (instance.Get() == this) instance = nullptr;
}

void AdsController::SetNetwork(std::unique_ptr<AdNetwork> network) {
    network_ = std::move(network);
    // The new network is not started here; clearing the flag lets the next request or Start do it.
    // The old network goes together with its events and their subscriptions.
    started_ = false;
}

AdNetwork& AdsController::Network() {
    if (!network_) network_ = std::make_unique<HouseAdNetwork>(GetObject(), HouseAdsWanted());
    StartNetwork();
    return *network_;
}

void AdsController::StartNetwork() {
    // Runs once for each network, since a second pass would subscribe the handlers twice and pay a
    // video twice.
    if (started_) return;
    if (!network_) network_ = std::make_unique<HouseAdNetwork>(GetObject(), HouseAdsWanted());
    started_ = true;
    ++starts_;
    // A key bound in the scene wins over the built-in one.
    if (appKey.empty()) appKey = ZuKey::AdsAppKey;
    AdNetwork& network = *network_;
    network.SetClientSideCallbacks(true);
    (void)network.AdvertiserId();
    network.ValidateIntegration();
    network.Init(appKey);
    // The handlers hold a handle instead of a bare pointer, so an event after the controller has
    // gone does nothing.
    Ref<AdsController> self(this);
    network.onRewardedVideoRewarded.Subscribe([self](const AdPlacement& placement) {
        if (self) self->RewardedVideoAdRewardedEvent(placement);
    });
    network.onRewardedVideoShowFailed.Subscribe([self](const AdError& error) {
        if (self) self->RewardedVideoAdShowFailedEvent(error);
    });
    network.onRewardedVideoClicked.Subscribe([self](const AdPlacement& placement) {
        if (self) self->RewardedVideoAdClickedEvent(placement);
    });
}

void AdsController::OnApplicationPause(bool paused) {
    // Uses the member directly, because Network() would create and start a network just to report
    // a pause.
    if (network_) network_->OnApplicationPause(paused);
}

void AdsController::showBanner() {
    AdNetwork& network = Network();
    network.LoadBanner(kBannerWidth, kBannerHeight, AdBannerPosition::Bottom);
    network.DisplayBanner();
}

void AdsController::hideBanner() {
    Network().HideBanner();
}

void AdsController::LoadInterstitial() {
    Network().LoadInterstitial();
}

void AdsController::ShowInterstitial() {
    AdNetwork& network = Network();
    // When none is ready, this request shows nothing and only loads one for a later request.
    if (network.IsInterstitialReady())
        network.ShowInterstitial();
    else
        LoadInterstitial();
}

bool AdsController::IsRewardVideoAvailable() {
    return Network().IsRewardedVideoAvailable();
}

void AdsController::ShowRewardedVideo() {
    AdNetwork& network = Network();
    // Does nothing when no video is available, so a caller that needs to know asks
    // IsRewardVideoAvailable first.
    if (network.IsRewardedVideoAvailable()) network.ShowRewardedVideo();
}

void AdsController::LoadDemandOnlyInterstitial() {
    Network().LoadDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
}

void AdsController::ShowDemandOnlyInterstitial() {
    AdNetwork& network = Network();
    // Unlike ShowInterstitial, this does not load one when none is ready;
    // LoadDemandOnlyInterstitial has to be called for that.
    if (network.IsDemandOnlyInterstitialReady(INTERSTITIAL_INSTANCE_ID))
        network.ShowDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
}

void AdsController::LoadDemandOnlyRewardedVideo() {
    Network().LoadDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
}

void AdsController::ShowDemandOnlyRewardedVideo() {
    AdNetwork& network = Network();
    if (network.IsDemandOnlyRewardedVideoAvailable(REWARDED_INSTANCE_ID))
        network.ShowDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
    else
        log::Info("[AdsController] no demand-only rewarded video is available");
}

void AdsController::RewardedVideoAdRewardedEvent(const AdPlacement&) {
    // The page pays, and is loaded for it when it was never opened.
    SceneMgr* scenes = GM::SceneMgr();
    FreeCoinScene* page = scenes ? scenes->GetScene<FreeCoinScene>() : nullptr;
    // Without the page nothing is paid, and the log entry is the only trace of the reward.
    if (!page) {
        log::Error("[AdsController] a finished video found no free-coins page to pay it");
        return;
    }
    page->OnVideoComplete();
}

void AdsController::RewardedVideoAdShowFailedEvent(const AdError& error) {
    log::Info("[AdsController] rewarded video failed to show: {} {}", error.code,
              error.description);
}

void AdsController::RewardedVideoAdClickedEvent(const AdPlacement& placement) {
    log::Info("[AdsController] rewarded video clicked: {}", placement.rewardName);
}

// ---- Banner, BannerLoader ----

void Banner::Start() {
    // Does not call EnsureInstance, so no banner is shown when no controller is live yet.
    if (AdsController* ads = AdsController::instance.Get()) ads->showBanner();
}

void BannerLoader::Bind(Binder& b) {
    b.Optional("sceneType", sceneType);
}

}  // namespace wimbly
