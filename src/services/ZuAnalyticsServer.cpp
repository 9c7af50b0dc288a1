/*
 * Keeps the analytics model in the datastore, adds numbered events to it and sends it to a server
 * behind several gates. Init fetches the model pointer that logging, posting and tagging rely on,
 * so it has to run first; until then those calls give up early. Logging saves at once, while
 * posting and tagging are routines that wait for an HTTP reply and change the model only when the
 * body is the exact success text. One flag marks a running post and another a running tag, so that
 * PostDataToServer and TagUserIsUpdated can turn away a second one.
 */
#include "services/ZuAnalyticsServer.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/data/Json.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuDateTime.h"
#include "framework/ZuKey.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "game/GameMgr.h"
#include "platform/net/HttpForms.h"
#include "services/ServiceNet.h"
#include "services/ZuAnalyticServerRez.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The empty static gives the reference something to point at when the statistics are missing.
// Callers read a comma as a second version: "1.0" has none, "1.0,1.1" marks a user who updated.
const std::string& OpenedVersions() {
    static const std::string none;
    ZuStats* stats = Singleton<ZuStats>::Instance();
    return stats && stats->db() ? stats->db()->appVersionsOpened : none;
}

}  // namespace

std::string ZuAnalyticsServerDb::UtcNowText() {
    std::string text = ZuDateTime::FormatUtc(ZuDateTime::NowUtcSeconds());
    // The round-trip form "2019-05-04T13:20:11Z", written with a space as the server expects.
    if (auto t = text.find('T'); t != std::string::npos) text[t] = ' ';
    // A fraction is cut off together with the Z behind it, so the Z is put back: "2019-05-04
    // 13:20:11.52Z" becomes "2019-05-04 13:20:11Z".
    if (auto dot = text.find('.'); dot != std::string::npos) text = text.substr(0, dot) + "Z";
    return text;
}

// The clock is read once, so a fresh model carries three equal times. This relies on
// lastSessionDate being declared before createdAt and updatedAt, since members are initialised in
// declaration order.
ZuAnalyticsServerDb::ZuAnalyticsServerDb()
    : lastSessionDate(UtcNowText()),
      isPaidVersion(ZuKey::IsPaidVersion),
      createdAt(lastSessionDate),
      updatedAt(lastSessionDate) {}

ZuAnalyticsServerDb::Event ZuAnalyticsServerDb::Event::Make(const std::string& name,
                                                            const std::vector<Value>& values,
                                                            int number) {
    Event event;
    event.createdAt = UtcNowText();
    event.versionCode = ZuKey::ProjectVersionCode;
    event.appTimeInSeconds = ZuStats::AppTimeInSeconds();
    if (const GameDb* db = GameMgr::Db()) event.highestStageNum = db->highestStageNum;
    event.values = values;
    event.number = number;
    event.name = name;
    return event;
}

ZuAnalyticsServer::ZuAnalyticsServer()
    : switchedOn(ZuKey::EnableAllTech && ZuKey::EnableZuAnalyticsServer) {}

std::filesystem::path ZuAnalyticsServer::ModelPath() const {
    ZuDatastore* store = Singleton<ZuDatastore>::Instance();
    return store ? store->PathOf(ZuAnalyticsServerDb::kModelName) : std::filesystem::path();
}

void ZuAnalyticsServer::Save() {
    if (auto* store = Singleton<ZuDatastore>::Instance())
        store->SaveModelToDisk<ZuAnalyticsServerDb>();
}

void ZuAnalyticsServer::Init() {
    if (auto* store = Singleton<ZuDatastore>::Instance())
        m_db = &store->GetModel<ZuAnalyticsServerDb>();
    // Moved below the switch test, this would leave the facade unstarted whenever the client is
    // off.
    if (auto* facade = Singleton<ZuAnalyticServerRez>::Instance()) facade->Init();
    if (!switchedOn) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].Init: ZuKey not enable");
        return;
    }
    if (LogEnabled) log::Info("[ZuAnalyticsServer].Init: called");
    // 0 stands for no draw yet, as the draw starts at 1. Saving at once keeps the number the same
    // over later launches, so a user does not drift in and out of the sample.
    if (m_db && m_db->samplingNum == 0) {
        m_db->samplingNum = GetWorld().RandomRange(1, 101);
        Save();
    }
    CheckUserIsUpdated();
}

// The version list is searched as text: "1.1,1.2" lets a build with AndroidAppVersion 1.2 through.
// Posting and tagging ask this; recording events does not.
bool ZuAnalyticsServer::remoteEnable() const {
    const RemoteConfig& config = ZuRemote::Config();
    return config.ZuAnalyticsServerEnable && config.ZuAnalyticsServerAndroidEnableVersion.find(
                                                 ZuKey::AndroidAppVersion) != std::string::npos;
}

