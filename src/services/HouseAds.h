#pragma once

#include <functional>
#include <string>

#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "services/AdNetwork.h"

namespace wimbly {

class Object;
class Text;

// One of our own ad cards on screen: the banner strip, the interstitial card or the video clip.
// Its close button ends it; the clip instead counts down and ends by itself. Ending twice is
// harmless.
class HouseAdCard : public Component {
public:
    Ref<Text> countdown;  // the clip's seconds left; none on the other cards
    float seconds = 5;    // the clip's length

    void Bind(Binder& b) override;
    void Start() override;
    void Close();

    // Told once, when the card ends: whether it played to its end.
    std::function<void(bool finished)> onEnded;
    bool Ended() const { return ended_; }

private:
    Routine Play();
    void End(bool finished);
    bool ended_ = false;
};

// Our own ads, drawn over the game, for builds without an ad platform. The rewarded video is
// always a short house clip that pays when it ends; banner and interstitial are filled with house
// cards only when `fill` is set (the "HouseAds" setting), and otherwise have no fill.
class HouseAdNetwork : public AdNetwork {
public:
    static constexpr const char* kBannerTemplate = "Prefabs/Ads/HouseBanner";
    static constexpr const char* kInterstitialTemplate = "Prefabs/Ads/HouseInterstitial";
    static constexpr const char* kVideoTemplate = "Prefabs/Ads/HouseVideo";

    // Cards are made under `host`.
    HouseAdNetwork(Object& host, bool fill);
    ~HouseAdNetwork() override;

    void SetClientSideCallbacks(bool) override {}
    std::string AdvertiserId() override { return {}; }
    void ValidateIntegration() override {}
    void Init(const std::string& appKey) override;

    void LoadBanner(int width, int height, AdBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;

    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;

    void LoadDemandOnlyInterstitial(const std::string&) override { LoadInterstitial(); }
    bool IsDemandOnlyInterstitialReady(const std::string&) override {
        return IsInterstitialReady();
    }
    void ShowDemandOnlyInterstitial(const std::string&) override { ShowInterstitial(); }
    void LoadDemandOnlyRewardedVideo(const std::string&) override {}
    bool IsDemandOnlyRewardedVideoAvailable(const std::string&) override {
        return IsRewardedVideoAvailable();
    }
    void ShowDemandOnlyRewardedVideo(const std::string&) override { ShowRewardedVideo(); }

    void OnApplicationPause(bool) override {}

    bool Fill() const { return fill_; }
    Object* Banner() const { return banner_.Get(); }
    Object* Interstitial() const { return interstitial_.Get(); }
    Object* Video() const { return video_.Get(); }
    int BannerLoads() const { return bannerLoads_; }

private:
    Object* Make(const char* path);
    Ref<Object> host_;
    bool fill_;
    bool bannerLoaded_ = false;
    bool interstitialLoaded_ = false;
    int bannerLoads_ = 0;
    Ref<Object> banner_, interstitial_, video_;
    // Cleared when the network goes, so that a card ending later tells nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wimbly
