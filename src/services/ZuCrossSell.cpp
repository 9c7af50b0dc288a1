/*
 * Runs full-screen picture ads for other apps. An XML config, read from disk or posted for from a
 * server, is merged with the per-app records in the datastore into crossableCsApps, a list in
 * priority order. A refresh, started by Init, a resume or a new remote config, then looks for
 * installed apps and downloads the pictures. A show call takes the first ready app of that list,
 * counts an impression and hands the picture to ZuCrossSellPrefabScript, which reports a tap or a
 * close back to the service. Init has to succeed first, and m_generation tells suspended routines
 * that the state they started with is gone.
 */
#include "services/ZuCrossSell.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/App.h"
#include "engine/Binder.h"
#include "engine/BusyFlag.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/data/Preferences.h"
#include "engine/data/Xml.h"
#include "engine/ui/Graphic.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngine.h"
#include "framework/ZuKey.h"
#include "framework/ZuKeyUtil.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "framework/ZuTechUtil.h"
#include "platform/Network.h"
#include "platform/net/HttpForms.h"
#include "services/ServiceNet.h"
#include "services/ZuBackdoor.h"
#include "services/ZuGoogleAnalytics.h"

namespace wimbly {

namespace {

// The cross-sell's events go straight to the analytics client, valued at the app time.
constexpr const char* kAnalyticsCategory = "ZuCrossSell";
constexpr const char* kShownAction = "FullAd";

// The result may be null, so callers test it and send nothing when there is no client.
IZuGoogleAnalytics* AnalyticsClient() {
    return Singleton<ZuGoogleAnalytics>::Instance();
}

void ReportShown(const std::string& sku) {
    if (auto* client = AnalyticsClient())
        client->BasicEvent(kAnalyticsCategory, kShownAction, sku,
                           float(ZuStats::AppTimeInSeconds()));
}

// A tap ("Yes") or a close ("No"), then the shown event of the same app again (when one is
// selected: a close from the developer panel may find none).
void ReportAnswer(const char* label, const std::string& sku) {
    if (auto* client = AnalyticsClient())
        client->BasicEventSplitNTimes(kAnalyticsCategory, "Popup", label,
                                      float(ZuStats::AppTimeInSeconds()));
    if (!sku.empty()) ReportShown(sku);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed: where char is signed, a UTF-8 byte above 0x7F would be
    // negative, and std::tolower is undefined for such values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An absent sku matches nothing, not even another absent one.
bool SameSku(std::string_view a, std::string_view b) {
    return !a.empty() && !b.empty() && Lower(a) == Lower(b);
}

// Strips spaces, tabs and line ends from both ends. Text made of these alone has to return early,
// since substr with npos as its start would throw.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Empty parts are kept, so "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
// The result therefore has at least one element, and the count of parts is one more than the count
// of separators, which the priority parser relies on.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        // For the last part npos is passed on as the length, which substr reads as "to the end";
        // subtracting start from it would only obscure that.
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Prefers the display of the running app and falls back to the world's own platform when no app is
// current.
Display& CurrentDisplay(World& world) {
    if (App* app = App::CurrentOrNull()) return app->GetPlatform().display;
    return world.GetPlatform().display;
}

// The picture formats the display decodes, judged by their first bytes. An error page, a JSON
// reply or a truncated body is not a picture and must not become one on disk.
bool LooksLikePicture(std::string_view bytes) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view kJpeg = "\xFF\xD8\xFF";
    // More than 32 bytes are required besides the signature, so a reply that holds little more
    // than a header is refused. Whether the rest decodes is found out later, in
    // LoadCachedImageFromDisk.
    return (bytes.size() > 32 && bytes.substr(0, kPng.size()) == kPng) ||
           (bytes.size() > 32 && bytes.substr(0, kJpeg.size()) == kJpeg);
}

// Counters are added up in 64 bits and brought back here, so a count at INT_MAX stays there on the
// next increment instead of overflowing, which is undefined for int.
int ClampedInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Keeps an exception from leaving the step it wraps, so a listener that throws cannot end the
// coroutine or button handler around it. The rest of the action is skipped, and whatever it
// changed before the throw stays changed. With logging off nothing is reported.
template <class Action>
void Caught(bool logEnabled, Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        if (logEnabled) log::Error("[ZuCrossSell] Exception caught: {}", error.what());
    } catch (...) {
        if (logEnabled) log::Error("[ZuCrossSell] Exception caught: unknown error");
    }
}

// The promotable apps' configurations, for printing as one document.
struct ListedApps {
    static constexpr std::string_view kModelName = "ArrayOfCsAppConfig";
    std::vector<CsAppConfig> apps;
    template <class V>
    void Visit(V& v) {
        v("apps", apps, "csAppConfig");
    }
};

ZuBackdoor* Backdoor() {
    return Singleton<ZuBackdoor>::Instance();
}

}  // namespace

// The switch has no default, so a compiler can warn when a status is added without a name. The
// return after it covers a value outside the enumeration.
std::string_view CsAppStatusName(CsAppStatus status) {
    switch (status) {
        case CsAppStatus::PreparingAd: return "PreparingAd";
        case CsAppStatus::ReadyToServe: return "ReadyToServe";
        case CsAppStatus::LimitReached: return "LimitReached";
        case CsAppStatus::Installed: return "Installed";
    }
    return "PreparingAd";
}

// ---- file names and addresses from the server ----

bool ZuCrossSell::IsSafeFileName(std::string_view name) {
    // The name is joined to CrossSellFolderPath, so it has to be one plain path component: empty,
    // "." and ".." would all name a folder instead of a file.
    if (name.empty() || name == "." || name == "..") return false;
    // Compared without case: on some file systems the two would be one file.
    if (Lower(name) == Lower(ConfigFileName)) return false;
    // Both kinds of slash are refused on every platform, along with control characters. "one.png"
    // passes, while "a/one.png" and "a\one.png" do not. The lambda takes unsigned char so that
    // UTF-8 bytes above 0x7F are not mistaken for values below 0x20.
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c < 0x20 || c == 0x7F;
    });
}

// Takes what follows the last slash once query and fragment are cut: "ads/one.png?v=3" gives
// "one.png", and "ads/" gives an empty name. The smaller of the two find results is the marker
// that comes first; when neither is there, both are npos and the whole text is kept. An empty
// result means that the address cannot be used.
std::string ZuCrossSell::PictureFileName(std::string_view url) {
    // The query and fragment are the server's business, not part of the name.
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const size_t slash = url.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    return IsSafeFileName(name) ? std::string(name) : std::string();
}

