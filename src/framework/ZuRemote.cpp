/*
 * Keeps the game's remote config: starts from the stored file or the defaults, and replaces that
 * record with one downloaded from the server. Init loads the first record and then asks for a
 * download, as does each resume; DownloadLiveConfigIfNeeded starts one when the file is too old.
 * DownloadAndLoadConfig sends the request and waits across frames, then TakeReply parses the
 * reply, puts it in use, saves it and tells the listeners, in that order. Config hands out the
 * record in use, and m_lastOutcome carries the result of a download to the backdoor panel.
 */
#include "framework/ZuRemote.h"

#include <exception>
#include <system_error>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/App.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuKey.h"
#include "platform/net/HttpForms.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Both ways yield the address of an existing object, so the result needs no null check.
Network* CurrentNetwork(World& world) {
    if (App* app = App::CurrentOrNull()) return &app->GetPlatform().network;
    return &world.GetPlatform().network;
}

// The XML without its declaration line, as it is pasted into the server's form.
std::string WithoutDeclaration(const std::string& xml) {
    if (xml.rfind("<?xml", 0) != 0) return xml;
    const size_t end = xml.find('\n');
    return end == std::string::npos ? std::string() : xml.substr(end + 1);
}

// Runs the action and turns an exception into a log line. The rest of the action is skipped, but
// the code after the call goes on.
template <class Action>
void Caught(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        log::Error("[ZuRemote] :: Exception caught: {}", error.what());
    } catch (...) {
        log::Error("[ZuRemote] :: Exception caught: unknown error");
    }
}

// The defaults, built when first needed. Should the player record not be readable, the limit of
// a new player stands in the record.
std::shared_ptr<const RemoteConfig> MakeDefaults() {
    try {
        return std::make_shared<const RemoteConfig>();
    } catch (...) {
        return std::make_shared<const RemoteConfig>(ZuGameKey::kNewPlayerTimeLimitMinutes);
    }
}

}  // namespace

// Tries the loaded record, then the cached defaults, then a static one, so callers get a usable
// record even before Init. Read the reference at once rather than keep it, since SetConfig changes
// the record in use.
const RemoteConfig& ZuRemote::Config() {
    if (ZuRemote* remote = Singleton<ZuRemote>::Instance()) {
        if (remote->m_config) return *remote->m_config;
        // Before Init, or after it failed: the defaults, made for this run's record.
        if (!remote->m_defaults) remote->m_defaults = MakeDefaults();
        return *remote->m_defaults;
    }
    // No world at all: nothing to read a record from.
    static const RemoteConfig detached(ZuGameKey::kNewPlayerTimeLimitMinutes);
    return detached;
}

void ZuRemote::SetConfig(RemoteConfig config) {
    // Keeps the replaced record alive for one more change: a reference taken from Config survives
    // one SetConfig but may dangle after the second.
    m_previous = std::move(m_config);
    m_config = std::make_shared<const RemoteConfig>(std::move(config));
}

// Takes the record as an argument because the loader describes one that is not yet in m_config.
std::string ZuRemote::Describe(const RemoteConfig& config) const {
    return fmt::format("SKU: [ {} ], VERSION: [ {}-v{} ], InReview=[ {} ]\n\n", m_key,
                       config.ConfigSource, config.ConfigVersion, TrueFalse(config.InReview()));
}

void ZuRemote::Init(const std::string& remoteKey, const std::string& serverApiPath) {
    PersistentPath = GetWorld().GetPlatform().device.DataFolder() / "ZuRemote";
    ConfigFilePath = PersistentPath / "RemoteConfig.xml";
    m_key = remoteKey;
    // Trailing slashes are cut, so that "base//" becomes "base" and the request goes to
    // "base/config".
    m_serverApiPath = serverApiPath;
    while (!m_serverApiPath.empty() && m_serverApiPath.back() == '/') m_serverApiPath.pop_back();
    // Cleared first, so that an Init that fails, even a repeated one, leaves downloads refused.
    m_initCompleted = false;
    try {
        SetConfig(LoadConfigFromDiskOrCreateNew());
        // An interval of 0 makes the file due at once. The rate is taken from the record loaded
        // here, so one that arrives by download counts from the next Init.
        m_downloadConfigOnlyAfterXHours =
            ZuKey::IsDevMode ? 0 : m_config->ZuRemoteConfigRefreshRateInHours;
        // Has to come after the record and the interval are set and before the download below,
        // which is refused while this is false.
        m_initCompleted = true;
        if (LogEnabled)
            log::Info("[ZuRemote] :: Init Successful! InReview=[ {} ]\n",
                      TrueFalse(m_config->InReview()));
        DownloadLiveConfigIfNeeded();
    } catch (const std::exception& error) {
        log::Error("[ZuRemote] :: Exception caught: {}", error.what());
    } catch (...) {
        log::Error("[ZuRemote] :: Exception caught: unknown error");
    }
}

