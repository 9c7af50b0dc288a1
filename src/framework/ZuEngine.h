#pragma once

#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "services/ZuCrossSell.h"

namespace wimbly {

// The framework's start-up and wiring: starts every service in a fixed order, each step on its
// own so that one failure does not stop the rest; fans the application's pause out to the
// services; keeps the banner-hiding flag in step with the framework's full-screen pop-ups; and
// fills the framework's sections of the developer panel.
class ZuEngine : public Singleton<ZuEngine> {
public:
    static constexpr std::string_view kTypeName = "ZuEngine";
    static constexpr std::string_view EngineVersion = "8.1.0";
    static constexpr std::string_view EngineVersionString = "ZuEngine-v8.1.0";
    static constexpr std::string_view ReZuzivariroziGameObjectName = kFrameworkRootName;

    void InitPlugins();
    void EnableAllLogs(bool enableLogs);

    void ZuDatastoreInit();
    void ZuRemoteInit();
    void ZuStatsInit();
    void ZuNativeHelperInit();
    void ZuBackdoorInit();
    void ZuGoogleStorageInit();
    void ZuAnalyticsServerInit();
    void ZuGoogleAnalyticsInit();
    void ZuCrossSellInit();
    void ZuRateUsInit();
    void ZuIapInit();
    void ZuUpgradeInit();
    void ZuFacebookInit() {}
    void ZuGeoipInit();
    void ZuYozioInit();
    void ZuCloudDataInit();
    void ZuAdMgrInit() {}

    void OnApplicationPause(bool pauseStatus) override;
    // The hub's fields point into this world; they are emptied with it.
    void OnDestroy() override;
    void PopulateBackdoorButtons();
    void ZuBackdoor_OnRemoteConfigRefreshed(bool isNewVersion);

    void OnShowPopup();
    void OnClosePopup();
    void ZuBackdoor_OnBackdoorShow() { OnShowPopup(); }
    void ZuBackdoor_OnBackdoorHide() { OnClosePopup(); }
    void OnCrossSellAdPopup() { OnShowPopup(); }
    void OnCrossSellCrossButtonClicked() { OnClosePopup(); }
    void OnCrossSellTickButtonClicked() { OnClosePopup(); }
    void OnCrossSellAppInstalled(const std::vector<ZuCrossSell::CsApp>&) {}
    void OnRateUsAlertShown() { OnShowPopup(); }
    void OnRateUsAlertClosed(bool isYes, bool isIncent);
    void OnRateUsTutorialClosed() { OnClosePopup(); }
    void ZuAdMgr_OnBannerClicked() {}
    void ZuAdMgr_OnInterstitialShow() { OnShowPopup(); }
    void ZuAdMgr_OnInterstitialHide() { OnClosePopup(); }
    void ZuAdMgr_OnVideoShow() { OnShowPopup(); }
    void ZuAdMgr_OnVideoHide() { OnClosePopup(); }
    void ZuGoogleAnalytics_OnEveryMinute(int) {}

    // A copy of a framework template under the framework's root, or null.
    Object* InstantiateEnginePrefab(const std::string& prefabName);
};

// The component that starts the program: the game scene holds it.
class ZuRoot : public Component {
public:
    void Awake() override;
};

}  // namespace wimbly
