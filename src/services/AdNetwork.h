#pragma once

#include <string>

#include "engine/Event.h"

namespace wimbly {

// What an ad network reports with a rewarded or clicked video.
struct AdPlacement {
    std::string rewardName;
    int rewardAmount = 0;
    std::string placementName;
};

// Why an ad could not be shown.
struct AdError {
    int code = 0;
    std::string description;
};

enum class AdBannerPosition { Top, Bottom };

// The ad platform as the ad controller sees it: banners, interstitials and rewarded videos, with
// their readiness asked at each request. A network delivers its events on the main thread.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual std::string AdvertiserId() = 0;
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey) = 0;

    virtual void LoadBanner(int width, int height, AdBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    // The same by instance id, for demand that is asked for one source only.
    virtual void LoadDemandOnlyInterstitial(const std::string& instanceId) = 0;
    virtual bool IsDemandOnlyInterstitialReady(const std::string& instanceId) = 0;
    virtual void ShowDemandOnlyInterstitial(const std::string& instanceId) = 0;
    virtual void LoadDemandOnlyRewardedVideo(const std::string& instanceId) = 0;
    virtual bool IsDemandOnlyRewardedVideoAvailable(const std::string& instanceId) = 0;
    virtual void ShowDemandOnlyRewardedVideo(const std::string& instanceId) = 0;

    virtual void OnApplicationPause(bool paused) = 0;

    Event<const AdPlacement&> onRewardedVideoRewarded;
    Event<const AdError&> onRewardedVideoShowFailed;
    Event<const AdPlacement&> onRewardedVideoClicked;
};

}  // namespace wimbly
