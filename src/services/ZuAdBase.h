#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

// The framework's own ad layer: a network bridge base, banner and interstitial objects over a
// native bridge, the ad manager's interface and model, and test unit ids. The game shows its ads
// through AdsController; nothing here is created by the game, but it works as described so that a
// network can be added on top of it.

namespace wimbly {

// An object of the native side, called by method name. Phones put their bridge behind it; on the
// desktop calls go nowhere and record themselves, which is all that a dormant layer needs.
class NativeAdObject {
public:
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
    };
    explicit NativeAdObject(std::string className) : className_(std::move(className)) {}
    virtual ~NativeAdObject() = default;
    virtual void Call(const std::string& method, std::vector<std::string> args = {}) {
        calls.push_back({method, std::move(args)});
    }
    virtual bool CallBool(const std::string& method) {
        calls.push_back({method, {}});
        return false;
    }
    const std::string& ClassName() const { return className_; }
    std::vector<CallRecord> calls;

private:
    std::string className_;
};

namespace quillfern::zuad {

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    CenterLeft = 7,
    CenterRight = 8,
};

class AdSize {
public:
    AdSize(int width, int height) : width(width), height(height) {}
    int Width() const { return width; }
    int Height() const { return height; }
    static const AdSize Banner, Rectangle, Leaderboard;

private:
    int width, height;
};

class BaseAd {
public:
    struct AdLoadedEventArgs {
        std::string AdNetworkName;
    };
    struct AdFailedToLoadEventArgs {
        std::string Message;
    };
    // Receives the native side's callbacks for its owner.
    class AndroidAdListener {
    public:
        static constexpr std::string_view kInterfaceName =
            "com.quillfern.ads.bridge.AndroidAdListener";
        explicit AndroidAdListener(BaseAd& owner) : owner_(owner) {}
        void AdLoadedCallback(const std::string& adNetworkName) {
            owner_.FireAdLoaded(adNetworkName);
        }
        void AdFailedToLoadCallback(const std::string& errorReason) {
            owner_.FireAdFailedToLoad(errorReason);
        }
        void AdOpenedCallback() { owner_.FireAdOpened(); }
        void AdClosedCallback() { owner_.FireAdClosed(); }
        void AdLeftApplicationCallback() { owner_.FireAdLeftApplication(); }

    private:
        BaseAd& owner_;
    };

    BaseAd();
    virtual ~BaseAd() = default;
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;

    const std::string& AdNetworkName() const { return m_adNetworkName; }
    void FireAdLoaded(const std::string& adNetworkName);
    void FireAdFailedToLoad(const std::string& message);
    void FireAdOpened() { AdOpened.Raise(); }
    void FireAdClosed() { AdClosed.Raise(); }
    void FireAdLeftApplication() { AdLeftApplication.Raise(); }
    NativeAdObject* AndroidRef() const { return m_androidRef.get(); }
    AndroidAdListener& Listener() { return m_androidAdListener; }

    Event<const AdLoadedEventArgs&> AdLoaded;
    Event<const AdFailedToLoadEventArgs&> AdFailedToLoad;
    Event<> AdOpened, AdClosed, AdLeftApplication;

protected:
    std::string m_adNetworkName;
    std::unique_ptr<NativeAdObject> m_androidRef;
    AndroidAdListener m_androidAdListener;
};

class BannerAd : public BaseAd {
public:
    static constexpr std::string_view kNativeClass = "com.quillfern.ads.bridge.BannerAd";
    BannerAd(const std::string& adUnitId, AdSize adSize, zuad::AdPosition adPosition, bool isTest);
    ~BannerAd() override;

    void Load();
    void Show();
    void Hide();
    void Remove();
    bool isTest() const { return m_isTest; }
    zuad::AdPosition AdPosition() const { return m_adPosition; }
    static std::vector<BannerAd*>& AdList();

private:
    bool m_isTest = false;
    zuad::AdPosition m_adPosition = zuad::AdPosition::Bottom;
};

class InterstitialAd : public BaseAd {
public:
    static constexpr std::string_view kNativeClass = "com.quillfern.ads.bridge.InterstitialAd";
    explicit InterstitialAd(const std::string& adUnitId);
    void Load();
    bool IsLoaded();
    void Show();
    void Remove();
};

}  // namespace quillfern::zuad

// The base of an ad network bridge: every operation forwards to the network's native object by
// its own name. A network subclass gives Init and routes the Jni forms to its bridge.
class ZuAdBase : public Component {
public:
    using AdPosition = quillfern::zuad::AdPosition;