bool ZuCrossSell::IsFetchableUrl(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// ---- start ----

bool ZuCrossSell::IsEnabled() const {
    return ZuKey::EnableAllTech && ZuKey::EnableZuCrossSell;
}

// Can be run again at any time; _Init and _ClearData do so. The two paths are set even when the
// cross-sell is off. All state of the previous run is dropped before the first step that can
// throw, so a failed start leaves no old list, picture or selection behind.
void ZuCrossSell::Init(const std::string& sku, const std::string& priorityKey_,
                       const std::string& serverApiPath_, const std::string& environment_,
                       int downloadConfigOnlyAfterXHours_) {
    CrossSellFolderPath = GetWorld().GetPlatform().device.DataFolder() / "CrossSell";
    ConfigFilePath = CrossSellFolderPath / std::string(ConfigFileName);
    if (!IsEnabled()) return;

    cachedSprite.reset();
    cachedSpriteHash.clear();
    // _Init passes the members themselves, so each parameter may refer to the field it is copied
    // into. Straight copies work with that; clearing a field before its copy would lose the value.
    ourSku = sku;
    priorityKey = priorityKey_;
    // Trailing slashes go because the config request appends "/config": a path ending in "api//"
    // becomes "api", then "api/config".
    serverApiPath = serverApiPath_;
    while (!serverApiPath.empty() && serverApiPath.back() == '/') serverApiPath.pop_back();
    // A staging choice made on the panel holds for the rest of the run.
    if (environment != EnvironmentStaging) environment = environment_;
    downloadConfigOnlyAfterXHours = downloadConfigOnlyAfterXHours_;
    initCompleted = false;
    config.reset();
    db = nullptr;
    crossableCsApps.reset();
    selectedCsApp.reset();
    // Ends a refresh of the previous run before new state is built, so that it cannot resume later
    // and write old results into the new list.
    StopRefresh();

    try {
        DropView();
        ZuEngine* engine = Singleton<ZuEngine>::Instance();
        Object* made = engine ? engine->InstantiateEnginePrefab(std::string(PrefabName)) : nullptr;
        if (!made) throw std::runtime_error("the ad view could not be made");
        made->SetActive(true);
        auto* script = made->GetInChildren<ZuCrossSellPrefabScript>(true);
        if (!script) throw std::runtime_error("the ad view has no ZuCrossSellPrefabScript");
        // Both handles are assigned only after the object and its script were found. A throw
        // before this leaves them empty, as DropView left them, and the show code tests m_prefab.
        view = made;
        m_prefab = script;

        std::error_code ignored;
        // The exclusion from backup is requested only when the folder is made here. Errors are
        // ignored because a start without the folder is still useful: reading the config then
        // simply finds no file.
        if (!std::filesystem::exists(CrossSellFolderPath, ignored)) {
            std::filesystem::create_directories(CrossSellFolderPath, ignored);
            if (auto* native = Singleton<ZuNativeHelper>::Instance())
                native->ExcludeFilePathFromICloudBackup(CrossSellFolderPath.string());
        }
        // The order matters: the merge needs both the records and the config. With no config on
        // disk yet it returns without a list, and the start still counts as complete, so that the
        // refresh below can fetch the config.
        LoadDb();
        LoadConfig();
        MergeDbAndConfig();
        // Has to be set before the refresh is started, because OnAppResumeCoroutine gives up at
        // once while it is false.
        initCompleted = true;
        if (LogEnabled)
            log::Info("[ZuCrossSell] Init Successful!.\nisPortrait = {}",
                      TrueFalse(ZuKey::isPortrait));
        StartRoutine(&ZuCrossSell::OnAppResumeCoroutine);
        if (ZuKey::IsDevMode) _TestThisAppCrossSellDetection();
        if (ZuRemote* remote = Singleton<ZuRemote>::Instance()) {
            // On a repeated start the earlier subscription is removed first; otherwise one remote
            // refresh would run the handler once for each start.
            if (m_subscribed)
                remote->onRemoteConfigRefreshedDelegate.Unsubscribe(m_remoteSubscription);
            m_remoteSubscription = remote->onRemoteConfigRefreshedDelegate.Subscribe(
                [this](bool isNewVersion) { ZuCrossSell_OnRemoteConfigRefreshed(isNewVersion); });
            m_subscribed = true;
        }
    } catch (const std::exception& error) {
        // The flag may already be true when one of the later steps throws. Clearing it makes the
        // show calls and the refresh refuse until another start succeeds.
        initCompleted = false;
        if (LogEnabled) log::Error("[ZuCrossSell] Exception caught: {}", error.what());
    }
}

void ZuCrossSell::_Init() {
    Init(ourSku, priorityKey, serverApiPath, environment, downloadConfigOnlyAfterXHours);
}

// The closing event is raised while the old view still exists, and the object is destroyed after
// it. The handles are emptied in either case, also when the object was already gone.
void ZuCrossSell::DropView() {
    if (Object* old = view.Get()) {
        // Whoever thought the ad open hears that it closed.
        if (m_prefab && m_prefab->IsOpen()) onCrossButtonClickedDelegate.Raise();
        GetWorld().Destroy(*old);
    }
    view = {};
    m_prefab = {};
}

ZuCrossSellPrefabScript* ZuCrossSell::prefabController() const {
    return m_prefab.Get();
}

// The subscribed handler captures this, so it has to be removed before the object goes away, or
// the next remote refresh would call into a destroyed service.
void ZuCrossSell::OnDestroy() {
    if (m_subscribed) {
        if (ZuRemote* remote = Singleton<ZuRemote>::Instance())
            remote->onRemoteConfigRefreshedDelegate.Unsubscribe(m_remoteSubscription);
        m_subscribed = false;
    }
    Singleton<ZuCrossSell>::OnDestroy();
}

// Throws when there is no datastore, which Init turns into a failed start.
void ZuCrossSell::LoadDb() {
    ZuDatastore* store = Singleton<ZuDatastore>::Instance();
    if (!store) throw std::runtime_error("no datastore");
    // This points into the datastore's own model and is no copy: changes made through db are what
    // SaveModelToDisk writes later.
    db = &store->GetModel<ZuCrossSellDb>();
    // Lifts an older record one version at a time and saves after each step, so an interrupted
    // upgrade goes on where it stopped. A record at version 2 takes its list of tapped apps from
    // the preferences on its way to 3; one already at the current version skips the loop.
    while (db->dbCrossSellDsVersion < ZuCrossSellDb::AppCrossSellDsVersion) {
        if (db->dbCrossSellDsVersion == 2) {
            App* app = App::CurrentOrNull();
            db->clickedYesStrings =
                app ? app->Preferences().GetString("ZuCrossSell_isClickedYes", "") : "";
        }
        ++db->dbCrossSellDsVersion;
        store->SaveModelToDisk<ZuCrossSellDb>();
    }
}

// A missing, unreadable or malformed file leaves config empty, as Init had reset it before. None
// of these is an error for the start; the next refresh can still download a config.
void ZuCrossSell::LoadConfig() {
    std::error_code ignored;
    if (!std::filesystem::exists(ConfigFilePath, ignored)) {
        if (LogEnabled)
            log::Info(
                "[ZuCrossSell] LoadConfig :: Config file not downloaded yet. Waiting for "
                "downloading to complete before re-loading.");
        return;
    }
    const auto text = ReadFile(ConfigFilePath);
    if (!text) {
        log::Error(
            "[ZuCrossSell] LoadConfig() :: Unable to serialize model [ {} ], error=cannot be read",
            ConfigFilePath.string());
        return;
    }
    config = DeserializeXmlToConfig(*text);
    if (config && LogEnabled)
        log::Info("[ZuCrossSell] Config, Version: [ {}-v{} ] read from disk successfully!\n\n",
                  config->configSource, config->configVersion);
}

// Reads the text twice: once into the structure, then once more to look at the raw text of the
// numbers. Empty text is refused without asking the reader. The refusal is logged with the whole
// document even when LogEnabled is off, and callers see it as nullopt.
std::optional<ZuCrossSellConfig> ZuCrossSell::DeserializeXmlToConfig(const std::string& xml) {
    ZuCrossSellConfig parsed;
    std::string error;
    bool ok = !xml.empty() && data::FromXml(xml, "ZuCrossSellConfig", parsed, &error);
    if (xml.empty()) error = "empty text";
    if (ok) {
        // The reader keeps a default for a malformed number; a document whose counts are not
        // numbers is not one the server meant, so it is refused whole.
        data::ParseXml(
            xml, "ZuCrossSellConfig",
            [&](data::XmlElement root) {
                // An absent element passes, so a config may leave out a count and keep the
                // default. A present one has to parse: "5" is accepted, "five" refuses the
                // document.
                auto isInteger = [](data::XmlElement element) {
                    return !element || data::ParseInteger(element.Text()).has_value();
                };
                if (!isInteger(root.Child("configVersion"))) {
                    ok = false;
                    error = "configVersion is not an integer";
                }
                if (auto apps = root.Child("appConfigs")) {
                    for (auto app : apps.Children("csAppConfig")) {
                        if (!isInteger(app.Child("rotationLimit"))) {
                            ok = false;
                            error = "rotationLimit is not an integer";
                        }
                    }
                }
            },
            nullptr);
    }
    if (!ok) {
        log::Error(
            "[ZuCrossSell] :: DeserializeXmlToObject() - exception: {}\n\nFailed to serialize this "
            "xml:\n{}",
            error, xml);
        return std::nullopt;
    }
    return parsed;
}

// The file's modification time stands for the moment of the last successful download, because
// TakeConfigReply writes the file only then. With an interval of 6 hours the config is due 21600
// seconds after the write. A missing file is always due, so a failed first download is tried again
// at the next refresh.
bool ZuCrossSell::IsConfigTooOld() const {
    const auto written = ModificationTime(ConfigFilePath);
    if (!written) return true;
    // In doubles: an absurd interval cannot wrap around.
    const double due = *written + double(downloadConfigOnlyAfterXHours) * 3600.0;
    return GetWorld().GetPlatform().device.UtcSeconds() >= due;
}

// ---- merge, priority, rotation ----

std::optional<std::vector<std::string>> ZuCrossSell::DetermineSkuPriorityFromConfig() {
    // Each entry reads "key: sku, sku". The entry for priorityKey wins over the one under the
    // default keyword: with "game: c, a" and a default of "a, b", the key "game" gets c, a. Of
    // several entries with the same key the last one counts. Absent is returned when there is no
    // config or neither entry exists.
    if (!config) return std::nullopt;
    std::optional<std::string> specific, fallback;
    for (const std::string& entry : config->crossPriorities) {
        std::string compact = entry;
        // Only spaces are removed throughout the entry; the tabs and line breaks that indented XML
        // leaves around the parts are taken off by Trim below.
        std::erase(compact, ' ');
        const auto parts = Split(compact, ':');
        // Exactly one colon is expected. An entry without one, or with two as in "a:b:c", is
        // skipped.
        if (parts.size() != 2) continue;
        const std::string key = Trim(parts[0]);
        const std::string value = Trim(parts[1]);
        if (key == DefaultPriorityKeyword)
            fallback = value;
        else if (!key.empty() && Lower(key) == Lower(priorityKey))
            specific = value;
    }
    // An entry that exists but is empty still beats the default: "game:" gives a list of one empty
    // sku, which matches no app in the merge, so that key shows no ads.
    const std::optional<std::string>& chosen = specific ? specific : fallback;
    if (!chosen) {
        if (LogEnabled)
            log::Error(
                "[ZuCrossSell] :: GetPriorityList() :: ERROR - Config file doesn't contain any "
                "priority list including wildcard *. Kindly check config file.");
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const std::string& part : Split(*chosen, ',')) list.push_back(Trim(part));
    return list;
}

// The pointer leads into config and is valid until config is replaced or reset. The first entry
// with the sku wins, whatever its letter case.
const CsAppConfig* ZuCrossSell::GetAppConfigFromConfig(std::string_view sku) const {
    if (!config) return nullptr;
    for (const CsAppConfig& app : config->appConfigs)
        if (SameSku(app.sku, sku)) return &app;
    return nullptr;
}

// The pointer leads into db->appData, so adding a record may invalidate it. Look the record up
// again after a push_back or a co_await instead of keeping it.
CsAppData* ZuCrossSell::GetAppDataFromDb(std::string_view sku) {
    if (!db) return nullptr;
    for (CsAppData& app : db->appData)
        if (SameSku(app.sku, sku)) return &app;
    return nullptr;
}

// Joins the priority list, the config and the stored records. A sku without a config is left out,
// and one without a record gets a new one. An absent list means that there is no usable priority,
// an empty one that no app in it qualified.
void ZuCrossSell::MergeDbAndConfig() {
    if (!config || !db) return;
    crossableCsApps.reset();
    const auto priority = DetermineSkuPriorityFromConfig();
    if (!priority) return;
    std::vector<CsApp> apps;
    for (const std::string& sku : *priority) {
        if (sku == ourSku) continue;
        const CsAppConfig* appConfig = GetAppConfigFromConfig(sku);
        if (!appConfig) {
            if (LogEnabled)
                log::Warning(
                    "[ZuCrossSell] There's a sku [ {} ] in our priority list but without an "
                    "AppConfig defined in xml, let's skip this sku.",
                    sku);
            continue;
        }
        // The stored limit only moves up here, because past rotations may have raised it: with 15
        // stored and 5 in the config it stays 15, with 20 in the config it becomes 20. The entry
        // takes the record's spelling of the sku, which may differ in case from the config's.
        if (CsAppData* data = GetAppDataFromDb(sku)) {
            data->currentRotationLimit =
                std::max(data->currentRotationLimit, appConfig->rotationLimit);
            apps.push_back({data->sku, *appConfig});
        } else {
            CsAppData made;
            made.sku = sku;
            // A negative limit from the server counts as zero.
            made.currentRotationLimit = std::max(0, appConfig->rotationLimit);
            db->appData.push_back(made);
            apps.push_back({sku, *appConfig});
        }
    }
    // The list has to be in place before the rotation check, which reads it, and the save comes
    // after both so that new records and raised limits are stored together.
    crossableCsApps = std::move(apps);
    PerformAdRotationCheck();
    if (auto* store = Singleton<ZuDatastore>::Instance()) store->SaveModelToDisk<ZuCrossSellDb>();
    if (LogEnabled && !crossableCsApps->empty())
        log::Info("[ZuCrossSell] Config Loaded. \n[ {} ] crossable apps available!\n\n",
                  crossableCsApps->size());
}

// A round ends when no app that is not installed has impressions left; then each limit grows by
// the app's configured limit. Two apps at 5 of 5 and 3 of 3 go to 5 of 10 and 3 of 6. At 5 of 5
// and 2 of 3 one impression is left, so nothing changes and the first app waits.
void ZuCrossSell::PerformAdRotationCheck() {
    if (!crossableCsApps) return;
    int64_t remaining = 0;
    for (const CsApp& app : *crossableCsApps) {
        const CsAppData* data = DataOf(app);
        if (!data || data->status == CsAppStatus::Installed) continue;
        // The floor of zero stops an app beyond its limit from hiding what another has left: 7 of
        // 5 counts as 0, not as -2. The sum is kept in 64 bits so that large limits cannot
        // overflow it.
        remaining += std::max<int64_t>(
            0, int64_t(data->currentRotationLimit) - int64_t(data->impressionCount));
    }
    if (remaining > 0) return;
    for (const CsApp& app : *crossableCsApps) {
        CsAppData* data = DataOf(app);
        if (!data || data->status == CsAppStatus::Installed) continue;
        data->currentRotationLimit = ClampedInt(int64_t(data->currentRotationLimit) +
                                                std::max(0, app.appConfig.rotationLimit));
        // Only apps held back by their limit become ready. One that is still waiting for its
        // picture keeps its status.
        if (data->status == CsAppStatus::LimitReached) data->status = CsAppStatus::ReadyToServe;
    }
}

// ---- choosing and showing ----

std::optional<ZuCrossSell::CsApp> ZuCrossSell::LoadCachedImageFromDisk() {
    // Walks the list in priority order and returns the first ready app whose picture can be used.
    // An app further down gets its turn only when those before it are installed, at their limit or
    // without a usable picture.
    if (!crossableCsApps) return std::nullopt;
    for (const CsApp& app : *crossableCsApps) {
        CsAppData* data = DataOf(app);
        if (!data || data->status != CsAppStatus::ReadyToServe) continue;
        // The key joins sku and picture hash, so a new picture for the same app misses the cache
        // and is read from disk. One decoded picture is kept at a time.
        const std::string key = app.sku + data->fullAdHash;
        if (cachedSprite && cachedSpriteHash == key) {
            if (LogEnabled)
                log::Info(
                    "[ZuCrossSell] LoadAdImageFromDisk :: Image [ {} ] texture loaded previously. "
                    "Returning previous texture.",
                    data->fullAdFilename);
            return app;
        }
        std::error_code ignored;
        const bool safe = IsSafeFileName(data->fullAdFilename);
        const auto path = CrossSellFolderPath / (safe ? data->fullAdFilename : std::string());
        if (!safe || !std::filesystem::is_regular_file(path, ignored)) {
            if (LogEnabled)
                log::Warning(
                    "[ZuCrossSell] PrepareFullAd :: [ {} ] App Status = readyToServe but cannot "
                    "find file in [ {} ]. Resetting status to PreparingAd.",
                    app.sku, safe ? path.string() : std::string());
            // The hash is cleared along with the status because the downloader passes over an app
            // whose stored hash equals the config's. Left in place, it would keep the missing
            // picture from being fetched again.
            data->status = CsAppStatus::PreparingAd;
            data->fullAdHash.clear();
            data->fullAdFilename.clear();
            continue;
        }
        // A downloaded picture may be as large as a reply may be (16 MiB), beyond the limit
        // for stored records.
        const auto bytes = ReadFile(path, nullptr, size_t{16} << 20);
        auto picture = bytes ? CurrentDisplay(GetWorld()).DecodePicture(*bytes) : nullptr;
        if (!picture) {
            if (LogEnabled)
                log::Warning("[ZuCrossSell] Error during loading of texture [ {} ] : {}",
                             data->fullAdFilename,
                             bytes ? "not a picture" : "the file cannot be read");
            continue;
        }
        cachedSprite = std::move(picture);
        cachedSpriteHash = key;
        if (LogEnabled)
            log::Info(
                "[ZuCrossSell] ProcessCsAppForFullPageAd :: Image [ {} ] texture loaded "
                "successfully!",
                data->fullAdFilename);
        return app;
    }
    return std::nullopt;
}

// The time mark is set only after an ad was really shown, so an attempt that finds no ad does not
// use up the interval and the next call may try again.
bool ZuCrossSell::ShowFullAdIfConditionsAndTimingOk() {
    if (!IsEnabled()) return false;
    const std::string timing = ZuRemote::Config().ZuCrossSellShowTimingString;
    const std::string id(ZuCrossSellShowTimingIdentifier);
    if (!ZuTechUtil::CheckTimeInSecondsReached(timing, id, false)) return false;
    if (!ShowFullAdIfConditionsOk()) return false;
    ZuTechUtil::SetTimeInSecondsReached(id);
    return true;
}

// Returns true when an ad was put up. Each refusal before the selection leaves counts and
// selection untouched; without an ad to show, a refresh is started so that a later call may find
// one.
bool ZuCrossSell::ShowFullAdIfConditionsOk() {
    if (!IsEnabled()) return false;
    if (!initCompleted) {
        if (LogEnabled)
            log::Info(
                "[ZuCrossSell] :: FullAdShow() :: FAILED :: Please call InitializeCrossSell() with "
                "your SKU first.");
        return false;
    }
    if (!db || db->isDisableFullAd) {
        if (LogEnabled)
            log::Info("[ZuCrossSell] :: FullAdShow() :: FAILED :: Aleardy buy remove ad.");
        return false;
    }
    // An ad already up stays as it is; a second one over it would count an impression unseen.
    if (IsAdOpen()) return false;
    // Turns true just before the impression is counted. If a later step throws, such as a popup
    // listener, the caller still hears that an ad was presented, and the time mark is set
    // accordingly.
    bool presenting = false;
    try {
        selectedCsApp = LoadCachedImageFromDisk();
        std::string reasons;
        if (!config) reasons += "Cross Sell Config not loaded, probably not downloaded yet.";
        if (!crossableCsApps)
            reasons +=
                "No available ad to display. Priority list is empty for [ " + priorityKey + " ].";
        if (!selectedCsApp) reasons += "No available ad to display. Check Priority List in log.";
        if (selectedCsApp && reasons.empty()) {
            if (!cachedSprite || !m_prefab) {
                if (LogEnabled)
                    log::Error(
                        "[ZuCrossSell] :: FullAdShow() :: FAILED :: Error = this.cachedSprite is "
                        "null, probably a bug, check code.");
                return false;
            }
            presenting = true;
            if (CsAppData* data = DataOf(*selectedCsApp)) {
                // The impression that reaches the limit closes the app for this round: with a
                // limit of 5, a count going from 4 to 5 sets LimitReached.
                data->impressionCount = ClampedInt(int64_t(data->impressionCount) + 1);
                if (data->impressionCount >= data->currentRotationLimit)
                    data->status = CsAppStatus::LimitReached;
            }
            // Runs after the status change, so the last impression of a round opens the next one
            // at once. Otherwise the next call would find no ready app.
            PerformAdRotationCheck();
            m_prefab->SetAdImageSprite(cachedSprite);
            m_prefab->ShowAd();
            if (!onAdPopupDelegate.Empty()) {
                if (LogEnabled)
                    log::Info(
                        "<<<<< [CALLBACK ZuCrossSell] OnCrossSellAdPopup() :: This is the CallBack "
                        "when ad is open.");
                onAdPopupDelegate.Raise();
            }
            ReportShown(selectedCsApp->sku);
            if (LogEnabled)
                log::Info("[ZuCrossSell] :: FullAdShow() :: Ad Available. Displaying App [ {} ]",
                          selectedCsApp->appConfig.sku);
            return true;
        }
        if (ZuKey::IsDevMode && LogEnabled)
            log::Info(
                "[ZuCrossSell] :: FullAdShow() :: Failed to display ads, reasons:\n{}\n[ Priority "
                "List ]=\n{}",
                reasons, GetAppStatusSummary());
        // The routine returns by itself when a refresh is already running, so repeated failed
        // calls do not pile up downloads.
        StartRoutine(&ZuCrossSell::OnAppResumeCoroutine);
        return false;
    } catch (const std::exception& error) {
        if (LogEnabled) log::Error("[ZuCrossSell] Exception caught: {}", error.what());
        return presenting;
    }
}

bool ZuCrossSell::IsAdOpen() const {
    return m_prefab && m_prefab->IsOpen();
}

// Goes through the view's own close handler, so listeners and analytics hear the same as after a
// tap on the cross, and an ad that is already closing is not reported twice.
void ZuCrossSell::CloseFullAd() {
    if (IsAdOpen()) m_prefab->CloseButtonClicked();
}

void ZuCrossSell::TickButtonClicked() {
    if (!IsEnabled() || !selectedCsApp) return;
    // A copy, because a listener below may close the ad or start the service afresh, and both
    // reset selectedCsApp while the remaining steps still need the app.
    const CsApp app = *selectedCsApp;
    if (CsAppData* data = DataOf(app)) data->clickCount = ClampedInt(int64_t(data->clickCount) + 1);
    Caught(LogEnabled, [&] {
        const std::string& package = app.appConfig.androidPackage;
        // The package name comes from the server's config, so its form is checked before it goes
        // into a store address. When it fails, the store stays closed, but listeners are still
        // told and the tap is still recorded.
        if (ZuNativeHelper::IsPackageName(package)) {
            if (auto* native = Singleton<ZuNativeHelper>::Instance())
                native->OpenDeviceAppStore(app.appConfig.itunesAppId, PercentEncode(package));
        } else if (LogEnabled) {
            log::Warning(
                "[ZuCrossSell] :: the promoted app's androidPackage is not a package name");
        }
        if (!onTickButtonClickedDelegate.Empty()) {
            if (LogEnabled)
                log::Info(
                    "<<<<< [CALLBACK ZuCrossSell] OnCrossSellTickButtonClicked() :: This is the "
                    "CallBack when ad is clicked.\n");
            onTickButtonClickedDelegate.Raise();
        }
        ReportAnswer("Yes", app.sku);
        // The stored tap lets CheckDeviceInstalledApps credit a later install to this ad.
        SaveIsClickedYes(app.sku);
    });
}

// Works without a selected app too; the answer is then reported without a shown event. The
// selection is dropped last because the report needs its sku.
void ZuCrossSell::CrossButtonClicked() {
    if (!IsEnabled()) return;
    Caught(LogEnabled, [&] {
        if (!onCrossButtonClickedDelegate.Empty()) {
            if (LogEnabled)
                log::Info(
                    "<<<<< [CALLBACK ZuCrossSell] OnCrossSellCrossButtonClicked() :: This is the "
                    "CallBack when user clicked the cross button.");
            onCrossButtonClickedDelegate.Raise();
        }
        ReportAnswer("No", selectedCsApp ? selectedCsApp->sku : std::string());
        selectedCsApp.reset();
    });
}

void ZuCrossSell::DisableFullAd() {
    if (!IsEnabled()) return;
    // May be called before Init. The flag then goes straight into the datastore's model, the same
    // one LoadDb attaches later, so the show calls find it set.
    if (!db) {
        ZuDatastore* store = Singleton<ZuDatastore>::Instance();
        if (!store) return;
        store->GetModel<ZuCrossSellDb>().isDisableFullAd = true;
        store->SaveModelToDisk<ZuCrossSellDb>();
        return;
    }
    db->isDisableFullAd = true;
    if (auto* store = Singleton<ZuDatastore>::Instance()) store->SaveModelToDisk<ZuCrossSellDb>();
}

// The taps are kept as one comma-separated text: "a", then "b", gives "a,b". The test through
// IsClickedYes keeps a sku from being added twice and saves a disk write on repeated taps.
void ZuCrossSell::SaveIsClickedYes(const std::string& sku) {
    if (!db || sku.empty() || IsClickedYes(sku)) return;
    db->clickedYesStrings = db->clickedYesStrings.empty() ? sku : db->clickedYesStrings + "," + sku;
    if (auto* store = Singleton<ZuDatastore>::Instance()) store->SaveModelToDisk<ZuCrossSellDb>();
}

bool ZuCrossSell::IsClickedYes(const std::string& sku) const {
    if (!db || sku.empty()) return false;
    // Whole entries are compared, not substrings, so "app1" is not found in a list that holds only
    // "app10".
    const auto parts = Split(db->clickedYesStrings, ',');
    return std::find(parts.begin(), parts.end(), sku) != parts.end();
}

// ---- install check ----

bool ZuCrossSell::IsAppInstalled(const std::string& iOSDeepLink,
                                 const std::string& androidPackage) {
    // Without a well-formed package name the answer is false and the device is not asked. A
    // missing native helper gives false as well.
    if (!ZuNativeHelper::IsPackageName(androidPackage)) return false;
    auto* native = Singleton<ZuNativeHelper>::Instance();
    return native && native->DetectApp(iOSDeepLink, androidPackage);
}

bool ZuCrossSell::IsAppInstalledIndex(const std::string& iOSDeepLinkDetect,
                                      const std::string& androidPackage) {
    return IsAppInstalled(iOSDeepLinkDetect, androidPackage);
}

// Marks apps found on the device as Installed, an end state: choosing, rotation and downloads all
// pass over it. newInstallCsApps holds just the finds of this run, as apps already marked are not
// examined again.
void ZuCrossSell::CheckDeviceInstalledApps() {
    newInstallCsApps.clear();
    if (!crossableCsApps) return;
    Caught(LogEnabled, [&] {
        for (const CsApp& app : *crossableCsApps) {
            CsAppData* data = DataOf(app);
            if (!data || data->status == CsAppStatus::Installed) continue;
            const CsAppConfig& c = app.appConfig;
            // Two deep-link schemes are tried with the same package, and either one is enough to
            // count the app as installed.
            if (!IsAppInstalled(c.deepLinkScheme, c.androidPackage) &&
                !IsAppInstalledIndex(c.deepLinkSchemeIOS9Index, c.androidPackage))
                continue;
            data->status = CsAppStatus::Installed;
            // The picture is no longer needed. The name check also covers an app that had none
            // yet: an empty name joined to the folder would make remove act on the folder itself.
            if (IsSafeFileName(data->fullAdFilename)) {
                std::error_code ignored;
                std::filesystem::remove(CrossSellFolderPath / data->fullAdFilename, ignored);
            }
            data->fullAdFilename.clear();
            data->fullAdHash.clear();
            newInstallCsApps.push_back(app);
        }
        // Has to run after the marks and before the early return. With one app at 5 of 5 and
        // another at 2 of 5, finding the second installed takes the impressions left from 3 to 0,
        // and the first gets a new round.
        PerformAdRotationCheck();
        if (newInstallCsApps.empty()) return;
        if (!onAppInstalledDelegate.Empty()) {
            if (LogEnabled)
                log::Info(
                    "<<<<< [CALLBACK ZuCrossSell] OnCrossSellAppInstalled() :: Number of Apps "
                    "Installed = {}",
                    newInstallCsApps.size());
            // Listeners get a copy, so a check started by one of them, which clears the member,
            // does not change the list being handed round.
            const auto found = newInstallCsApps;
            onAppInstalledDelegate.Raise(found);
        }
        for (const CsApp& app : newInstallCsApps) {
            if (LogEnabled)
                log::Info("CrossSell App installed: [ {} ({}) ]\n", app.appConfig.appTitle,
                          app.appConfig.sku);
            // An install that followed a tap on its ad, reported once per app.
            if (IsClickedYes(app.sku))
                if (auto* client = AnalyticsClient())
                    client->BasicEventOnlyOnce("ZuCrossSell.InstalledApp." + app.sku,
                                               kAnalyticsCategory, "InstalledApp", app.sku,
                                               float(ZuStats::AppTimeInSeconds()));
        }
    });
}

// ---- refresh ----

void ZuCrossSell::_OnApplicationPause(bool pauseStatus) {
    // Called for both directions; only the return to the foreground starts a refresh.
    if (!pauseStatus && IsEnabled()) StartRoutine(&ZuCrossSell::OnAppResumeCoroutine);
}

void ZuCrossSell::ZuCrossSell_OnRemoteConfigRefreshed(bool isNewVersion) {
    if (ZuKey::EnableAllTech && isNewVersion) StartRoutine(&ZuCrossSell::OnAppResumeCoroutine);
}

// The single entry to a refresh. It ends at once when the start failed or another refresh holds
// the lock, which is why callers may start it freely.
Routine ZuCrossSell::OnAppResumeCoroutine() {
    if (!initCompleted || AppResumeCoroutineLock) {
        co_await NextFrame();
        co_return;
    }
    {
        // The flag is held for this block, across the awaits inside it, so a second start during a
        // slow download turns back at the check above.
        BusyFlag busy(*this, &ZuCrossSell::AppResumeCoroutineLock);
        // With the staging environment the config is fetched on each refresh whatever its age, so
        // a change on the server shows up at the next resume.
        if (IsConfigTooOld() || environment == EnvironmentStaging)
            co_await DownloadConfig_MergeConfigAndDb_CheckInstall_DownloadImages();
        else
            co_await CheckInstall_DownloadImages();
    }
    co_await NextFrame();
}

Routine ZuCrossSell::DownloadConfig_MergeConfigAndDb_CheckInstall_DownloadImages() {
    // Taken before the wait and compared after it. StopRefresh raises the number, so a different
    // value means that Init or Reset has replaced the state, and this run ends without touching
    // it.
    const int generation = m_generation;
    co_await DownloadAndLoadConfig();
    if (generation != m_generation) co_return;
    // Merge and install check are guarded separately, so a failure in the first does not cancel
    // the second. The merge comes first because the check walks the list it builds, and the
    // pictures come last so that none is fetched for an app just found installed.
    Caught(LogEnabled, [&] { MergeDbAndConfig(); });
    Caught(LogEnabled, [&] { CheckDeviceInstalledApps(); });
    co_await DownloadAdImagesIfNeeded();
}

Routine ZuCrossSell::CheckInstall_DownloadImages() {
    Caught(LogEnabled, [&] { CheckDeviceInstalledApps(); });
    co_await DownloadAdImagesIfNeeded();
}

// Any failure, from an empty server path to a bad reply, leaves the current config in use; the
// routine just ends and its caller merges what is there.
Routine ZuCrossSell::DownloadAndLoadConfig() {
    if (LogEnabled)
        log::Info("[ZuCrossSell] :: DownloadAndLoadConfig () :: Downloading Config ... [ START ]");
    if (serverApiPath.empty()) {
        if (LogEnabled)
            log::Error(
                "[ZuCrossSell] :: DownloadAndLoadConfig () :: Downloading Config ... FAILED. "
                "ServerHost is null.");
        co_return;
    }
    HttpRequest request;
    request.url = serverApiPath + "/config";
    request.body =
        FormEncode({{"key", std::string(CrossSellConfigKey)}, {"environment", environment}});
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (!ZuKey::ZuServerApiKey.empty())
        request.headers.emplace_back("api_key", ZuKey::ZuServerApiKey);
    request.sensitiveHeaders = {"api_key"};
    request.timeoutSeconds = kRequestTimeoutSeconds;
    if (LogEnabled)
        log::Info("[ZuCrossSell] Downloading config.\nURL=[ {} ]\n\n",
                  ZuKeyUtil::Redact(request.url));
    const int generation = m_generation;
    std::shared_ptr<const HttpTransfer> transfer = servicenet::NetworkOf(GetWorld()).Send(request);
    // The lambda holds its own reference to the transfer, so the object it polls exists for as
    // long as the wait does.
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    // A reply that arrives after a restart belongs to the old run, possibly to another
    // environment, and is dropped.
    if (generation != m_generation) co_return;
    Caught(LogEnabled, [&] { TakeConfigReply(transfer->reply); });
    co_await NextFrame();
}

void ZuCrossSell::TakeConfigReply(const HttpReply& reply) {
    if (!reply.Ok()) {
        if (LogEnabled)
            log::Warning("[ZuCrossSell] :: DownloadAndLoadConfig - www.error = {}", reply.error);
        return;
    }
    // The reply is parsed in full before anything is replaced, so a malformed one leaves both the
    // config in memory and the file on disk as they were.
    auto parsed = DeserializeXmlToConfig(reply.body);
    if (!parsed) {
        if (LogEnabled)
            log::Warning(
                "[ZuCrossSell] :: DownloadAndLoadConfig() - Unable to deserialize cross sell "
                "config: \n\n{}",
                reply.body);
        return;
    }
    // The new config is taken over before the write: if the disk refuses, this run still uses it.
    // The text is stored as received, so the next start parses the same document again.
    config = std::move(parsed);
    std::string error;
    if (!WriteFileAtomically(ConfigFilePath, reply.body, &error)) {
        log::Error("[ZuCrossSell] :: Unable to write [ {} ], error={}", ConfigFilePath.string(),
                   error);
        return;
    }
    if (LogEnabled) log::Info("[ZuCrossSell] :: Download Config from ZuServer successful.\n");
}

Routine ZuCrossSell::DownloadAdImagesIfNeeded() {
    if (!crossableCsApps || crossableCsApps->empty()) {
        if (LogEnabled)
            log::Info(
                "[ZuCrossSell] No priority found in config or Config is not downloaded yet.\nSkip "
                "Download Image routine.");
        co_return;
    }
    // One downloader at a time: two writing the same file would race.
    if (m_downloadingPictures) co_return;
    BusyFlag busy(*this, &ZuCrossSell::m_downloadingPictures);
    std::error_code ignored;
    std::filesystem::create_directories(CrossSellFolderPath, ignored);
    int downloaded = 0;
    const int generation = m_generation;
    // A copy: a merge while a picture is on its way may replace the list.
    const std::vector<CsApp> apps = *crossableCsApps;
    for (const CsApp& app : apps) {
        if (generation != m_generation) co_return;
        const CsAppConfig& c = app.appConfig;
        // The screen orientation picks the picture and its hash as a pair; an app whose config
        // lacks either is skipped with a warning.
        const std::string url = ZuKey::isPortrait ? c.fullAdPortraitUrl : c.fullAdLandscapeUrl;
        const std::string hash = ZuKey::isPortrait ? c.fullAdPortraitHash : c.fullAdLandscapeHash;
        const char* missing = url.empty() ? "imageUrl" : hash.empty() ? "imageHash" : nullptr;
        if (missing) {
            if (LogEnabled)
                log::Warning(
                    "[ZuCrossSell] :: DownloadAdImagesIfNeeded() - {} of [ {} ] is empty in "
                    "config.\nVerify ZuServer cross sell config.",
                    missing, c.sku);
            continue;
        }
        const CsAppData* data = DataOf(app);
        // The hash serves as a version mark: a picture is fetched when the config's text differs
        // from the one stored with the last picture. The record is used only up to here, because a
        // merge during the download may move it; TakePicture looks it up again.
        if (!data || data->fullAdHash == hash || data->status == CsAppStatus::Installed) continue;
        const std::string fileName = PictureFileName(url);
        if (fileName.empty() || !IsFetchableUrl(url)) {
            if (LogEnabled)
                log::Warning(
                    "[ZuCrossSell] :: DownloadAdImagesIfNeeded() - the picture of [ {} ] has no "
                    "usable address or file name",
                    c.sku);
            continue;
        }
        if (LogEnabled)
            log::Info("[ZuCrossSell] :: DownloadAdImagesIfNeeded () :: Downloading [ {} ]...",
                      ZuKeyUtil::Redact(url));
        HttpRequest request;
        request.url = url;  // a plain GET: no key goes to a picture host
        request.timeoutSeconds = kPictureTimeoutSeconds;
        std::shared_ptr<const HttpTransfer> transfer =
            servicenet::NetworkOf(GetWorld()).Send(request);
        auto arrived = [transfer] { return transfer->isDone; };
        // Pictures are fetched one after another, in priority order, so the apps most likely to be
        // shown are ready first.
        co_await Until(arrived);
        if (generation != m_generation) co_return;
        // Guarded for each picture, so one that fails does not keep the rest of the list from
        // being downloaded.
        Caught(LogEnabled,
               [&] { TakePicture(app.sku, url, hash, fileName, transfer->reply, downloaded); });
    }
    if (LogEnabled)
        log::Info(
            "[ZuCrossSell] :: Download Images rountine completed! Downloaded [ {} ] images.\n",
            downloaded);
    co_await NextFrame();
}

void ZuCrossSell::TakePicture(const std::string& sku, const std::string& url,
                              const std::string& hash, const std::string& fileName,
                              const HttpReply& reply, int& downloaded) {
    std::string error = reply.error;
    // A transfer error is reported as it is; the bytes are examined only when the transfer itself
    // went well.
    if (error.empty() && !LooksLikePicture(reply.body)) error = "the reply is not a picture";
    if (!error.empty()) {
        if (LogEnabled)
            log::Warning("[ZuCrossSell] :: DownloadAdImagesIfNeeded() - www.error = {}", error);
        return;
    }
    CsAppData* data = GetAppDataFromDb(sku);
    // The app may have been installed, or its record dropped, while the picture was on its way.
    // Then nothing is written.
    if (!data || data->status == CsAppStatus::Installed) return;
    std::string writeError;
    // The file is written before the record changes, so a failed write leaves the old hash in
    // place and the next refresh tries again. Hash, name and status then change together, since
    // choosing an app relies on all three.
    if (!WriteFileAtomically(CrossSellFolderPath / fileName, reply.body, &writeError)) {
        if (LogEnabled) log::Error("[ZuCrossSell] Exception caught: {}", writeError);
        return;
    }
    data->fullAdHash = hash;
    data->fullAdFilename = fileName;
    data->status = CsAppStatus::ReadyToServe;
    ++downloaded;
    // The size is rounded to the nearest kilobyte: 1536 bytes are 1.5 and print as 2.
    if (LogEnabled)
        log::Info("[ZuCrossSell] Image [ {} ] downloaded successfully. File size = {} kb",
                  ZuKeyUtil::Redact(url), std::lround(double(reply.body.size()) / 1024.0));
}

// ---- summary and panel ----

std::string ZuCrossSell::GetAppStatusSummary() {
    // Builds the text for the log from the priority list, not from crossableCsApps. Skus without a
    // record or config are left out and not numbered, so the numbers run without gaps. A line
    // reads like "[1]: sku [ReadyToServe, impression=2/5]", and the head gives the ready apps out
    // of those listed.
    if (!config) return "[ZuCrossSell] 0 available app, config not found!";
    const auto priority = DetermineSkuPriorityFromConfig();
    if (!priority)
        return "[ZuCrossSell] 0 available app, Priority not found or not available for this sku " +
               ourSku + "!";
    std::string lines;
    int number = 0, ready = 0;
    for (const std::string& sku : *priority) {
        if (sku == ourSku) continue;
        const CsAppData* data = GetAppDataFromDb(sku);
        const CsAppConfig* appConfig = GetAppConfigFromConfig(sku);
        if (!data || !appConfig) continue;
        ++number;
        if (data->status == CsAppStatus::ReadyToServe) ++ready;
        lines += fmt::format("[{}]: {} \t[{}, impression={}/{}]", number, sku,
                             CsAppStatusName(data->status), data->impressionCount,
                             data->currentRotationLimit);
        if (selectedCsApp && appConfig->sku == selectedCsApp->appConfig.sku)
            lines += " <- CURRENTLY SHOWING THIS AD";
        lines += "\n";
    }
    return fmt::format("[ZuCrossSell] Ads Summary: {} of {} available apps. Priority:\n{}\n\n",
                       ready, number, lines);
}

// Forgets what is held in memory but leaves files and the view alone. With initCompleted false, no
// ad is shown until Init has run again.
void ZuCrossSell::Reset() {
    config.reset();
    db = nullptr;
    crossableCsApps.reset();
    selectedCsApp.reset();
    initCompleted = false;
    cachedSprite.reset();
    cachedSpriteHash.clear();
    StopRefresh();
}

void ZuCrossSell::StopRefresh() {
    // Their records are gone; a refresh started afresh must not find the lock still taken.
    StopRoutine(&ZuCrossSell::OnAppResumeCoroutine);
    StopRoutine(&ZuCrossSell::DownloadConfigCoroutine);
    AppResumeCoroutineLock = false;
    m_downloadingPictures = false;
    // Covers routines that still resume after the stop: each compares this number after its wait
    // and ends when it has changed.
    ++m_generation;
}

// Deletes files and records first, then drops the pointers to them, then starts anew with the same
// arguments. Counts, recorded taps and isDisableFullAd share one model, so the choice to turn ads
// off is deleted with the rest.
void ZuCrossSell::_ClearData() {
    std::error_code ignored;
    if (!CrossSellFolderPath.empty()) std::filesystem::remove_all(CrossSellFolderPath, ignored);
    if (auto* store = Singleton<ZuDatastore>::Instance())
        store->__DeleteModelFromDisk<ZuCrossSellDb>();
    Reset();
    if (ZuBackdoor* backdoor = Backdoor()) backdoor->SetStatus("[ZuCrossSell] Data Reset.");
    _Init();
}

// Staging stays in force through later starts, because Init does not overwrite it; choosing the
// live config is the way back within the same run.
void ZuCrossSell::_DownloadStagingConfig() {
    environment = std::string(EnvironmentStaging);
    StartRoutine(&ZuCrossSell::DownloadConfigCoroutine);
}

void ZuCrossSell::_DownloadLiveConfig() {
    environment = std::string(EnvironmentLive);
    StartRoutine(&ZuCrossSell::DownloadConfigCoroutine);
}

// Does the same work as a due refresh, whatever the age of the file. It does not take the refresh
// lock, so it may run beside a refresh; the picture step has a flag of its own that lets one of
// the two through.
Routine ZuCrossSell::DownloadConfigCoroutine() {
    co_await DownloadConfig_MergeConfigAndDb_CheckInstall_DownloadImages();
    if (ZuBackdoor* backdoor = Backdoor()) backdoor->SetStatus("Cross Sell Config Downloaded");
}

// Prints this app's own entry, ready to be pasted into the config that other apps read. The
// element names have to match those DeserializeXmlToConfig expects, such as csAppConfig and
// rotationLimit. The picture fields are left empty to be filled in by hand.
void ZuCrossSell::_PrintMyCsConfig() {
    log::Info(
        "[ZuCrossSell] Copy and Paste the following to ZuServer Cross Sell Config\n{}\n\n"
        "  <csAppConfig>\n"
        "    <sku>{}</sku>\n"
        "    <appTitle>{}</appTitle>\n"
        "    <shortAppTitle>{}</shortAppTitle>\n"
        "    <itunesAppId>{}</itunesAppId>\n"
        "    <androidPackage>{}</androidPackage>\n"
        "    <deepLinkScheme>{}</deepLinkScheme>\n"
        "    <deepLinkSchemeIOS9Index>{}</deepLinkSchemeIOS9Index>\n"
        "    <impressionLimit>10000</impressionLimit>\n"
        "    <rotationLimit>5</rotationLimit>\n"
        "    <fullAdPortraitUrl></fullAdPortraitUrl>\n"
        "    <fullAdPortraitHash></fullAdPortraitHash>\n"
        "  </csAppConfig>\n\n",
        std::string(51, '='), ZuKey::Sku, ZuKey::AppStoreTitle, ZuKey::AppShortNameOnDevice,
        ZuKey::IOSAppId, ZuKey::AndroidPackageName, ZuKey::DeepLinkScheme,
        ZuKey::DeepLinkSchemeIOS9Index);
}

void ZuCrossSell::_PrintPriority() {
    log::Info("[ ZuCrossSell Priority List ]\n{}\n", GetAppStatusSummary());
}

// Prints the merged list in its order; before a merge has succeeded the document is empty.
void ZuCrossSell::_PrintPriorityConfig() {
    ListedApps listed;
    if (crossableCsApps)
        for (const CsApp& app : *crossableCsApps) listed.apps.push_back(app.appConfig);
    log::Info("[ ZuCrossSell Priority Config ]\nList of Crossable Apps (Prioritized)\n{}\n",
              ZuTechUtil::ConvertObjectToXmlString(listed, "", false));
}

void ZuCrossSell::_PrintCrossSellConfig() {
    // Without a loaded config a default one is printed, so the output keeps its shape.
    const ZuCrossSellConfig shown = config.value_or(ZuCrossSellConfig());
    log::Info("[ ZuCrossSell ] Current Config: serverApiPath={}\n=============CrossSell Config{}\n",
              ZuKeyUtil::Redact(serverApiPath),
              ZuTechUtil::ConvertObjectToXmlString(shown, "", false));
}

// Looks for this very app, which is installed since it is running. A miss therefore points at the
// deep-link or package settings, and it is logged even when LogEnabled is off.
void ZuCrossSell::InstallTest(const std::string& scheme) {
    auto* native = Singleton<ZuNativeHelper>::Instance();
    if (!native) return;
    const std::string& package = ZuKey::AndroidPackageName;
    if (native->DetectApp(scheme, package)) {
        if (LogEnabled) log::Info("========= > PackageName Found [ {} ].\n", package);
        if (ZuBackdoor* backdoor = Backdoor())
            backdoor->SetStatus("Android PackageName FOUND: " + package);
    } else {
        log::Error(
            "========= > Deeplink Install Test :: Deeplink setup [ {} ] FAILED. Please verify "
            "settings.",
            scheme);
        if (ZuBackdoor* backdoor = Backdoor())
            backdoor->SetStatus("Deeplink FAILED. Scheme " + scheme + " not found in app.");
    }
}

void ZuCrossSell::_TestThisAppCrossSellDetection() {
    InstallTest(ZuKey::DeepLinkScheme);
}

void ZuCrossSell::_TestThisAppCrossSellDetectionIndex() {
    InstallTest(ZuKey::DeepLinkSchemeIOS9Index);
}

void ZuCrossSell::_OpenThisAppDeepLink() {
    const std::string page = ZuNativeHelper::DeepLinkTestPage();
    if (page.empty()) {
        log::Warning("[ZuCrossSell] :: the deep-link test page needs the server's address");
        return;
    }
    if (auto* native = Singleton<ZuNativeHelper>::Instance()) native->OpenUrl(page);
}

// Leaves out the interval check, so an ad can be tried at any time; the impression still counts.
void ZuCrossSell::_ShowFullAd() {
    const bool shown = ShowFullAdIfConditionsOk();
    if (ZuBackdoor* backdoor = Backdoor())
        backdoor->SetStatus(shown ? "[ZuCrossSell] Ad Popped up"
                                  : "[ZuCrossSell] No ad to show yet. See Print Priority Summary.");
}

void ZuCrossSell::_RegisterBackdoor() {
    if (!IsEnabled()) return;
    ZuBackdoor* backdoor = Backdoor();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuCrossSell ]");
    // The buttons capture this and the panel by pointer, so both have to exist for as long as the
    // buttons can be pressed.
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("CrossSell Log Enabled = ") + TrueFalse(LogEnabled));
    });
    backdoor->AddButton("Show CrossSell Ad", [this] { _ShowFullAd(); });
    backdoor->AddButton("Show CrossSell Ad (Timed)",
                        [this] { ShowFullAdIfConditionsAndTimingOk(); });
    backdoor->AddSpacing();
    backdoor->AddButton("Download Staging Config", [this] { _DownloadStagingConfig(); });
    backdoor->AddButton("Download Live Config", [this] { _DownloadLiveConfig(); });
    backdoor->AddSpacing();
    backdoor->AddButton("Copy CrossSell Config for Upload", [this] { _PrintMyCsConfig(); });
    backdoor->AddSpacing();
    backdoor->AddButton("Print Priority Summary", [this] { _PrintPriority(); });
    backdoor->AddButton("Print Priority Config", [this] { _PrintPriorityConfig(); });
    backdoor->AddButton("Print Current CrossSell Config", [this] { _PrintCrossSellConfig(); });
    backdoor->AddSpacing();
    backdoor->AddButton("Test CrossSell App Installed Detection",
                        [this] { _TestThisAppCrossSellDetection(); });
    backdoor->AddButton("Test URL Schemes Dectect Index in ios",
                        [this] { _TestThisAppCrossSellDetectionIndex(); });
    backdoor->AddButton("Open Deeplink in Browser", [this] { _OpenThisAppDeepLink(); });
    backdoor->AddSpacing();
    backdoor->AddSpacing();
    backdoor->AddButton("Re-Initialize Data", [this] { _ClearData(); });
}

