#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace wimbly {

// What the analytics server is sent, kept as "Datastores/ZuAnalyticsServerDb.xml". The member
// order is also the order of the uploaded JSON.
struct ZuAnalyticsServerDb {
    static constexpr std::string_view kModelName = "ZuAnalyticsServerDb";

    struct Stage {
        int numOfWrong = 0;
        bool hasUsedClue = false;
        bool hasUsedSolution = false;
        float accumTimeInSecond = 0;
        bool isVideoRecEnabled = false;
        bool isClickLikeBtn = false;
        int accumCoinSpentOnExit = 0;
        int accumCoinEarnOnExit = 0;
        std::string sku;
        int order = 0;
        template <class V>
        void Visit(V& v);
    };
    struct Event {
        struct Value {
            std::string label;
            int value = 0;
            template <class V>
            void Visit(V& v) {
                v("label", label);
                v("value", value);
            }
        };
        std::string createdAt;
        std::string versionCode;
        int appTimeInSeconds = 0;
        int highestStageNum = 0;
        std::vector<Value> values;
        int number = 0;
        std::string name;
        // Stamped with the clock, the build and the player record.
        static Event Make(const std::string& name, const std::vector<Value>& values, int number);
        template <class V>
        void Visit(V& v);
    };
    struct Session {
        int number = 0;
        int durationTimeInSecond = 0;
        std::string date;
        template <class V>
        void Visit(V& v) {
            v("number", number);
            v("durationTimeInSecond", durationTimeInSecond);
            v("date", date);
        }
    };

    ZuAnalyticsServerDb();

    int AppDbSchemaVersion = 2;
    bool isBot = true;
    std::vector<std::string> eventNameLog;
    int lastSessionTime = -1;
    std::string lastSessionDate;
    bool isPaidVersion = false;
    std::string createdAt;
    std::string updatedAt;
    int numOfFBFriends = -1;
    std::vector<Stage> stages;
    std::vector<Event> events;
    std::vector<Session> sessions;
    int dbSchemaVersion = 0;
    int numOfDataChanges = 0;
    int samplingNum = 0;
    bool serverTagUpdated = false;
    std::string userGuid;
    std::string platform;
    std::string version;
    std::string country;
    std::string language;
    int accumAppTimeInSeconds = 0;
    int numOfDaysInstalled = 0;
    int numOfDaysActive = 0;
    bool backdoorAllowed = false;
    bool isVideoRecEnabled = false;
    int numOfSessions = 0;
    int numOfEvents = 0;
    int highestStageNum = 0;
    int totalCoinsEarned = 0;
    int totalCoinsSpent = 0;
    int ABTestingIdx = 0;
    int curIQ = 0;

    // "2019-05-04 13:20:11Z".
    static std::string UtcNowText();

    template <class V>
    void Visit(V& v);
};

// An older shape of the client's interface, with single-value events. The client below does not
// implement it; it stays declared for a client that would.
class IZuAnalyticsServer {
public:
    virtual ~IZuAnalyticsServer() = default;
    virtual bool LogEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void Init() = 0;
    virtual ZuAnalyticsServerDb* Db() const = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& valueLabel,
                          int value) = 0;
    virtual void LogEventOnce(const std::string& eventName, const std::string& valueLabel,
                              int value) = 0;
    virtual void SaveDataToDevice() = 0;
    virtual void PostDataToServer() = 0;
};

// The client of the maker's analytics server: keeps the model above, logs numbered events into
// it, uploads it whole when enough has changed and the user is sampled, and tags a user who
// updated from an older version once. Switched off in this build (`switchedOn` follows
// ZuKey::EnableZuAnalyticsServer); it then only loads its model and starts the facade. Uploads go
// to ZuKey::ZuAnalyticsServerUrl with the API key in their header; with no address nothing is sent.
class ZuAnalyticsServer : public Singleton<ZuAnalyticsServer> {
public:
    static constexpr std::string_view kTypeName = "ZuAnalyticsServer";
    static constexpr std::string_view updateSuccessRespondMsg = "success";
    static constexpr double kMaxModelMegabytes = 5.0;
    static constexpr float kRequestTimeoutSeconds = 20;
    using Value = ZuAnalyticsServerDb::Event::Value;