    virtual bool EnableAd() const { return m_enableAd; }
    virtual void SetEnableAd(bool enable) { m_enableAd = enable; }
    virtual bool HasInterstitial() { return Jni<bool>("HasInterstitial", kNoParams); }
    virtual bool HasVideo() { return Jni<bool>("HasVideo", kNoParams); }
    virtual void Init() = 0;
    virtual void ShowBanner();
    virtual void HideBanner() { Jni("HideBanner", kNoParams); }
    virtual void LoadBanner() { Jni("LoadBanner", kNoParams); }
    virtual void ShowRectangle() { Jni("ShowRectangle", kNoParams); }
    virtual void HideRectangle() { Jni("HideRectangle", kNoParams); }
    virtual void LoadRectangle() { Jni("LoadRectangle", kNoParams); }
    virtual void LoadInterstitial() { Jni("LoadInterstitial", kNoParams); }
    virtual void ShowInterstitial() { (void)Jni<bool>("ShowInterstitial", kNoParams); }
    virtual void LoadVideo() { Jni("LoadVideo", kNoParams); }
    virtual void ShowVideo() { (void)Jni<bool>("ShowVideo", kNoParams); }
    // Does nothing in the base.
    virtual void Jni(const std::string& methodName, const std::string& jsonParams);
    // The bool form; false in the base.
    virtual bool JniBool(const std::string& methodName, const std::string& jsonParams);
    template <class T>
    T Jni(const std::string& methodName, const std::string& jsonParams) {
        if constexpr (std::is_same_v<T, bool>)
            return JniBool(methodName, jsonParams);
        else
            return T{};
    }

    // The parameter text of the operations without parameters.
    static inline const std::string kNoParams = "\n{}";

    virtual std::string ClassName() const = 0;
    // The network's native object, "com.quillfern.ads." + ClassName(), made on first use.
    NativeAdObject& Jo();
    // Whether a screen of this size and density measures more than 6 inches across; a density of
    // 0 says nothing, so it is no tablet.
    static bool IsTablet(int widthPixels, int heightPixels, float dpi);

    void OnFailedToReceiveInterstitial(int loadInterstitialInSecs);
    void OnFailedToReceiveVideo(int loadVideoInSecs);
    Routine LoadInterstitialAfter(float waitTimeInSeconds);
    Routine LoadVideoAfter(float waitTimeInSeconds);

    const std::string& AdName() const { return m_AdName; }
    AdPosition BannerAdPosition() const { return m_bannerAdPosition; }
    AdPosition RectangleAdPosition() const { return m_rectangleAdPosition; }
    bool HasBanner = false;
    bool HasRectangle = false;

protected:
    bool m_isInit = false;
    bool m_isInterstitialWaiting = false;
    bool m_isVideoWaiting = false;
    bool m_enableAd = false;
    std::string m_AdName;
    AdPosition m_bannerAdPosition = AdPosition::Bottom;
    AdPosition m_rectangleAdPosition = AdPosition::Center;
    std::unique_ptr<NativeAdObject> m_jo;
};

// The ad manager's model, kept as "Datastores/ZuAdMgrDb.xml" once a manager exists.
struct ZuAdMgrDb {
    static constexpr std::string_view kModelName = "ZuAdMgrDb";
    bool isDisableBannerAndInterstitial = false;
    template <class V>
    void Visit(V& v) {
        v("isDisableBannerAndInterstitial", isDisableBannerAndInterstitial);
    }
};

class IZuAdMgr {
public:
    using ZuAdMgrDelegate = std::function<void()>;
    using AdPosition = quillfern::zuad::AdPosition;
    virtual ~IZuAdMgr() = default;
    virtual bool IsShowingBannerAd() const = 0;
    virtual bool IsShowingRectangle() const = 0;
    virtual void Init(const std::string& remoteEnableString, AdPosition bannerAdPosition,
                      AdPosition rectangleAdPosition) = 0;
    virtual bool ShowBannerIfConditionsAndTimingOk() = 0;
    virtual void HideBanner() = 0;
    virtual void RefreshBannerIfNeeded() = 0;
    virtual void ShowRectangleIfConditionsAndTimingOk() = 0;
    virtual void HideRectangle() = 0;
    virtual void RefreshRectangleIfNeeded() = 0;
    virtual bool ShowInterstitialIfConditionsAndTimingOk() = 0;
    virtual bool HasVideo() = 0;
    virtual void ShowVideo() = 0;
    virtual void DisableBannerAndInterstitial() = 0;
    virtual void SetOnBannerClick(ZuAdMgrDelegate) = 0;
    virtual ZuAdMgrDelegate OnBannerClick() const = 0;
    virtual void SetOnInterstitialShow(ZuAdMgrDelegate) = 0;
    virtual ZuAdMgrDelegate OnInterstitialShow() const = 0;
    virtual void SetOnInterstitialHide(ZuAdMgrDelegate) = 0;
    virtual ZuAdMgrDelegate OnInterstitialHide() const = 0;
    virtual void SetOnVideoShow(ZuAdMgrDelegate) = 0;
    virtual ZuAdMgrDelegate OnVideoShow() const = 0;
    virtual void SetOnVideoHide(ZuAdMgrDelegate) = 0;
    virtual ZuAdMgrDelegate OnVideoHide() const = 0;
    virtual void SetOnVideoComplete(ZuAdMgrDelegate) = 0;
    virtual ZuAdMgrDelegate OnVideoComplete() const = 0;
};

namespace quillfern {
// Test unit ids of two video networks, for trying a network without real demand.
struct ZuAdTestIds {
    static inline const std::string VideoNetworkOneAndroid = "test-video-one-android";
    static inline const std::string VideoNetworkOneIOS = "test-video-one-ios";
    static inline const std::string VideoNetworkTwoAndroid = "test-video-two-android";
    static inline const std::string VideoNetworkTwoIOS = "test-video-two-ios";
    static void LoadVideoNetworkOne() {}
    static void LoadVideoNetworkTwo() {}
};
}  // namespace quillfern

}  // namespace wimbly