RemoteConfig ZuRemote::LoadConfigFromDiskOrCreateNew() {
    // Tells IsConfigTooOld whether the record came from the file; while it is false a download is
    // due whatever the file's age.
    m_storedCopyUsed = false;
    // With an error code the check does not throw, and a path that cannot be examined counts as
    // absent.
    std::error_code ignored;
    if (std::filesystem::exists(ConfigFilePath, ignored)) {
        if (auto text = ReadFile(ConfigFilePath)) {
            if (auto config = DeserializeXmlToConfig(*text)) {
                if (LogEnabled)
                    log::Info("[ZuRemote] :: Config file read from disk!\n{}", Describe(*config));
                m_storedCopyUsed = true;
                return std::move(*config);
            }
        } else {
            log::Error(
                "[ZuRemote] LoadConfigFromDiskOrCreateNew() :: Unable to serialize model [ {} ], "
                "error=cannot be read",
                ConfigFilePath.string());
        }
    }
    // A damaged file stays where it is: the next successful download replaces it.
    RemoteConfig config;
    if (LogEnabled) log::Info("[ZuRemote] :: Config not downloaded yet.\n{}", Describe(config));
    return config;
}

std::optional<RemoteConfig> ZuRemote::DeserializeXmlToConfig(const std::string& xmlStr) {
    // Empty text gives nothing without a log entry; text that fails to parse is logged in full.
    if (xmlStr.empty()) return std::nullopt;
    std::string error;
    auto config = RemoteConfig::FromXml(xmlStr, &error);
    if (!config)
        log::Error(
            "[ZuRemote] :: DeserializeXmlToObject() - exception: {}\n\nFailed to serialize this "
            "xml:\n==========\n{}\n==========\n",
            error, xmlStr);
    return config;
}

bool ZuRemote::IsConfigTooOld() const {
    const auto written = ModificationTime(ConfigFilePath);
    if (!written || !m_storedCopyUsed) return true;
    // In doubles, so that an absurd interval from the server cannot wrap around.
    const double due = *written + double(m_downloadConfigOnlyAfterXHours) * 3600.0;
    return GetWorld().GetPlatform().device.UtcSeconds() >= due;
}

// The result says whether a download was started, not whether a config arrived.
bool ZuRemote::DownloadLiveConfigIfNeeded() {
    if (!ZuKey::EnableAllTech) return false;
    if (!m_initCompleted) {
        log::Warning("[ZuRemote] :: Please call ZuRemote.Instance.init() first before using.");
        return false;
    }
    bool started = false;
    Caught([&] {
        if (!IsConfigTooOld()) return;
        StartRoutine(&ZuRemote::DownloadAndLoadConfig, true);
        // Set after the start, so that an exception there leaves the result false.
        started = true;
    });
    return started;
}

