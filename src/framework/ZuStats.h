#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Usage statistics across runs, kept as "Datastores/ZuStatsDb.xml".
struct ZuStatsDb {
    static constexpr std::string_view kModelName = "ZuStatsDb";

    ZuStatsDb();

    std::string appVersionsOpened;  // "6.3,6.4", oldest first
    std::string userGuid;
    std::string dateTimeFirstActive;  // XML date-times, UTC midnight
    std::string dateTimeLastActive;
    int64_t lastCallbackMinute = -1;
    int64_t lastCallbackSecond = -1;
    // A double: a float stops counting seconds after some months of play.
    double accumAppTimeInSeconds = 0;
    int numOfSessions = 0;
    int numOfDaysInstalled = 0;
    int numOfDaysActive = 0;

    int accumAppTimeInMinutes() const;
    int numOfDaysInstalledRounded() const;
    int numOfDaysActiveRounded() const;
    int accumAppTimeInMinutesRounded() const;

    template <class V>
    void Visit(V& v) {
        v("appVersionsOpened", appVersionsOpened);
        v("userGuid", userGuid);
        v("dateTimeFirstActive", dateTimeFirstActive);
        v("dateTimeLastActive", dateTimeLastActive);
        v("lastCallbackMinute", lastCallbackMinute);
        v("lastCallbackSecond", lastCallbackSecond);
        v("accumAppTimeInSeconds", accumAppTimeInSeconds);
        v("numOfSessions", numOfSessions);
        v("numOfDaysInstalled", numOfDaysInstalled);
        v("numOfDaysActive", numOfDaysActive);
    }
};

// App time: the foreground time of the app over all runs, the clock of the show-timing rules.
// It grows by one frame's real time every frame while the app is in the foreground.
class ZuStats : public Singleton<ZuStats> {
public:
    static constexpr std::string_view kTypeName = "ZuStats";

    bool LogEnabled = false;

    // Loads and updates the model, saves it and starts the clock.
    void Init();
    // Null until Init.
    ZuStatsDb* db() const { return db_; }
    void PrintStats();

    // 0 when the service has no model (before Init, or after Init failed).
    static int AppTimeInSeconds();
    static int AppTimeInMinutes();
    static int SessionTimeInSeconds();
    static int SessionTimeInMinutes();

    void _OnApplicationPause(bool) {}
    void _PrintZuConstant();

    Event<int> onEverySecondDelegate;
    Event<int> onEveryMinuteDelegate;

    // The version the statistics list as opened; from the build's configuration.
    static std::string AppVersion();

private:
    Routine TimeEnumerator();

    ZuStatsDb* db_ = nullptr;
    float sessionTimeInSeconds = 0;
    bool isAppPaused = false;
};

}  // namespace wimbly
