#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

// Owns the ad network for the whole run: the bottom banner, interstitials and rewarded videos.
// It holds no ad rules of its own; callers decide when to ask. Reach it through `instance`,
// which is empty before the first controller exists and after it is gone.
class AdsController : public Component {
public:
    static inline Ref<AdsController> instance;
    static inline const std::string INTERSTITIAL_INSTANCE_ID = "0";
    static inline const std::string REWARDED_INSTANCE_ID = "0";

    std::string appKey;

    void showBanner();
    void hideBanner();
    void LoadInterstitial();
    void ShowInterstitial();
    bool IsRewardVideoAvailable();
    void ShowRewardedVideo();
};

}  // namespace wimbly