void ZuAnalyticsServer::CheckUserIsUpdated() {
    if (!switchedOn || !remoteEnable() || !m_db) {
        if (LogEnabled)
            log::Info("[ZuAnalyticsServer].CheckUserIsUpdated: failed, ZuKey or Remote not enable");
        return;
    }
    if (LogEnabled) log::Info("[ZuAnalyticsServer].CheckUserIsUpdated: called. ");
    // Once the server has confirmed the tag, serverTagUpdated stops further requests; until then
    // each call tries again.
    if (OpenedVersions().find(',') != std::string::npos && !m_db->serverTagUpdated)
        StartRoutine(&ZuAnalyticsServer::TagUserIsUpdated);
}

// Measures the file last written, not the model in memory. The limit is 5 x 1048576 = 5242880
// bytes, and a file of exactly that size still passes. When the size can't be read, as before the
// first save, the answer is false, so a new user can log.
bool ZuAnalyticsServer::isOverSize() const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(ModelPath(), error);
    if (error) return false;
    return double(bytes) / 1048576.0 > kMaxModelMegabytes;
}

// The size is tested before the append, so the event that carries the file past the limit is still
// kept and the next one is refused.
void ZuAnalyticsServer::LogEvent(const std::string& eventName, const std::vector<Value>& values) {
    if (!switchedOn || !m_db) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].LogEvent: ZuKey or Remote not enable");
        return;
    }
    if (isOverSize()) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].LogEvent: isOverSize");
        return;
    }
    if (LogEnabled) log::Info("[ZuAnalyticsServer].LogEvent: called.");
    // Events count from 1: with numOfEvents at 4 the new event gets number 5, and only then does
    // the counter move to 5.
    m_db->events.push_back(
        ZuAnalyticsServerDb::Event::Make(eventName, values, m_db->numOfEvents + 1));
    ++m_db->numOfEvents;
    Save();
}

// Repeats LogEvent's tests before the name goes into eventNameLog. Otherwise a refused event would
// use up its name and could not be logged later. LogEvent then saves the name and the event
// together.
void ZuAnalyticsServer::LogEventOnce(const std::string& uniqueEventName,
                                     const std::string& eventName,
                                     const std::vector<Value>& values) {
    if (!switchedOn || !m_db) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].LogEventOnce: ZuKey or Remote not enable");
        return;
    }
    if (isOverSize()) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].LogEventOnce: isOverSize");
        return;
    }
    auto& names = m_db->eventNameLog;
    if (std::find(names.begin(), names.end(), uniqueEventName) != names.end()) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].LogEventOnce: Event exist.");
        return;
    }
    if (LogEnabled) log::Info("[ZuAnalyticsServer].LogEventOnce: called.");
    names.push_back(uniqueEventName);
    LogEvent(eventName, values);
}

void ZuAnalyticsServer::PostDataToServer() {
    auto fail = [this](const char* why) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].PostDataToServer: failed, {}", why);
    };
    if (!switchedOn || !remoteEnable() || !m_db) return fail("ZuKey or Remote not enable");
    if (isOverSize()) return fail("isOverSize");
    if (OpenedVersions().find(',') != std::string::npos) return fail("updated user will not send");
    if (m_db->isBot) return fail("user is bot");
    // With a sampling size of 10, a user who drew 10 passes and one who drew 11 does not.
    if (m_db->samplingNum > ZuRemote::Config().ZuAnalyticsServerSamplingSize)
        return fail("user not sample");
    if (isPostingData) return fail("is posting data");
    // The count must be above the threshold: with 5 in the config, 5 changes still wait and 6 go
    // out.
    if (m_db->numOfDataChanges <= ZuRemote::Config().ZuAnalyticsServerUpdateDataAfterNTimesChanges)
        return fail(
            "m_db.numOfDataChanges < "
            "Zu.Remote.Config.ZuAnalyticsServerUpdateDataAfterNTimesChanges");
    if (LogEnabled) log::Info("[ZuAnalyticsServer].PostDataToServer: called. ");
    // Set before the routine starts, so that a second call can't pass the test above in between.
    isPostingData = true;
    StartRoutine(&ZuAnalyticsServer::PostData);
}

std::string ZuAnalyticsServer::UserGuid() const {
    if (m_db && !m_db->userGuid.empty()) return m_db->userGuid;
    ZuStats* stats = Singleton<ZuStats>::Instance();
    return stats && stats->db() ? stats->db()->userGuid : std::string();
}

std::string ZuAnalyticsServer::ToUploadJson() const {
    if (!m_db) return "{}";
    // Ordered, so that the members keep the model's order.
    return nlohmann::ordered_json::parse(data::ToJson(*m_db)).dump();
}

