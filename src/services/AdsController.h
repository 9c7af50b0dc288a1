#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "services/AdNetwork.h"

namespace wimbly {

class World;

// Owns the ad network for the whole run: the bottom banner, interstitials and rewarded videos.
// It holds no ad rules of its own; callers decide when to ask, and it does what it is asked at
// once. Reach it through `instance`, which the game scene sets up before the game manager starts
// and which is empty only after the controller is gone.
//
// The network is started once, on first use. Without an ad platform of its own the build uses
// the house network: banner and interstitial have no fill unless the setting "HouseAds" is true,
// and the rewarded video is a short house clip. A finished video pays through the free-coins page.
class AdsController : public Component {
public:
    static inline Ref<AdsController> instance;
    static inline const std::string INTERSTITIAL_INSTANCE_ID = "0";
    static inline const std::string REWARDED_INSTANCE_ID = "0";
    static constexpr int kBannerWidth = 320;
    static constexpr int kBannerHeight = 50;

    // The network's app key; ZuKey::AdsAppKey unless a template gives one.
    std::string appKey;

    // The live controller, made under the framework's root when the scene holds none.
    static AdsController& EnsureInstance(World& world);

    void Bind(Binder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void showBanner();
    void hideBanner();
    void LoadInterstitial();
    void ShowInterstitial();
    bool IsRewardVideoAvailable();
    void ShowRewardedVideo();
    void LoadDemandOnlyInterstitial();
    void ShowDemandOnlyInterstitial();
    void LoadDemandOnlyRewardedVideo();
    void ShowDemandOnlyRewardedVideo();

    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const AdError& error);
    void RewardedVideoAdClickedEvent(const AdPlacement& placement);

    // Puts a network in place before the first use (a phone port, or a test); the house network
    // otherwise.
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& Network();
    int NetworkStarts() const { return starts_; }

private:
    void StartNetwork();
    std::unique_ptr<AdNetwork> network_;
    bool started_ = false;
    int starts_ = 0;
};

// Shows the banner when its object first runs.
class Banner : public Component {
public:
    void Start() override;
    void Update() override {}
};

// Marks the screen a banner belongs to; nothing reads it.
class BannerLoader : public Component {
public:
    enum class SceneType {
        None = 0,
        HomeScene = 1,
        Rate = 2,
        LevelUIScene = 3,
        ClueScene = 4,
        SolutionScene = 5,
        FreeCoinScene = 6,
        LevelCompleteScene = 7,
        FailScene = 8,
        IntroScene = 9,
        RateScene = 10,
        SettingScene = 11,
    };
    SceneType sceneType = SceneType::None;

    void Bind(Binder& b) override;
    void OnEnable() override {}
    void OnDisable() override {}
};

}  // namespace wimbly
