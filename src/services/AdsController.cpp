#include "services/AdsController.h"

namespace wimbly {

// Stands in until the ad layer is built: it takes its calls and shows nothing.
void AdsController::showBanner() {}
void AdsController::hideBanner() {}
void AdsController::LoadInterstitial() {}
void AdsController::ShowInterstitial() {}
bool AdsController::IsRewardVideoAvailable() { return false; }
void AdsController::ShowRewardedVideo() {}

}  // namespace wimbly