Routine ZuAnalyticsServer::PostData() {
    // Set here too, because the routine is public and can be started without PostDataToServer.
    isPostingData = true;
    // Nothing goes out without an address.
    if (ZuKey::ZuAnalyticsServerUrl.empty() || !m_db) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].PostData: error = no address, text = ");
        // An early way out has to clear the flag as well, or PostDataToServer would report a
        // running post from then on.
        isPostingData = false;
        co_return;
    }
    HttpRequest request;
    request.url = ZuKey::ZuAnalyticsServerUrl + ZuKey::ZuAnalyticsServerPath;
    // The key joins sku, build version and user id with underscores, so the same user gets another
    // key when the version code changes.
    request.body =
        FormEncode({{"key", ZuKey::Sku + "_" + ZuKey::ProjectVersionCode + "_" + UserGuid()},
                    {"value", ToUploadJson()}});
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (!ZuKey::ZuServerApiKey.empty())
        request.headers.emplace_back("api_key", ZuKey::ZuServerApiKey);
    request.sensitiveHeaders = {"api_key"};
    request.timeoutSeconds = kRequestTimeoutSeconds;
    std::shared_ptr<const HttpTransfer> transfer = servicenet::Send(GetWorld(), std::move(request));
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    const HttpReply& reply = transfer->reply;
    // HTTP success alone is not enough: the body has to equal "success" exactly, so "Success"
    // counts as a failure. The change count then stays as it is, and a later call can try again.
    if (reply.Ok() && reply.body == updateSuccessRespondMsg) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer].PostData: text = {}", reply.body);
        if (m_db) m_db->numOfDataChanges = 0;
    } else if (LogEnabled) {
        log::Info("[ZuAnalyticsServer].PostData: error = {}, text = {}", reply.error, reply.body);
    }
    Save();
    isPostingData = false;
}

Routine ZuAnalyticsServer::TagUserIsUpdated() {
    // Init and the backdoor button can both lead here, so a second start leaves while the first
    // waits for its reply.
    if (m_isTagging) co_return;
    if (ZuKey::ZuAnalyticsServerUrl.empty() || !m_db) {
        if (LogEnabled)
            log::Info("[ZuAnalyticsServer].TagUserIsUpdated: error = no address, text = ");
        co_return;
    }
    m_isTagging = true;
    HttpRequest request;
    // The server's own route, appended to the upload address as it always was.
    request.url = ZuKey::ZuAnalyticsServerUrl + "/api/tagUpdated/wimble";
    request.body = FormEncode({{"userGuid", UserGuid()}});
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.timeoutSeconds = kRequestTimeoutSeconds;
    std::shared_ptr<const HttpTransfer> transfer = servicenet::Send(GetWorld(), std::move(request));
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    m_isTagging = false;
    const HttpReply& reply = transfer->reply;
    if (reply.Ok() && reply.body == updateSuccessRespondMsg) {
        // Only a confirmed tag is remembered on disk; after a failure CheckUserIsUpdated can start
        // the request again.
        if (m_db) m_db->serverTagUpdated = true;
        Save();
        if (LogEnabled) log::Info("[ZuAnalyticsServer].TagUserIsUpdated: text = {}", reply.body);
    } else if (LogEnabled) {
        log::Info("[ZuAnalyticsServer].TagUserIsUpdated: error = {}, text = {}", reply.error,
                  reply.body);
    }
}

void ZuAnalyticsServer::_RegisterBackdoor() {
    if (!switchedOn) {
        if (LogEnabled) log::Info("[ZuAnalyticsServer]._RegisterBackdoor: ZuKey not enable");
        return;
    }
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    // Captures nothing, so the buttons can hold copies of it, and the statistics are read at each
    // press, not at registration. Missing statistics give zeros.
    auto statsValues = [] {
        ZuStats* stats = Singleton<ZuStats>::Instance();
        const ZuStatsDb* db = stats ? stats->db() : nullptr;
        return std::vector<Value>{
            {"accumAppTimeInSeconds", db ? int(db->accumAppTimeInSeconds) : 0},
            {"numOfSessions", db ? db->numOfSessions : 0}};
    };
    // The title goes first because the panel puts the buttons that follow under the latest title.
    backdoor->AddTitle("[ ZuAnalyticsServer ]");
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("ZuAnalyticsServer Log Enabled = ") +
                            TrueFalse(LogEnabled));
    });
    backdoor->AddButton("Print Data (Client)", [] {
        if (auto* store = Singleton<ZuDatastore>::Instance())
            store->_PrintModelFromCache<ZuAnalyticsServerDb>();
    });
    backdoor->AddButton("Print Data (Server)", [this] {
        // A log line like the service's others: written only while its log switch is on.
        if (m_db && LogEnabled) log::Info("{}", data::ToJson(*m_db));
    });
    backdoor->AddButton("Log Event",
                        [this, statsValues] { LogEvent("ZuBackdoor_test", statsValues()); });
    // The same text serves as key and as event name, so once one press has been recorded, further
    // presses add nothing.
    backdoor->AddButton("Log Event Once", [this, statsValues] {
        LogEventOnce("ZuBackdoor_once", "ZuBackdoor_once", statsValues());
    });
    backdoor->AddButton("Update and Post Data", [] {
        if (auto* facade = Singleton<ZuAnalyticServerRez>::Instance())
            facade->PostAndUpdateDataToServer();
    });
    backdoor->AddButton("Tag User Updated(For Test Only)",
                        [this] { StartRoutine(&ZuAnalyticsServer::TagUserIsUpdated); });
}

}  // namespace wimbly