    ZuAnalyticsServer();

    bool LogEnabled = false;
    // ZuKey::EnableAllTech and ZuKey::EnableZuAnalyticsServer; the switch may be turned on for a
    // test or a developer build.
    bool switchedOn;

    void Init();
    ZuAnalyticsServerDb* Db() const { return m_db; }
    bool remoteEnable() const;
    void CheckUserIsUpdated();
    // The model's file is over 5 MB; a file not yet written has size 0.
    bool isOverSize() const;
    void LogEvent(const std::string& eventName, const std::vector<Value>& values);
    void LogEventOnce(const std::string& uniqueEventName, const std::string& eventName,
                      const std::vector<Value>& values);
    void PostDataToServer();
    Routine PostData();
    Routine TagUserIsUpdated();
    bool IsPostingData() const { return isPostingData; }
    bool IsTagging() const { return m_isTagging; }
    // The model as the upload carries it: compact JSON in member order.
    std::string ToUploadJson() const;
    // The id the tag and the upload name the user by: the model's, else the statistics' one.
    std::string UserGuid() const;

    void _RegisterBackdoor();

private:
    std::filesystem::path ModelPath() const;
    void Save();

    ZuAnalyticsServerDb* m_db = nullptr;
    bool isPostingData = false;
    bool m_isTagging = false;
};

template <class V>
void ZuAnalyticsServerDb::Stage::Visit(V& v) {
    v("numOfWrong", numOfWrong);
    v("hasUsedClue", hasUsedClue);
    v("hasUsedSolution", hasUsedSolution);
    v("accumTimeInSecond", accumTimeInSecond);
    v("isVideoRecEnabled", isVideoRecEnabled);
    v("isClickLikeBtn", isClickLikeBtn);
    v("accumCoinSpentOnExit", accumCoinSpentOnExit);
    v("accumCoinEarnOnExit", accumCoinEarnOnExit);
    v("sku", sku);
    v("order", order);
}

template <class V>
void ZuAnalyticsServerDb::Event::Visit(V& v) {
    v("createdAt", createdAt);
    v("versionCode", versionCode);
    v("appTimeInSeconds", appTimeInSeconds);
    v("highestStageNum", highestStageNum);
    v("values", values, "Value");
    v("number", number);
    v("name", name);
}

template <class V>
void ZuAnalyticsServerDb::Visit(V& v) {
    v("AppDbSchemaVersion", AppDbSchemaVersion);
    v("isBot", isBot);
    v("eventNameLog", eventNameLog);
    v("lastSessionTime", lastSessionTime);
    v("lastSessionDate", lastSessionDate);
    v("isPaidVersion", isPaidVersion);
    v("createdAt", createdAt);
    v("updatedAt", updatedAt);
    v("numOfFBFriends", numOfFBFriends);
    v("stages", stages, "Stage");
    v("events", events, "Event");
    v("sessions", sessions, "Session");
    v("dbSchemaVersion", dbSchemaVersion);
    v("numOfDataChanges", numOfDataChanges);
    v("samplingNum", samplingNum);
    v("serverTagUpdated", serverTagUpdated);
    v("userGuid", userGuid);
    v("platform", platform);
    v("version", version);
    v("country", country);
    v("language", language);
    v("accumAppTimeInSeconds", accumAppTimeInSeconds);
    v("numOfDaysInstalled", numOfDaysInstalled);
    v("numOfDaysActive", numOfDaysActive);
    v("backdoorAllowed", backdoorAllowed);
    v("isVideoRecEnabled", isVideoRecEnabled);
    v("numOfSessions", numOfSessions);
    v("numOfEvents", numOfEvents);
    v("highestStageNum", highestStageNum);
    v("totalCoinsEarned", totalCoinsEarned);
    v("totalCoinsSpent", totalCoinsSpent);
    v("ABTestingIdx", ABTestingIdx);
    v("curIQ", curIQ);
}

}  // namespace wimbly
