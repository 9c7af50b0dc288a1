#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "framework/Singleton.h"

namespace wimbly {

class Picture;
class Image;
struct HttpReply;

enum class CsAppStatus { PreparingAd = 0, ReadyToServe = 1, LimitReached = 2, Installed = 3 };
std::string_view CsAppStatusName(CsAppStatus status);

// One promoted app as the server's configuration describes it.
struct CsAppConfig {
    std::string sku, appTitle, shortAppTitle, itunesAppId, androidPackage, deepLinkScheme,
        deepLinkSchemeIOS9Index;
    int rotationLimit = 0;
    std::string fullAdPortraitUrl, fullAdPortraitHash, fullAdLandscapeUrl, fullAdLandscapeHash;

    template <class V>
    void Visit(V& v) {
        v("sku", sku);
        v("appTitle", appTitle);
        v("shortAppTitle", shortAppTitle);
        v("itunesAppId", itunesAppId);
        v("androidPackage", androidPackage);
        v("deepLinkScheme", deepLinkScheme);
        v("deepLinkSchemeIOS9Index", deepLinkSchemeIOS9Index);
        v("rotationLimit", rotationLimit);
        v("fullAdPortraitUrl", fullAdPortraitUrl);
        v("fullAdPortraitHash", fullAdPortraitHash);
        v("fullAdLandscapeUrl", fullAdLandscapeUrl);
        v("fullAdLandscapeHash", fullAdLandscapeHash);
    }
};

// The server's cross-sell document: the promotable apps and who promotes whom, by priority key
// ("ourKey:skuA,skuB") or for everyone ("*:skuA").
struct ZuCrossSellConfig {
    static constexpr std::string_view kModelName = "ZuCrossSellConfig";
    std::string configSource = "local";
    int configVersion = 1;
    std::vector<CsAppConfig> appConfigs;
    std::vector<std::string> crossPriorities;

    template <class V>
    void Visit(V& v) {
        v("configSource", configSource);
        v("configVersion", configVersion);
        v("appConfigs", appConfigs, "csAppConfig");
        v("crossPriorities", crossPriorities, "string");
    }
};

// What this device remembers of one promoted app.
struct CsAppData {
    std::string sku;
    int impressionCount = 0;
    int currentRotationLimit = 0;
    int clickCount = 0;
    CsAppStatus status = CsAppStatus::PreparingAd;
    std::string fullAdHash;
    std::string fullAdFilename;

    template <class V>
    void Visit(V& v);
};

struct ZuCrossSellDb {
    static constexpr std::string_view kModelName = "ZuCrossSellDb";
    static constexpr int AppCrossSellDsVersion = 3;

    std::vector<CsAppData> appData;
    std::string clickedYesStrings;
    int dbCrossSellDsVersion = 0;
    bool isDisableFullAd = false;

    template <class V>
    void Visit(V& v) {
        v("appData", appData, "CsAppData");
        v("clickedYesStrings", clickedYesStrings);
        v("dbCrossSellDsVersion", dbCrossSellDsVersion);
        v("isDisableFullAd", isDisableFullAd);
    }
};

class ZuCrossSellPrefabScript;

// The full-page ad for the maker's other apps. The configuration comes from the server and is
// kept in "CrossSell/ZuCrossSellConfig.xml"; each promoted app's picture is fetched once per
// version tag into the same folder; the counters live in the datastore's ZuCrossSellDb. The home
// screen asks for an ad each time it opens; the first ready app in priority order is shown,
// impressions rotate among the apps, and an app found installed is never promoted again.
//
// Picture file names come from the server and are checked before any write, read or delete: no
// empty name, ".", "..", the configuration's own name, slash, backslash or control character.
// Pictures are fetched over http or https only, without the API key, and a reply that is no
// picture counts as a failed download. Records are found by sku each time, so that a data reset
// or a refresh while the ad is open or a download runs leaves nothing dangling.
class ZuCrossSell : public Singleton<ZuCrossSell> {
public:
    static constexpr std::string_view kTypeName = "ZuCrossSell";
    static constexpr std::string_view EnvironmentStaging = "staging";
    static constexpr std::string_view EnvironmentLive = "live";
    static constexpr std::string_view CrossSellConfigKey = "cross_sell";
    static constexpr std::string_view DefaultPriorityKeyword = "*";
    static constexpr std::string_view ZuCrossSellShowTimingIdentifier = "ZuCrossSellShowTimingId";
    static constexpr std::string_view ConfigFileName = "ZuCrossSellConfig.xml";
    static constexpr std::string_view PrefabName = "ZuCrossSellAdPrefab";
    static constexpr float kRequestTimeoutSeconds = 20;
    static constexpr float kPictureTimeoutSeconds = 30;