// ---- the view ----

void ZuCrossSellPrefabScript::Bind(Binder& b) {
    b.Field("view", view);
    b.Field("darkenPanel", darkenPanel);
    b.Field("adImage", adImage);
    b.Handler("OpenButtonClicked", &ZuCrossSellPrefabScript::OpenButtonClicked);
    b.Handler("CloseButtonClicked", &ZuCrossSellPrefabScript::CloseButtonClicked);
}

// The view is made active by Init but stays hidden until ShowAd.
void ZuCrossSellPrefabScript::Awake() {
    if (Object* root = view.Get()) root->SetActive(false);
}

// The two sizes are one shape turned round: 1278 to 2272 is 9 to 16, and landscape swaps the
// sides.
void ZuCrossSellPrefabScript::Start() {
    // The picture keeps the phone's proportions; the template's canvas lays it out.
    if (Object* image = adImage.Get())
        image->SetSize(ZuKey::isPortrait ? Vec2(1278, 2272) : Vec2(2272, 1278));
}

// To be called before ShowAd, so that the picture is in place when the view appears. Without an
// image object or an Image on it, nothing happens.
void ZuCrossSellPrefabScript::SetAdImageSprite(std::shared_ptr<const Picture> sprite) {
    if (Object* image = adImage.Get())
        if (auto* graphic = image->Get<Image>()) graphic->SetPicture(std::move(sprite));
}