Routine ZuRemote::DownloadAndLoadConfig(bool isLive) {
    // One download runs at a time. The flag is set before the first wait, so a call made during
    // that wait ends here.
    if (m_isDownloading) {
        m_lastOutcome = Outcome::Busy;
        co_return;
    }
    m_isDownloading = true;
    // Assumes failure, so that the early returns here and in TakeReply need not set an outcome.
    m_lastOutcome = Outcome::Failed;
    if (m_serverApiPath.empty()) {
        if (LogEnabled)
            log::Info("[ZuRemote] :: Downloading Config ... FAILED. ServerHost is null.");
        // Left set, the flag would turn later downloads away as busy.
        m_isDownloading = false;
        co_return;
    }

    HttpRequest request;
    request.url = m_serverApiPath + "/config";
    request.body =
        FormEncode({{"key", std::string(RemoteConfigKeyPrefix) + m_key},
                    {"environment", std::string(isLive ? ConfigSourceLive : ConfigSourceStaging)}});
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (!ZuKey::ZuServerApiKey.empty())
        request.headers.emplace_back("api_key", ZuKey::ZuServerApiKey);
    request.sensitiveHeaders = {"api_key"};
    request.timeoutSeconds = kRequestTimeoutSeconds;
    if (LogEnabled)
        log::Info("[ZuRemote] :: Starting to download config.\nURL=[ {} ]\n", request.url);

    std::shared_ptr<const HttpTransfer> transfer = CurrentNetwork(GetWorld())->Send(request);
    // Captures the shared pointer by value, so the condition keeps the transfer alive while it is
    // polled.
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    // Cleared before the reply is handled, so that a listener called from TakeReply can start
    // another download.
    m_isDownloading = false;
    Caught([&] { TakeReply(transfer->reply); });
}

void ZuRemote::TakeReply(const HttpReply& reply) {
    if (!reply.Ok()) {
        if (LogEnabled)
            log::Warning("[ZuRemote] :: DownloadAndLoadConfig - HTTP www.error = {}", reply.error);
        return;
    }
    // An error can come as the body of a successful reply, so the prefix is tested before the text
    // is parsed as XML.
    if (reply.body.rfind("Error:", 0) == 0) {
        log::Warning(
            "[ZuRemote] :: DownloadAndLoadConfig() :: Download Failed :: Remote Config with Key [ "
            "{} ] not found in ZuServer. Error message=[ {} ]\n\n",
            m_key, reply.body);
        return;
    }
    auto config = DeserializeXmlToConfig(reply.body);
    if (!config) {
        log::Warning(
            "[ZuRemote] :: DownloadAndLoadConfig() :: Download Failed :: Unable to deserialize "
            "remote config: \n\n{}",
            reply.body);
        return;
    }

    bool isNewVersion = false;
    // Compared before SetConfig, while m_config is still the old record. Going from live version 3
    // to live version 3 is not new; a local record replaced by any download is, even with equal
    // versions.
    if (m_config) {
        isNewVersion = m_config->ConfigSource == ConfigSourceLocal ||
                       m_config->ConfigVersion != config->ConfigVersion ||
                       m_config->ConfigSource != config->ConfigSource;
    }
    // Empties the parsed config, so the code below reads m_config instead.
    SetConfig(std::move(*config));

    // The record is in use from now on even if it cannot be kept: the file's age then stays as it
    // was, and the next start or resume downloads again.
    std::string error;
    // Stores the reply's own text, so the next start parses what was parsed here. Writing also
    // renews the file's time, from which the next download is reckoned.
    if (WriteFileAtomically(ConfigFilePath, reply.body, &error)) {
        m_lastOutcome = Outcome::Saved;
        m_storedCopyUsed = true;
        if (LogEnabled) log::Info("[ZuRemote] :: Download Config from ZuServer successful!\n");
    } else {
        m_lastOutcome = Outcome::NotSaved;
        log::Error("[ZuRemote] :: Unable to write [ {} ], error={}", ConfigFilePath.string(),
                   error);
    }

    // Leaves when nobody listens, so any step that must run regardless belongs above this line.
    if (onRemoteConfigRefreshedDelegate.Empty()) return;
    if (LogEnabled) {
        if (isNewVersion)
            log::Info(
                "<<<<< [CALLBACK ZuRemote] OnRemoteConfigRefreshed :: New Version Available:\n"
                "Zu.remote.configSource=[ {}-v{} ], inReview=[ {} ]\n\n",
                m_config->ConfigSource, m_config->ConfigVersion, TrueFalse(m_config->InReview()));
        else
            log::Info(
                "<<<<< [CALLBACK ZuRemote] OnRemoteConfigRefreshed :: No new config version.\n");
    }
    // Raised after an unchanged version too, with false, and also when saving failed.
    onRemoteConfigRefreshedDelegate.Raise(isNewVersion);
}

void ZuRemote::_OnApplicationPause(bool pauseStatus) {
    // Acts on the resume; going into the pause does nothing.
    if (!pauseStatus) DownloadLiveConfigIfNeeded();
}