    static inline std::filesystem::path CrossSellFolderPath;
    static inline std::filesystem::path ConfigFilePath;

    // A promotable app: its record (found by this sku) and its configuration.
    struct CsApp {
        std::string sku;  // of the record
        CsAppConfig appConfig;
    };

    bool LogEnabled = false;

    void Init(const std::string& sku, const std::string& priorityKey,
              const std::string& serverApiPath, const std::string& environment,
              int downloadConfigOnlyAfterXHours);
    bool IsEnabled() const;
    bool InitCompleted() const { return initCompleted; }
    void _OnApplicationPause(bool pauseStatus);
    void ZuCrossSell_OnRemoteConfigRefreshed(bool isNewVersion);

    bool ShowFullAdIfConditionsAndTimingOk();
    bool ShowFullAdIfConditionsOk();
    void DisableFullAd();
    // Closes the full-page ad as its close button does; nothing when none is open.
    void CloseFullAd();
    bool IsAdOpen() const;
    void TickButtonClicked();
    void CrossButtonClicked();

    std::optional<std::vector<std::string>> DetermineSkuPriorityFromConfig();
    const CsAppConfig* GetAppConfigFromConfig(std::string_view sku) const;
    CsAppData* GetAppDataFromDb(std::string_view sku);
    CsAppData* DataOf(const CsApp& app) { return GetAppDataFromDb(app.sku); }
    void PerformAdRotationCheck();
    std::optional<CsApp> LoadCachedImageFromDisk();
    void CheckDeviceInstalledApps();
    bool IsAppInstalled(const std::string& iOSDeepLink, const std::string& androidPackage);
    bool IsAppInstalledIndex(const std::string& iOSDeepLinkDetect,
                             const std::string& androidPackage);
    void SaveIsClickedYes(const std::string& sku);
    bool IsClickedYes(const std::string& sku) const;
    std::string GetAppStatusSummary();

    void LoadDb();
    void LoadConfig();
    void MergeDbAndConfig();
    bool IsConfigTooOld() const;
    std::optional<ZuCrossSellConfig> DeserializeXmlToConfig(const std::string& xml);

    Routine OnAppResumeCoroutine();
    Routine DownloadConfig_MergeConfigAndDb_CheckInstall_DownloadImages();
    Routine CheckInstall_DownloadImages();
    Routine DownloadAndLoadConfig();
    Routine DownloadAdImagesIfNeeded();

    // A picture's file name from its address, or empty when the address gives no safe one.
    static std::string PictureFileName(std::string_view url);
    // Whether a name may be used as a file of the cross-sell folder.
    static bool IsSafeFileName(std::string_view name);
    static bool IsFetchableUrl(std::string_view url);

    void _RegisterBackdoor();
    void _Init();
    void _DownloadStagingConfig();
    void _DownloadLiveConfig();
    void _ClearData();
    void _PrintMyCsConfig();
    void _PrintPriority();
    void _PrintPriorityConfig();
    void _PrintCrossSellConfig();
    void _TestThisAppCrossSellDetection();
    void _TestThisAppCrossSellDetectionIndex();
    void _OpenThisAppDeepLink();
    void _ShowFullAd();
    bool _ShowFullAdIfConditionsAndTimingOk() { return ShowFullAdIfConditionsAndTimingOk(); }
    void Reset();