void ZuCrossSellPrefabScript::ShowAd() {
    isOpenClicked = false;
    // A closing animation of the previous ad may still be running. Left alone, it would shrink the
    // new picture and hide the view a moment after it opened.
    StopRoutine(&ZuCrossSellPrefabScript::AnimateCloseAdImage);
    StopRoutine(&ZuCrossSellPrefabScript::WaitAndCloseCanvas);
    RestartRoutine(&ZuCrossSellPrefabScript::AnimateOpenAdImage);
}

Routine ZuCrossSellPrefabScript::AnimateOpenAdImage() {
    m_open = true;
    // The picture starts at zero width and height, so for the first 0.3 seconds only the dark
    // panel shows; then it grows to full size within half a second.
    if (Object* image = adImage.Get()) image->SetScale(Vec3(0, 0, 1));
    if (Object* root = view.Get()) root->SetActive(true);
    if (Object* dark = darkenPanel.Get()) dark->SetActive(true);
    co_await Seconds(0.3f);
    if (Object* image = adImage.Get())
        ScaleTo(*image, Vec3(adImagefinalScale, adImagefinalScale, 1), 0.5f)
            .SetEase(Ease::OutBounce);
}

// The flag lets one tap through for each showing, so a double tap opens the store once. While it
// is set the close button is ignored as well.
void ZuCrossSellPrefabScript::OpenButtonClicked() {
    if (isOpenClicked || !m_open) return;
    isOpenClicked = true;
    if (auto* service = Singleton<ZuCrossSell>::Instance()) service->TickButtonClicked();
    StartRoutine(&ZuCrossSellPrefabScript::WaitAndCloseCanvas, 0.5f);
}