void ZuRemote::_RegisterBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuRemoteConfig ]");
    // The buttons hold this object and the panel as plain pointers, so both must live for as long
    // as the buttons can be pressed.
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("Remote Log Enabled = ") + TrueFalse(LogEnabled));
    });
    backdoor->AddButton("Load Local", [this, backdoor] {
        Caught([&] { _LoadLocalConfig(); });
        backdoor->SetStatus("Config loaded from disk.");
    });
    backdoor->AddButton("Download Staging", [this] { _DownloadStagingConfig(); });
    backdoor->AddButton("Download Live", [this] { _DownloadLiveConfig(); });
    backdoor->AddSpacing();
    backdoor->AddButton("Copy Remote Config for Upload", [this, backdoor] {
        Caught([&] { _PrintDiskConfig(); });
        backdoor->SetStatus("Copy and Paste to ZuServer.");
    });
    backdoor->AddButton("Print Current Remote Config", [this, backdoor] {
        Caught([&] { _PrintConfig(); });
        backdoor->SetStatus("See log for remote config.");
    });
    backdoor->AddSpacing();
    backdoor->AddButton("Reset Data", [this, backdoor] {
        Caught([&] { _ClearData(); });
        backdoor->SetStatus("ZuRemote Data Reset!");
    });
    backdoor->AddSpacing();
}

void ZuRemote::_LoadLocalConfig() {
    // Puts newly made defaults in use. The stored file is neither read nor changed here, so a
    // later Init can bring its record back.
    SetConfig(RemoteConfig());
    if (LogEnabled)
        log::Info(
            "[ZuRemote] :: Local Remote Config read from disk: Version: [ {}-v{} ], InReview=[ {} "
            "]\n",
            m_config->ConfigSource, m_config->ConfigVersion, TrueFalse(m_config->InReview()));
}

void ZuRemote::_ClearData() {
    std::error_code error;
    std::filesystem::remove_all(PersistentPath, error);
    if (error) log::Error("[ZuRemote] :: ClearData() :: {}", error.message());
    // Runs even when the removal failed, so the defaults are in use either way. Once the file is
    // gone it has no age, and the next resume finds a download due.
    _LoadLocalConfig();
    if (LogEnabled) log::Info("[ZuRemote] :: ClearData() :: Completed!");
}

// Does not ask for the file's age, so the panel can download at any time after Init. A staging
// record is put in use and saved to the same file as a live one.
void ZuRemote::_DownloadConfig(bool isLive) {
    if (!m_initCompleted) {
        log::Warning("[ZuRemote] :: Please call ZuRemote.Instance.init() first before using.");
        return;
    }
    Caught([&] { StartRoutine(&ZuRemote::PanelDownload, isLive); });
}

Routine ZuRemote::PanelDownload(bool isLive) {
    // Waits for the whole download, so that the outcome read below is set by then.
    co_await DownloadAndLoadConfig(isLive);
    const char* status = "[ZuRemote] :: Config download failed.";
    switch (m_lastOutcome) {
        case Outcome::Saved: status = "[ZuRemote] :: Config downloaded."; break;
        case Outcome::NotSaved:
            status = "[ZuRemote] :: Config downloaded, but it could not be saved.";
            break;
        case Outcome::Busy: status = "[ZuRemote] :: A download is already running."; break;
        default: break;
    }
    // Looked up after the wait, because the panel may have gone in the meantime.
    if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance()) backdoor->SetStatus(status);
}

void ZuRemote::_PrintDiskConfig() {
    // Prints a newly built default record, not the one in use or the one on disk.
    log::Info(
        "[ZuRemote] Copy and Paste following Remote Config XML to ZuServer AddConfig:\n"
        "==================================\n{}\n\n==================================\n\n",
        WithoutDeclaration(RemoteConfig().ToXml()));
}

void ZuRemote::_PrintConfig() {
    // Goes through Config rather than m_config, so it also works before Init. The placeholders are
    // numbered because the source is printed twice.
    const RemoteConfig& config = Config();
    log::Info(
        "[ZuRemote] :: Current Config: server=[ {0} ], version=[ {1}-{2} ], inReview=[ {3} ]\n"
        "CONFIG FROM [ {1} ]:{4}",
        m_serverApiPath, config.ConfigSource, config.ConfigVersion, TrueFalse(config.InReview()),
        WithoutDeclaration(config.ToXml()));
}

}  // namespace wimbly
