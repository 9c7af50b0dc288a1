/*
 * Wraps native banner and interstitial objects and gives ad network bridges their shared
 * behaviour. An ad's constructor creates the native object and hands over the callback interface,
 * later calls are forwarded to it by method name, and the listener turns callbacks into events on
 * the owning ad. ZuAdBase sends its operations through Jni and JniBool, which a network overrides,
 * and retries failed loads with routines guarded by waiting flags.
 */
#include "services/ZuAdBase.h"

#include <algorithm>
#include <cmath>

namespace wimbly {

namespace quillfern::zuad {

const AdSize AdSize::Banner(320, 50);
const AdSize AdSize::Rectangle(300, 250);
const AdSize AdSize::Leaderboard(728, 90);

BaseAd::BaseAd() : m_androidAdListener(*this) {}

void BaseAd::FireAdLoaded(const std::string& adNetworkName) {
    // Stored before the event is raised, so that a handler asking AdNetworkName() gets the new
    // name. A failed load leaves the last name in place.
    m_adNetworkName = adNetworkName;
    AdLoaded.Raise(AdLoadedEventArgs{adNetworkName});
}

void BaseAd::FireAdFailedToLoad(const std::string& message) {
    AdFailedToLoad.Raise(AdFailedToLoadEventArgs{message});
}

// Holds plain pointers without owning them; a banner enters in its constructor and leaves in
// Remove or its destructor.
std::vector<BannerAd*>& BannerAd::AdList() {
    static std::vector<BannerAd*> list;
    return list;
}

BannerAd::BannerAd(const std::string& adUnitId, AdSize adSize, zuad::AdPosition adPosition,
                   bool isTest)
    : m_isTest(isTest), m_adPosition(adPosition) {
    AdList().push_back(this);
    m_androidRef = std::make_unique<NativeAdObject>(std::string(kNativeClass));
    // The test flag stays on this side: the native banner has no such switch.
    m_androidRef->Call("Create",
                       {adUnitId, std::to_string(adSize.Width()), std::to_string(adSize.Height()),
                        std::to_string(static_cast<int>(adPosition))});
    m_androidRef->Call("SetCallbacks", {std::string(AndroidAdListener::kInterfaceName)});
}

BannerAd::~BannerAd() {
    // Finds nothing if Remove already took the banner out, which is fine.
    std::erase(AdList(), this);
}

void BannerAd::Load() {
    m_androidRef->Call("Load");
}

void BannerAd::Show() {
    m_androidRef->Call("Show");
}

void BannerAd::Hide() {
    m_androidRef->Call("Hide");
}

void BannerAd::Remove() {
    m_androidRef->Call("Remove");
    std::erase(AdList(), this);
}

InterstitialAd::InterstitialAd(const std::string& adUnitId) {
    m_androidRef = std::make_unique<NativeAdObject>(std::string(kNativeClass));
    m_androidRef->Call("Create", {adUnitId});
    m_androidRef->Call("SetCallbacks", {std::string(AndroidAdListener::kInterfaceName)});
}

void InterstitialAd::Load() {
    m_androidRef->Call("Load");
}

bool InterstitialAd::IsLoaded() {
    return m_androidRef->CallBool("IsLoaded");
}

void InterstitialAd::Show() {
    m_androidRef->Call("Show");
}

void InterstitialAd::Remove() {
    m_androidRef->Call("Remove");
}

}  // namespace quillfern::zuad

void ZuAdBase::ShowBanner() {
    // The position goes as its enum number in quotes: Bottom gives {"adLayout":"1"}.
    Jni("ShowBanner",
        "{\"adLayout\":\"" + std::to_string(static_cast<int>(m_bannerAdPosition)) + "\"}");
}

void ZuAdBase::Jni(const std::string&, const std::string&) {}

bool ZuAdBase::JniBool(const std::string&, const std::string&) {
    // Without an override, HasInterstitial and HasVideo therefore report no ad.
    return false;
}

NativeAdObject& ZuAdBase::Jo() {
    // ClassName() is pure virtual here, so the object is made on first use and not in a
    // constructor.
    if (!m_jo) m_jo = std::make_unique<NativeAdObject>("com.quillfern.ads." + ClassName());
    return *m_jo;
}

bool ZuAdBase::IsTablet(int widthPixels, int heightPixels, float dpi) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!(dpi > 0)) return false;
    const double w = widthPixels / double(dpi), h = heightPixels / double(dpi);
    // The diagonal in inches: 1536 x 2048 at 320 dpi is 4.8 x 6.4, so 8.0 and a tablet; 1080 x
    // 1920 at 480 dpi is about 4.6 and not. Exactly 6 is not.
    return std::sqrt(w * w + h * h) > 6.0;
}

void ZuAdBase::OnFailedToReceiveInterstitial(int loadInterstitialInSecs) {
    StartRoutine(&ZuAdBase::LoadInterstitialAfter, float(loadInterstitialInSecs));
}

void ZuAdBase::OnFailedToReceiveVideo(int loadVideoInSecs) {
    StartRoutine(&ZuAdBase::LoadVideoAfter, float(loadVideoInSecs));
}

Routine ZuAdBase::LoadInterstitialAfter(float waitTimeInSeconds) {
    // Failures inside one wait cause one reload.
    if (m_isInterstitialWaiting || HasInterstitial()) co_return;
    // Set before the wait, so that routines started meanwhile see it and leave.
    m_isInterstitialWaiting = true;
    co_await Seconds(waitTimeInSeconds);
    LoadInterstitial();
    m_isInterstitialWaiting = false;
}

Routine ZuAdBase::LoadVideoAfter(float waitTimeInSeconds) {
    // Video has its own flag, so a pending interstitial retry does not hold it back.
    if (m_isVideoWaiting || HasVideo()) co_return;
    m_isVideoWaiting = true;
    co_await Seconds(waitTimeInSeconds);
    LoadVideo();
    m_isVideoWaiting = false;
}

}  // namespace wimbly
