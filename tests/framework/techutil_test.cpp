/*
 * Checks the brace-list parsers, the show-timing rule built on them and a set of small conversion
 * helpers. A timing list such as {600,900} gives the app time that must pass before each next
 * show, counted from the last one. __ProcessTimingString decides from values passed in, while
 * CheckTimeInSecondsReached takes them from the stored record of an identifier and from ZuStats. A
 * yes changes nothing by itself: the caller has to report the show with SetTimeInSecondsReached,
 * which moves the time and the count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "../engine/FakePlatform.h"
#include "CommaLocale.h"
#include "DataFixture.h"
#include "base/Log.h"
#include "framework/ZuShowTimingDb.h"
#include "framework/ZuStats.h"
#include "framework/ZuTechUtil.h"

namespace wimbly {
namespace {

using IntList = std::optional<std::vector<int>>;

// Looks at the newest log line alone and accepts the text anywhere in it, not just at the start.
// An empty log gives false.
bool LastLogStartsWith(std::string_view text) {
    const auto lines = log::Recent();
    return !lines.empty() && lines.back().find(text) != std::string::npos;
}

TEST(BraceList, ParsesIntegers) {
    // Braces at the ends are dropped whichever way they face, and blanks around a number are
    // ignored. An empty piece is skipped, so "1,,2" gives two numbers, but a piece of blanks is an
    // error. One bad piece or a value beyond int refuses the whole list, which is nullopt and not
    // the same as an empty list.
    const std::pair<std::string_view, IntList> cases[] = {
        {"{60,300,600,900,-1}", std::vector{60, 300, 600, 900, -1}},
        {"{}", std::vector<int>{}},
        {"", std::vector<int>{}},
        {"1,,2", std::vector{1, 2}},
        {"{1, 2}", std::vector{1, 2}},
        {"{ +7 ,\t-3}", std::vector{7, -3}},
        {"}{-2147483648,2147483647{", std::vector{INT_MIN, INT_MAX}},
        {"{1, ,2}", std::nullopt},
        {"{a}", std::nullopt},
        {"{2147483648}", std::nullopt},
        {"{1.5}", std::nullopt},
        {"{0x10}", std::nullopt},
        {"{+-1}", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ZuTechUtil::ConvertStringtoIntArray(text), expected) << text;
        if (!expected) {
            // The refusal must be the newest line, so nothing may be logged between the call and
            // this check.
            EXPECT_TRUE(LastLogStartsWith("ConvertStringtoIntArray exception: "));
        }
    }
    EXPECT_EQ(ZuTechUtil::ConvertStringtoIntArray(std::nullopt), std::nullopt);
}

TEST(BraceList, ReadsDecimalPointsTheSameInEveryLocale) {
    using Doubles = std::optional<std::vector<double>>;
    // Declared outside the block so that the results can be compared once the comma locale's scope
    // has ended.
    Doubles doubles, bad, infinite;
    {
        testing::CommaLocale comma;
        ASSERT_TRUE(comma.Active()) << comma.Why();
        doubles = ZuTechUtil::ConvertStringtoDoubleArray("{6.3, -1.25,1e2}");
        // The comma still separates pieces in this locale; the semicolon is what spoils the second
        // one.
        bad = ZuTechUtil::ConvertStringtoDoubleArray("{6,3;}");
        // Infinity is refused although the usual number parsers accept the word.
        infinite = ZuTechUtil::ConvertStringtoDoubleArray("{inf}");
    }
    EXPECT_EQ(doubles, (std::vector{6.3, -1.25, 100.0}));
    EXPECT_EQ(bad, std::nullopt);
    EXPECT_EQ(infinite, std::nullopt);
}

TEST(BraceList, SplitsStrings) {
    using Strings = std::vector<std::string>;
    EXPECT_EQ(ZuTechUtil::ConvertStringtoStringArray("{ a ,b,, c}", true),
              (Strings{"a", "b", "c"}));
    // Pieces are tested for emptiness before they are trimmed: two blanks become an empty string
    // that is kept, while the nothing between two commas is dropped.
    EXPECT_EQ(ZuTechUtil::ConvertStringtoStringArray("{ a ,  ,b}", true), (Strings{"a", "", "b"}));
    EXPECT_EQ(ZuTechUtil::ConvertStringtoStringArray("{ a ,b}", false), (Strings{" a ", "b"}));
    EXPECT_EQ(ZuTechUtil::ConvertStringtoStringArray(std::nullopt, true), std::nullopt);
}

// Asks once a second of app time and records every show the rule allows.
std::vector<int> Shows(std::string_view list, int until) {
    // The loop plays the caller's part: last and count change only after a yes, as a stored record
    // would.
    std::vector<int> shows;
    int last = 0, count = 0;
    for (int appTime = 0; appTime <= until; ++appTime) {
        if (ZuTechUtil::__ProcessTimingString(list, "prompt", appTime, last, count, false)) {
            shows.push_back(appTime);
            last = appTime;
            ++count;
        }
    }
    return shows;
}

TEST(ShowTiming, FollowsTheIntervalsAndTheirRepeats) {
    // Each interval runs from the show before it: 600, then 600 + 900 = 1500, then 1500 + 1500 =
    // 3000, and then the list is used up. A closing -1 repeats the last interval without end. A
    // closing -2 gives two more shows, here 200 and 250; in the middle it gives one, so
    // {60,-2,300} goes 60, 120, 420. An empty or unreadable list is never due.
    const std::pair<std::string_view, std::vector<int>> cases[] = {
        {"{120,120,-1}", {120, 240, 360, 480, 600}},
        {"{600,900,1500}", {600, 1500, 3000}},
        {"{30,1800,-1}", {30, 1830, 3630, 5430}},
        {"{100,50,-2}", {100, 150, 200, 250}},
        {"{60,-2,300}", {60, 120, 420}},
        {"{}", {}},
        {"{x}", {}},
    };
    for (const auto& [list, shows] : cases) {
        // {120,120,-1} never ends, so it is cut at its last expected show. The next show of
        // {30,1800,-1} would be at 7230, past 6000.
        const int until = list == "{120,120,-1}" ? 600 : 6000;
        EXPECT_EQ(Shows(list, until), shows) << list;
    }
    // A leading -1 is due at every check; -3 for the first three shows only.
    for (int count = 0; count < 5; ++count) {
        EXPECT_TRUE(ZuTechUtil::__ProcessTimingString("{-1}", "p", 0, 0, count, false));
        EXPECT_EQ(ZuTechUtil::__ProcessTimingString("{-3}", "p", 0, 0, count, false), count < 3);
    }
}

TEST(ShowTiming, MissingListIsNeverDueAndLogged) {
    // At app time 1000 with no earlier show almost any interval would have passed, so the no comes
    // from the missing list.
    EXPECT_FALSE(ZuTechUtil::__ProcessTimingString(std::nullopt, "p", 1000, 0, 0, false));
    EXPECT_TRUE(LastLogStartsWith("[ZuUtil] ShowTimingInSeconds showTimingString == null"));
}

TEST(ShowTiming, ServerIntervalsDoNotWrapRound) {
    // 2e9 s after a show at 2e9 lies past any 32-bit app time; in 32 bits the sum turns negative.
    EXPECT_FALSE(
        ZuTechUtil::__ProcessTimingString("{0,2000000000}", "p", INT_MAX, 2000000000, 1, false));
    // With five shows the -1 applies and the sum is 2147483647 twice, 4294967294. In 32 bits that
    // is -2, which would be due at once.
    EXPECT_FALSE(ZuTechUtil::__ProcessTimingString("{2147483647,2147483647,-1}", "p", INT_MAX,
                                                   INT_MAX, 5, false));
    // Reaching the interval exactly is enough, even at the largest int.
    EXPECT_TRUE(ZuTechUtil::__ProcessTimingString("{2147483647}", "p", INT_MAX, 0, 0, false));
}

TEST(ShowTiming, RecordsArePerIdentifierMadeOnFirstAskAndKeptByTheDatastore) {
    testing::DataFixture f;
    f.Store();
    ZuShowTimingDb& db = ZuShowTimingDb::Db();
    // Db() hands out the datastore's own model and not a second copy, so the changes made through
    // it are the ones that get saved.
    EXPECT_EQ(&db, &f.Store().GetModel<ZuShowTimingDb>());
    EXPECT_EQ(db.dbSchemaVersion, ZuShowTimingDb::AppDbSchemaVersion);
    // A new model is saved on its first use, raised to this program's schema.
    EXPECT_NE(f.Read("ZuShowTimingDb").find("<dbSchemaVersion>1</dbSchemaVersion>"),
              std::string::npos);
    EXPECT_FALSE(ZuTechUtil::CheckTimeInSecondsReached("{600}", "CrossSellAd", false));
    ASSERT_EQ(db.dataList.size(), 1u);
    EXPECT_EQ(db.dataList.back().identifier, "CrossSellAd");
    EXPECT_EQ(db.dataList.back().showCount, 0);
    // Made and saved even though the answer was no.
    EXPECT_NE(f.Read("ZuShowTimingDb").find("CrossSellAd"), std::string::npos);

    // The first interval is 0, so the first show is due at app time 0.
    EXPECT_TRUE(ZuTechUtil::CheckTimeInSecondsReached("{0,600}", "RateUs", false));
    ZuTechUtil::SetTimeInSecondsReached("RateUs");
    ZuTechUtil::SetTimeInSecondsReached("RateUs");
    EXPECT_EQ(ZuShowTimingDb::GetData("RateUs").showCount, 2);
    // Identifiers are told apart by case, and GetData makes a missing record. This line therefore
    // adds the third one counted next.
    EXPECT_EQ(ZuShowTimingDb::GetData("rateus").showCount, 0);
    EXPECT_EQ(db.dataList.size(), 3u);
    // Two shows used the whole list, so no third is due.
    EXPECT_FALSE(ZuTechUtil::CheckTimeInSecondsReached("{0,600}", "RateUs", false));

    // The next run reads the records back from the file.
    f.Restart();
    f.Store();
    EXPECT_EQ(ZuShowTimingDb::Db().dataList.size(), 3u);
    EXPECT_EQ(ZuShowTimingDb::GetData("RateUs").showCount, 2);
    // Both the count and the answer survive the restart, so a used-up list stays used up.
    EXPECT_FALSE(ZuTechUtil::CheckTimeInSecondsReached("{0,600}", "RateUs", false));
}

// The rule's clock is the statistics' app time.
TEST(ShowTiming, CountsInAppTime) {
    testing::DataFixture f;
    f.Store();
    Singleton<ZuStats>::Instance()->Init();
    EXPECT_FALSE(ZuTechUtil::CheckTimeInSecondsReached("{2,-1}", "Prompt", false));
    f.Seconds(2.1);
    EXPECT_TRUE(ZuTechUtil::CheckTimeInSecondsReached("{2,-1}", "Prompt", false));
    ZuTechUtil::SetTimeInSecondsReached("Prompt");
    // The time is kept in whole seconds: 2.1 is stored as 2, so the next show is due at 4, which
    // two more seconds reach.
    EXPECT_EQ(ZuShowTimingDb::GetData("Prompt").lastShowTime, 2);
    EXPECT_FALSE(ZuTechUtil::CheckTimeInSecondsReached("{2,-1}", "Prompt", false));
    f.Seconds(2);
    EXPECT_TRUE(ZuTechUtil::CheckTimeInSecondsReached("{2,-1}", "Prompt", false));
}

// A small model for the helpers below. The "<" in the name tells escaped output from plain, and
// the list is a field that has no single value.
struct Sample {
    static constexpr std::string_view kModelName = "Sample";
    int count = 3;
    std::string name = "a<b";
    std::vector<int> list{1};
    template <class V>
    void Visit(V& v) {
        v("count", count);
        v("name", name);
        v("list", list, "int");
    }
};

TEST(ZuTechUtil, SmallHelpers) {
    const std::string xml = ZuTechUtil::ConvertObjectToXmlString(Sample{}, "it", false);
    EXPECT_EQ(xml.find("<?xml"), xml.npos);
    EXPECT_NE(xml.find("<count>3</count>"), xml.npos);
    // The dictionary takes the single values as unescaped text and leaves the list out.
    EXPECT_EQ(ZuTechUtil::ConvertObjectToDictionary(Sample{}),
              (std::map<std::string, std::string>{{"count", "3"}, {"name", "a<b"}}));

    EXPECT_EQ(ZuTechUtil::PadZero(5, 4), "0005");
    EXPECT_EQ(ZuTechUtil::PadZero(12345, 4), "12345");
    // The width counts digits and not the sign, and a number that is already longer is kept whole.
    EXPECT_EQ(ZuTechUtil::PadZero(-5, 4), "-0005");
    // The result is the first bucket not below the value, so 3 stays 3, and anything above the
    // last bucket gives the last one.
    const int buckets[] = {0, 1, 3, 5, 10};
    EXPECT_EQ(ZuTechUtil::RoundUpToNearestNumber(2.5f, buckets), 3);
    EXPECT_EQ(ZuTechUtil::RoundUpToNearestNumber(3.f, buckets), 3);
    EXPECT_EQ(ZuTechUtil::RoundUpToNearestNumber(99.f, buckets), 10);
    // With a step in place of buckets, zero goes up to the first multiple and not to 0.
    EXPECT_EQ(ZuTechUtil::RoundUpToNearestNumber(0.f, 5), 5);
    EXPECT_EQ(ZuTechUtil::RoundUpToNearestNumber(11.f, 5), 15);
    // Digits are read in pairs, in either case, and the odd one at the end is dropped.
    EXPECT_EQ(ZuTechUtil::StringToByte("0aFF7"), (std::vector<unsigned char>{0x0A, 0xFF}));
    EXPECT_FALSE(ZuTechUtil::IsStringEncrypted("<?xml version=\"1.0\"?><RemoteConfig/>"));
    EXPECT_TRUE(ZuTechUtil::IsStringEncrypted("8F00AA"));
    EXPECT_EQ(ZuTechUtil::ConvertDictionaryToString({{"a", "1"}, {"b", "2"}}, false),
              "[ a ] = 1\n[ b ] = 2\n");
    using Map = std::map<std::string, int>;
    // On a shared key the later dictionary wins, so b becomes 2.
    EXPECT_EQ(ZuTechUtil::MergeDictionaries(Map{{"a", 1}, {"b", 1}}, Map{{"b", 2}}, Map{{"c", 3}}),
              (Map{{"a", 1}, {"b", 2}, {"c", 3}}));
}

}  // namespace
}  // namespace wimbly
