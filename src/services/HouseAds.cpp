/*
 * Stands in for an ad platform with cards made from templates under a host object. Loading sets a
 * flag from the fill setting, showing turns that flag into a card, and the card reports its end
 * through onEnded. The video needs no load, and a clip that ran to its end is passed on as a
 * reward event. The callbacks hold a plain pointer to the network, so they share alive_ with it
 * and test that first.
 */
#include "services/HouseAds.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

WIMBLY_COMPONENT(HouseAdCard);

// ---- HouseAdCard ----

void HouseAdCard::Bind(Binder& b) {
    b.Optional("countdown", countdown);
    b.Field("seconds", seconds);
    b.Handler("Close", &HouseAdCard::Close);
}

void HouseAdCard::Start() {
    // A card without a countdown text starts no routine and stays up until it is closed or
    // destroyed.
    if (countdown) StartRoutine(&HouseAdCard::Play);
}

Routine HouseAdCard::Play() {
    const Localization& texts = Localization::Current();
    const std::string pattern = texts.Get("HouseAds_VideoCountdownText").value_or("{0}");
    // Rounds up: 4.2 seconds shows 5, 4, 3, 2, 1 and waits five times. Zero or less skips the loop
    // and counts as finished at once.
    for (int left = int(std::ceil(seconds)); left > 0; --left) {
        if (countdown) countdown->SetText(texts.Format(pattern, left));
        co_await Seconds(1);
    }
    End(true);
}

void HouseAdCard::Close() {
    End(false);
}

void HouseAdCard::End(bool finished) {
    if (ended_) return;
    ended_ = true;
    StopAllRoutines();
    // Taken out before the object is destroyed, so that the call below does not read a member of a
    // card that may be gone.
    auto told = std::move(onEnded);
    onEnded = nullptr;
    GetWorld().Destroy(GetObject());
    if (told) told(finished);
}

// ---- HouseAdNetwork ----

HouseAdNetwork::HouseAdNetwork(Object& host, bool fill) : host_(&host), fill_(fill) {}

HouseAdNetwork::~HouseAdNetwork() {
    *alive_ = false;
    for (Ref<Object>* card : {&banner_, &interstitial_, &video_}) {
        if (Object* object = card->Get()) object->GetWorld().Destroy(*object);
    }
}

void HouseAdNetwork::Init(const std::string&) {}

Object* HouseAdNetwork::Make(const char* path) {
    Object* host = host_.Get();
    Templates* templates = Templates::CurrentOrNull();
    // Nothing new under a host that is going away.
    if (!host || host->IsDestroying() || !templates) return nullptr;
    std::string error;
    Object* card = templates->Instantiate(path, host, &error);
    if (!card) log::Error("[AdsController] house card {}: {}", path, error);
    return card;
}

void HouseAdNetwork::LoadBanner(int, int, AdBannerPosition) {
    ++bannerLoads_;
    bannerLoaded_ = fill_;
}

void HouseAdNetwork::DisplayBanner() {
    if (!bannerLoaded_ || banner_) return;
    Object* card = Make(kBannerTemplate);
    if (!card) return;
    banner_ = card;
    if (auto* house = card->Get<HouseAdCard>()) {
        // Dismissed: it stays away until it is loaded again.
        house->onEnded = [this, alive = alive_](bool) {
            if (*alive) bannerLoaded_ = false;
        };
    }
}

void HouseAdNetwork::HideBanner() {
    if (Object* card = banner_.Get()) {
        // Hidden, not dismissed: the strip comes back on the next display.
        card->GetWorld().Destroy(*card);
        banner_ = nullptr;
    }
}

void HouseAdNetwork::LoadInterstitial() {
    interstitialLoaded_ = fill_;
}

bool HouseAdNetwork::IsInterstitialReady() {
    return interstitialLoaded_ && !interstitial_;
}

void HouseAdNetwork::ShowInterstitial() {
    if (!IsInterstitialReady()) return;
    // One showing per load.
    interstitialLoaded_ = false;
    // The load is spent even when Make fails, so another showing needs a new LoadInterstitial.
    interstitial_ = Make(kInterstitialTemplate);
}

bool HouseAdNetwork::IsRewardedVideoAvailable() {
    return !video_;
}

void HouseAdNetwork::ShowRewardedVideo() {
    if (video_) return;
    Object* card = Make(kVideoTemplate);
    if (!card) {
        // Tells listeners about the failure, since without a card no onEnded will come.
        onRewardedVideoShowFailed.Raise(AdError{1, "the house clip could not be made"});
        return;
    }
    video_ = card;
    if (auto* house = card->Get<HouseAdCard>()) {
        house->onEnded = [this, alive = alive_](bool finished) {
            // A clip closed early pays nothing.
            if (!*alive || !finished) return;
            onRewardedVideoRewarded.Raise(AdPlacement{"Coins", 0, "HouseClip"});
        };
    }
}

}  // namespace wimbly