    const std::optional<ZuCrossSellConfig>& Config() const { return config; }
    ZuCrossSellDb* Db() { return db; }
    const std::optional<std::vector<CsApp>>& CrossableCsApps() const { return crossableCsApps; }
    const std::optional<CsApp>& SelectedCsApp() const { return selectedCsApp; }
    const std::string& Environment() const { return environment; }
    bool IsRefreshing() const { return AppResumeCoroutineLock; }
    bool IsDownloadingPictures() const { return m_downloadingPictures; }
    const std::shared_ptr<const Picture>& CachedSprite() const { return cachedSprite; }
    ZuCrossSellPrefabScript* prefabController() const;

    Event<> onAdPopupDelegate, onCrossButtonClickedDelegate, onTickButtonClickedDelegate;
    Event<const std::vector<CsApp>&> onAppInstalledDelegate;

    void OnDestroy() override;

private:
    Routine DownloadConfigCoroutine();
    void TakeConfigReply(const HttpReply& reply);
    void TakePicture(const std::string& sku, const std::string& url, const std::string& hash,
                     const std::string& fileName, const HttpReply& reply, int& downloaded);
    void InstallTest(const std::string& scheme);
    void DropView();
    void StopRefresh();

    std::string ourSku, priorityKey;
    std::optional<ZuCrossSellConfig> config;
    ZuCrossSellDb* db = nullptr;
    std::optional<std::vector<CsApp>> crossableCsApps;
    std::optional<CsApp> selectedCsApp;
    bool initCompleted = false;
    std::shared_ptr<const Picture> cachedSprite;
    std::string cachedSpriteHash;
    std::string serverApiPath;
    std::string environment = std::string(EnvironmentLive);
    int downloadConfigOnlyAfterXHours = 4;
    Ref<Object> view;
    Ref<ZuCrossSellPrefabScript> m_prefab;
    std::vector<CsApp> newInstallCsApps;
    bool AppResumeCoroutineLock = false;
    bool m_downloadingPictures = false;
    int m_remoteSubscription = 0;
    bool m_subscribed = false;
    // Raised by every start and reset, so that a routine waiting on the network can tell that
    // the records it set out with are gone.
    int m_generation = 0;
};

// The full-page ad's view, made from the template "Prefabs/Framework/ZuCrossSellAdPrefab".
class ZuCrossSellPrefabScript : public Component {
public:
    static constexpr float adImagefinalScale = 0.8f;

    void Bind(Binder& b) override;
    void Awake() override;
    void Start() override;

    void SetAdImageSprite(std::shared_ptr<const Picture> sprite);
    Routine AnimateOpenAdImage();
    void OpenButtonClicked();
    // A second close, or a close of an ad that is not open, changes nothing.
    void CloseButtonClicked();
    Routine WaitAndCloseCanvas(float seconds);
    Routine AnimateCloseAdImage();
    void ShowAd();

    bool IsOpen() const { return m_open; }
    bool isOpenClicked = false;
    Ref<Object> view, darkenPanel, adImage;

private:
    bool m_open = false;
};

template <class V>
void CsAppData::Visit(V& v) {
    v("sku", sku);
    v("impressionCount", impressionCount);
    v("currentRotationLimit", currentRotationLimit);
    v("clickCount", clickCount);
    // Stored by member name, so that the file reads the same whatever the numbering.
    std::string statusName(CsAppStatusName(status));
    v("status", statusName);
    for (CsAppStatus candidate : {CsAppStatus::PreparingAd, CsAppStatus::ReadyToServe,
                                  CsAppStatus::LimitReached, CsAppStatus::Installed}) {
        if (statusName == CsAppStatusName(candidate)) status = candidate;
    }
    v("fullAdHash", fullAdHash);
    v("fullAdFilename", fullAdFilename);
}

}  // namespace wimbly
