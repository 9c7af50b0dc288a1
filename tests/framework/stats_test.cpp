/*
 * Checks the stored date format and the play statistics built on it. DataFixture supplies a fake
 * device whose clock stands at kNow and a data folder that can be filled beforehand. The datastore
 * is brought up with Store() before ZuStats::Init, which loads or creates the record, counts the
 * session and saves. Restart() starts a new run on the same files, which shows what was really
 * written.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "DataFixture.h"
#include "framework/ZuDateTime.h"
#include "framework/ZuStats.h"

namespace wimbly {
namespace {

using testing::DataFixture;

// The fake device's clock: 2027-01-15 08:00 UTC.
constexpr double kNow = 1.8e9;

TEST(ZuDateTime, WritesAndReadsTheStoredForm) {
    struct Case {
        double seconds;
        int offset;
        const char* text;
    };
    // The offset's sign covers its minutes too: -5 * 3600 - 1800 is -19800 s, so 08:00 UTC is
    // written as 02:30 with -05:30. The last row lies before 1970 and must give a negative number.
    const Case cases[] = {
        {0, 0, "1970-01-01T00:00:00+00:00"},
        {kNow, 3600, "2027-01-15T09:00:00+01:00"},
        {kNow, -5 * 3600 - 1800, "2027-01-15T02:30:00-05:30"},
        {-86400, 0, "1969-12-31T00:00:00+00:00"},
    };
    // Each row is checked both ways, and the offset is read back separately because Parse returns
    // plain UTC seconds.
    for (const Case& c : cases) {
        EXPECT_EQ(ZuDateTime::Format(c.seconds, c.offset), c.text);
        EXPECT_EQ(ZuDateTime::Parse(c.text), c.seconds) << c.text;
        EXPECT_EQ(ZuDateTime::OffsetOf(c.text), c.offset) << c.text;
    }
    EXPECT_EQ(ZuDateTime::FormatUtc(kNow), "2027-01-15T08:00:00Z");
    EXPECT_EQ(ZuDateTime::Parse("2027-01-15T08:00:00Z"), kNow);
    // The fraction counts and the offset is taken off: 09:00:00.25 at +01:00 is 08:00:00.25 UTC.
    EXPECT_NEAR(*ZuDateTime::Parse("2027-01-15T09:00:00.2500000+01:00"), kNow + 0.25, 1e-6);
    // A date without a time means midnight UTC, eight hours before kNow.
    EXPECT_EQ(ZuDateTime::Parse("2027-01-15"), kNow - 8 * 3600);
    // A month 13, missing seconds or an offset without minutes refuses the whole text.
    for (const char* bad : {"", "abc", "2027-13-01", "2027-01-15T09:00", "2027-01-15T09:00:00+1"})
        EXPECT_FALSE(ZuDateTime::Parse(bad)) << bad;
    // The result is the UTC instant of local midnight. Seventeen hours east it is 01:00 on the
    // 16th, so that day began one hour ago, at 07:00 UTC.
    EXPECT_EQ(ZuDateTime::StartOfDay(kNow, 0), kNow - 8 * 3600);
    // 08:00 UTC is already the next day 17 hours east.
    EXPECT_EQ(ZuDateTime::StartOfDay(kNow, 17 * 3600), kNow - 8 * 3600 + 7 * 3600);
}

TEST(ZuStats, FirstStartCountsASessionAndSavesAtOnce) {
    DataFixture t;
    // Before Init there is no record, and the app time reads as 0.
    EXPECT_EQ(ZuStats::AppTimeInSeconds(), 0);
    ZuStats& stats = *Singleton<ZuStats>::Instance();
    t.Store();
    stats.Init();
    ASSERT_TRUE(stats.db());
    const ZuStatsDb& db = *stats.db();
    EXPECT_EQ(db.numOfSessions, 1);
    EXPECT_EQ(db.numOfDaysInstalled, 0);
    EXPECT_EQ(db.appVersionsOpened, ZuStats::AppVersion());
    // The day is stored as its midnight although the clock says 08:00.
    EXPECT_EQ(db.dateTimeFirstActive, "2027-01-15T00:00:00Z");
    // 32 lower-case hexadecimal digits and four dashes, at positions 8, 13, 18 and 23.
    ASSERT_EQ(db.userGuid.size(), 36u);
    for (size_t i = 0; i < db.userGuid.size(); ++i) {
        const char c = db.userGuid[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(c, '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << c;
    }
    // No frame or pause has run since Init, so Init itself wrote the file.
    EXPECT_NE(t.Read("ZuStatsDb").find("<numOfSessions>1</numOfSessions>"), std::string::npos);
}

TEST(ZuStats, LaterStartsKeepTheIdentifierAndAddTheirVersionOnce) {
    const std::string version = ZuStats::AppVersion();
    struct Case {
        std::string opened, firstActive;
        std::string expectedOpened;
        int expectedDays;
    };
    // The current version counts as listed when the text contains it anywhere, so "1" + version
    // stays as it is. An empty list gets the version without a comma. Days are differences of the
    // dates as written: the 12th to the 15th is 3, and 23:30 on the 14th at -05:00 is 1, although
    // it is already the 15th in UTC.
    const Case cases[] = {
        {"6.0", "2027-01-12T00:00:00Z", "6.0," + version, 3},
        {"1" + version, "2027-01-15T00:00:00Z", "1" + version, 0},
        {"", "2027-01-14T23:30:00-05:00", version, 1},   // the date as written counts
        {version, "2027-01-20T00:00:00Z", version, -5},  // a clock set back is stored as it is
    };
    for (const Case& c : cases) {
        DataFixture t;
        // Written before Store(), so that this run finds a record of an earlier session.
        t.Write("ZuStatsDb", "<ZuStatsDb><appVersionsOpened>" + c.opened +
                                 "</appVersionsOpened><userGuid>kept</userGuid>"
                                 "<dateTimeFirstActive>" +
                                 c.firstActive +
                                 "</dateTimeFirstActive><numOfSessions>1</numOfSessions>"
                                 "<numOfDaysActive>-2</numOfDaysActive></ZuStatsDb>");
        t.Store();
        ZuStats& stats = *Singleton<ZuStats>::Instance();
        stats.Init();
        const ZuStatsDb& db = *stats.db();
        EXPECT_EQ(db.appVersionsOpened, c.expectedOpened) << c.opened;
        EXPECT_EQ(db.numOfDaysInstalled, c.expectedDays) << c.firstActive;
        EXPECT_EQ(db.numOfSessions, 2);
        EXPECT_EQ(db.userGuid, "kept");
        // The -2 in the file has become 0, whereas the days installed may stay negative.
        EXPECT_EQ(db.numOfDaysActive, 0);
    }
}

TEST(ZuStats, AppTimeCountsForegroundFramesInADouble) {
    DataFixture t;
    t.Store();
    ZuStats& stats = *Singleton<ZuStats>::Instance();
    stats.Init();
    stats.db()->accumAppTimeInSeconds = 90.7;
    // Seconds and minutes are cut, not rounded: 90.7 gives 90, and 90 s gives 1 minute.
    EXPECT_EQ(ZuStats::AppTimeInSeconds(), 90);
    EXPECT_EQ(ZuStats::AppTimeInMinutes(), 1);

    // Two seconds' worth of paused frames must add nothing, while the sixty that follow add one
    // second.
    t.world().SetPaused(true);
    t.Frames(120);
    EXPECT_DOUBLE_EQ(stats.db()->accumAppTimeInSeconds, 90.7);
    t.world().SetPaused(false);
    t.Frames(60);
    EXPECT_NEAR(stats.db()->accumAppTimeInSeconds, 91.7, 1e-9);

    // Half a year of play: a float would no longer move by a frame.
    const double start = 16777216.5;
    // From 2^24 = 16777216 upwards neighbouring floats lie 2 apart, so adding a sixtieth of a
    // second would change nothing.
    stats.db()->accumAppTimeInSeconds = start;
    t.Frames(60);
    EXPECT_NEAR(stats.db()->accumAppTimeInSeconds, start + 1, 1e-6);
    // The pause saves the record; the frames before it changed it in memory.
    t.Store()._OnApplicationPause(true);
    t.Restart();
    t.Store();
    Singleton<ZuStats>::Instance()->Init();
    EXPECT_NEAR(Singleton<ZuStats>::Instance()->db()->accumAppTimeInSeconds, start + 1, 1e-6);
    // The text must keep all the whole digits, with neither an exponent nor a shortened number.
    EXPECT_NE(t.Read("ZuStatsDb").find("<accumAppTimeInSeconds>16777217."), std::string::npos)
        << t.Read("ZuStatsDb");
}

}  // namespace
}  // namespace wimbly
