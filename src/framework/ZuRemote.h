#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "framework/RemoteConfig.h"
#include "framework/Singleton.h"

namespace wimbly {

struct HttpReply;

// Keeps the current remote configuration and refreshes it from the maker's server. At start it
// takes the copy the last successful download stored, or the built-in defaults; at start and on
// every resume it downloads anew once that copy is older than the refresh interval. A successful
// download replaces the record, stores the reply as it came and raises
// onRemoteConfigRefreshedDelegate. Everyone reads the record through Config().
//
// Nothing is sent without a server address; the request is a form POST whose API key travels only
// in its header and is never logged. Any failure leaves the record and the file as they were, so
// the next start or resume tries again.
class ZuRemote : public Singleton<ZuRemote> {
public:
    static constexpr std::string_view kTypeName = "ZuRemote";
    static constexpr std::string_view RemoteConfigKeyPrefix = "cc_";
    static constexpr std::string_view ConfigSourceLocal = "local";
    static constexpr std::string_view ConfigSourceStaging = "staging";
    static constexpr std::string_view ConfigSourceLive = "live";
    // How long a request may take, redirects included.
    static constexpr float kRequestTimeoutSeconds = 20;

    // The folder "ZuRemote" of the data folder and its "RemoteConfig.xml"; set by Init.
    static inline std::filesystem::path PersistentPath;
    static inline std::filesystem::path ConfigFilePath;

    bool LogEnabled = false;

    // Loads the stored record or the defaults, fixes the refresh interval and downloads when due.
    // Start-up passes ZuKey::ZuRemoteKey and ZuKey::ZuServerApiPath; with no address nothing is
    // sent. The request's API key is ZuKey::ZuServerApiKey.
    void Init(const std::string& remoteKey, const std::string& serverApiPath);
    // The current record; the built-in defaults before Init has loaded one, or when it failed.
    static const RemoteConfig& Config();
    // Starts a live download when the stored copy is too old; whether one was started.
    bool DownloadLiveConfigIfNeeded();

    // Raised after each successful download, with whether the version or source changed.
    Event<bool> onRemoteConfigRefreshedDelegate;

    RemoteConfig LoadConfigFromDiskOrCreateNew();
    std::optional<RemoteConfig> DeserializeXmlToConfig(const std::string& xmlStr);
    bool IsConfigTooOld() const;
    // One download at a time: a second call while one runs ends at once.
    Routine DownloadAndLoadConfig(bool isLive);
    void _OnApplicationPause(bool pauseStatus);

    // The developer panel's section and its operations.
    void _RegisterBackdoor();
    void _LoadLocalConfig();
    void _ClearData();
    void _DownloadLiveConfig() { _DownloadConfig(true); }
    void _DownloadStagingConfig() { _DownloadConfig(false); }
    void _DownloadConfig(bool isLive);
    void _PrintConfig();
    void _PrintDiskConfig();

    // How the last download ended.
    enum class Outcome { None, Busy, Failed, Saved, NotSaved };
    Outcome LastOutcome() const { return m_lastOutcome; }
    bool IsDownloading() const { return m_isDownloading; }
    bool InitCompleted() const { return m_initCompleted; }
    int DownloadConfigOnlyAfterXHours() const { return m_downloadConfigOnlyAfterXHours; }
    const std::string& ServerApiPath() const { return m_serverApiPath; }

private:
    Routine PanelDownload(bool isLive);
    void TakeReply(const HttpReply& reply);
    // Makes a record current; the one it replaces stays alive until the next change, so that a
    // reference read earlier in the frame is still good.
    void SetConfig(RemoteConfig config);
    std::string Describe(const RemoteConfig& config) const;

    int m_downloadConfigOnlyAfterXHours = 4;
    std::shared_ptr<const RemoteConfig> m_config, m_previous;
    // What Config() gives while there is no current record.
    std::shared_ptr<const RemoteConfig> m_defaults;
    std::string m_key;
    std::string m_serverApiPath;
    bool m_initCompleted = false;
    bool m_isDownloading = false;
    // The stored copy gave the record in use; a damaged one is replaced without waiting.
    bool m_storedCopyUsed = false;
    Outcome m_lastOutcome = Outcome::None;
};

}  // namespace wimbly
