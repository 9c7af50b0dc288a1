/*
 * Keeps usage figures in a ZuStatsDb model that the datastore holds. Init updates the figures for
 * this run, saves them, then publishes the model through db_ and starts TimeEnumerator, which adds
 * to the app time in memory frame by frame. The static app-time getters go through the singleton
 * and read 0 while db_ is unset, so Init has to come first.
 */
#include "framework/ZuStats.h"

#include <cmath>
#include <random>

#include "engine/data/Xml.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuDateTime.h"
#include "framework/ZuKey.h"
#include "framework/ZuKeyUtil.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

// The first bucket not below the value, else the last one.
int RoundUp(int value, std::initializer_list<int> buckets) {
    // The buckets must ascend, and there must be at least one, since the last is read when none
    // fits: of {0, 1, 3, 5, 10}, 4 gives 5 and 12 gives 10.
    for (int bucket : buckets) {
        if (bucket >= value) return bucket;
    }
    return *(buckets.end() - 1);
}

std::string NewGuid() {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy(),
                       static_cast<unsigned>(ZuDateTime::NowUtcSeconds())};
    std::mt19937_64 random(seed);
    uint64_t high = random(), low = random();
    high = (high & ~0xF000ull) | 0x4000ull;            // version 4
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // the standard variant
    // Padding each half to 16 digits keeps leading zeros, so the cuts below fall at 8-4-4-4-12 for
    // any value.
    const std::string hex = fmt::format("{:016x}{:016x}", high, low);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

}  // namespace

// Both dates begin as today, so a new model counts 0 days installed on its first day.
ZuStatsDb::ZuStatsDb()
    : dateTimeFirstActive(ZuDateTime::TodayUtcText()),
      dateTimeLastActive(ZuDateTime::TodayUtcText()) {}

int ZuStatsDb::accumAppTimeInMinutes() const {
    return static_cast<int>(std::floor(accumAppTimeInSeconds / 60));
}
int ZuStatsDb::numOfDaysInstalledRounded() const {
    return RoundUp(numOfDaysInstalled, {0, 1, 3, 5, 10, 15, 20, 25, 30, 60, 90, 180});
}
int ZuStatsDb::numOfDaysActiveRounded() const {
    return RoundUp(numOfDaysActive, {0, 1, 3, 5, 10, 15, 20, 25, 30, 60, 90, 180});
}
// Minutes are floored before the bucket is chosen: 239 seconds is 3 minutes and stays 3, while 240
// seconds is 4 and becomes 5.
int ZuStatsDb::accumAppTimeInMinutesRounded() const {
    return RoundUp(accumAppTimeInMinutes(), {0, 1, 3, 5, 10, 20, 30, 60, 120, 300, 600, 1800});
}

std::string ZuStats::AppVersion() {
    return ZuKey::AppVersion;
}

void ZuStats::Init() {
    auto* datastore = Singleton<ZuDatastore>::Instance();
    if (!datastore) return;
    ZuStatsDb& db = datastore->GetModel<ZuStatsDb>();

    const double today = ZuDateTime::StartOfDay(ZuDateTime::NowUtcSeconds(), 0);
    // An unreadable first date leaves the stored day count as it was.
    if (auto first = ZuDateTime::Parse(db.dateTimeFirstActive)) {
        // The date part as written, whatever zone the text carries.
        const double firstDay =
            ZuDateTime::StartOfDay(*first + ZuDateTime::OffsetOf(db.dateTimeFirstActive), 0);
        // Both ends are day starts, so the time of day plays no part: first opened on the 1st and
        // now on the 4th, 259200 / 86400 gives 3.
        db.numOfDaysInstalled = static_cast<int>(std::floor((today - firstDay) / 86400));
    }
    if (db.numOfDaysActive < 0) db.numOfDaysActive = 0;

    const std::string version = AppVersion();
    if (db.appVersionsOpened.empty())
        db.appVersionsOpened = version;
    else if (db.appVersionsOpened.find(version) == std::string::npos)
        db.appVersionsOpened += "," + version;
    // This counts calls of Init, so a second call in one run would add another session.
    ++db.numOfSessions;
    // The id is made once and then kept, because the save below stores it for later runs.
    if (db.userGuid.empty()) db.userGuid = NewGuid();
    datastore->SaveModelToDisk<ZuStatsDb>();

    // App time reads 0 unless Init got this far.
    db_ = &db;
    if (LogEnabled) log::Info("ZuStats :: Init Successful!\n");
    RestartRoutine(&ZuStats::TimeEnumerator);
}

Routine ZuStats::TimeEnumerator() {
    for (;;) {
        // Waiting first means that the pass started by Init adds no time until a frame has gone
        // by.
        co_await NextFrame();
        // Frames keep running in the background, but their time is not the app's.
        if (db_ && !GetWorld().IsPaused()) db_->accumAppTimeInSeconds += World::kFrameSeconds;
    }
}

int ZuStats::AppTimeInSeconds() {
    auto* stats = Singleton<ZuStats>::Instance();
    if (!stats || !stats->db_) return 0;
    // Fractions are dropped, so 59.9 seconds reads as 59.
    return static_cast<int>(std::floor(stats->db_->accumAppTimeInSeconds));
}

int ZuStats::AppTimeInMinutes() {
    auto* stats = Singleton<ZuStats>::Instance();
    if (!stats || !stats->db_) return 0;
    return stats->db_->accumAppTimeInMinutes();
}

int ZuStats::SessionTimeInSeconds() {
    auto* stats = Singleton<ZuStats>::Instance();
    return stats ? static_cast<int>(std::floor(stats->sessionTimeInSeconds)) : 0;
}

int ZuStats::SessionTimeInMinutes() {
    auto* stats = Singleton<ZuStats>::Instance();
    return stats ? static_cast<int>(std::floor(stats->sessionTimeInSeconds / 60)) : 0;
}

void ZuStats::PrintStats() {
    std::string text = "Printing ZuStats...\n\n========== ZUSTATS - APP STATS ==========\n\n";
    // Without a model only the heading is logged.
    if (db_) {
        std::string xml = data::ToXml(*db_, ZuStatsDb::kModelName);
        // Without the declaration line.
        if (xml.rfind("<?xml", 0) == 0) {
            // If no line break follows the declaration, the whole text is dropped.
            const size_t end = xml.find('\n');
            xml.erase(0, end == std::string::npos ? xml.size() : end + 1);
        }
        text += fmt::format(
            "accumAppTimeInSeconds=[ {} seconds ]\naccumAppTimeInMinutes=[ {} minutes ]\n"
            "numOfDaysInstalled=[ {} days ]\nnumOfDaysActive=[ {} days ]\n\n"
            "========== ZUSTATS - Game Stats ========== \n\n{}\n\n\n",
            AppTimeInSeconds(), db_->accumAppTimeInMinutes(), db_->numOfDaysInstalled,
            db_->numOfDaysActive, xml);
    }
    // The text goes in as an argument, so that braces inside the XML are not read as placeholders.
    log::Info("{}", text);
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus("ZuStats printed on log. See log.");
}

void ZuStats::_PrintZuConstant() {
    ZuKeyUtil::_PrintZuConstant();
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus("Zu Constants printed on log. See log.");
}

}  // namespace wimbly