void ZuCrossSellPrefabScript::CloseButtonClicked() {
    // Once closed (or closing after a tap) the ad is gone for whoever listens.
    if (!m_open || isOpenClicked) return;
    // Cleared before the service is told, so listeners already find the ad closed and a call to
    // CloseFullAd from one of them does not come back here.
    m_open = false;
    if (auto* service = Singleton<ZuCrossSell>::Instance()) service->CrossButtonClicked();
    // Without this, an ad closed during the first 0.3 seconds would start growing again after the
    // close.
    StopRoutine(&ZuCrossSellPrefabScript::AnimateOpenAdImage);
    RestartRoutine(&ZuCrossSellPrefabScript::AnimateCloseAdImage);
}

// Closes after a tap without calling CrossButtonClicked, as the answer "Yes" was already reported.
// m_open stays true during the wait, so no second ad can be shown over this one.
Routine ZuCrossSellPrefabScript::WaitAndCloseCanvas(float seconds) {
    co_await Seconds(seconds);
    m_open = false;
    StopRoutine(&ZuCrossSellPrefabScript::AnimateOpenAdImage);
    co_await AnimateCloseAdImage();
}

Routine ZuCrossSellPrefabScript::AnimateCloseAdImage() {
    if (Object* dark = darkenPanel.Get()) dark->SetActive(false);
    if (Object* image = adImage.Get()) ScaleTo(*image, Vec3(0, 0, 1), 0.2f).SetEase(Ease::InSine);
    // Waits as long as the shrinking takes before the view is hidden; hiding it sooner would cut
    // the animation off. The tap flag is released here too, ready for the next showing.
    co_await Seconds(0.2f);
    isOpenClicked = false;
    if (Object* root = view.Get()) root->SetActive(false);
}

WIMBLY_COMPONENT(ZuCrossSellPrefabScript);

}  // namespace wimbly
