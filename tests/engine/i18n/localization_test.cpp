/*
 * Tests loading, fallback, checking and formatting of the game's texts through Localization. The
 * fixture writes small JSON files for three languages into a temporary folder and loads them, and
 * tests may write more files and load again. Lookups go to the current language first and then to
 * en-US, which also sets the list of known terms. The LocalizationFormat tests need no files and
 * use a default-constructed instance.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/TempFolder.h"
#include "engine/i18n/Localization.h"

namespace wimbly {
namespace {

// The files differ on purpose: en-GB holds just the term it spells differently, and zh-TW lacks
// the stage question, so both the fallback and Check have something to find.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("en-US/common.json",
              R"({"Hello": "Hello", "Colour": "Color", "Score": "Score {0}", "Back": "Back"})");
        Write("en-US/Stage0001.json", R"({"Stage0001_Question": "Tap the biggest fruit"})");
        Write("en-GB/common.json", R"({"Colour": "Colour"})");
        Write("zh-TW/common.json",
              "{\"Hello\": \"\xE4\xBD\xA0\xE5\xA5\xBD\", \"Colour\": \"\xE9\xA1\x8F\xE8\x89\xB2\","
              " \"Score\": \"\xE5\x88\x86\xE6\x95\xB8 {0}\", \"Back\": "
              "\"\xE8\xBF\x94\xE5\x9B\x9E\"}");
        ASSERT_TRUE(texts.Load(folder.Path()));
    }
    // Files go below texts, while Load is given the folder above it. A failed ASSERT leaves this
    // helper only, not the test that called it.
    void Write(const std::string& name, std::string_view json) {
        ASSERT_TRUE(WriteFileAtomically(folder / "texts" / name, json));
    }

    testing::TempFolder folder;
    Localization texts;
};

}  // namespace

TEST_F(LocalizationTest, FallsBackToUsEnglishAndSwitchesLanguages) {
    EXPECT_EQ(texts.CurrentLanguage(), "English");
    EXPECT_EQ(texts.Get("Colour"), "Color");
    // An unknown term gives an empty optional, not the term itself or an empty string.
    EXPECT_FALSE(texts.Get("Nonexistent"));

    // A language can be chosen by its full name, by its code, or by a loosely written code such as
    // en_us further down.
    ASSERT_TRUE(texts.SetLanguage("English (United Kingdom)"));
    EXPECT_EQ(texts.CurrentCode(), "en-GB");
    EXPECT_EQ(texts.Get("Colour"), "Colour");
    EXPECT_EQ(texts.Get("Stage0001_Question"), "Tap the biggest fruit");

    ASSERT_TRUE(texts.SetLanguage("zh-TW"));
    EXPECT_EQ(texts.CurrentLanguage(), "Chinese (Traditional)");
    EXPECT_EQ(texts.Get("Hello"), "\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(texts.Get("Stage0001_Question"), "Tap the biggest fruit");
    EXPECT_TRUE(texts.Has("Back"));

    EXPECT_FALSE(texts.SetLanguage("Klingon"));
    // A refused language changes nothing: the one chosen before stays current.
    EXPECT_EQ(texts.CurrentCode(), "zh-TW");
    EXPECT_TRUE(texts.SetLanguage("en_us"));
    EXPECT_EQ(texts.CurrentCode(), "en-US");
    EXPECT_EQ(texts.Terms(),
              (std::vector<std::string>{"Back", "Colour", "Hello", "Score", "Stage0001_Question"}));
}

TEST_F(LocalizationTest, CheckReportsMissingAndSuspiciousTerms) {
    // Only zh-TW is reported. en-GB lacks most terms too, but there a gap simply means the same
    // text as en-US.
    EXPECT_EQ(texts.Check(), std::vector<std::string>{"zh-TW: missing Stage0001_Question"});

    // Fills the gap reported above, but with a placeholder the en-US text does not have, and
    // repeats a term that common.json already defines.
    Write("zh-TW/Stage0001.json", R"({"Stage0001_Question": "{1}", "Hello": "again"})");
    Write("en-GB/extra.json", R"({"Hello": "Hello", "Typo": "x"})");
    Write("en-GB/broken.json", R"({"Hello": )");
    // One unreadable file makes Load return false, yet the other files are still read, since the
    // checks below report on their contents.
    EXPECT_FALSE(texts.Load(folder.Path()));
    const std::vector<std::string> problems = texts.Check();
    // Looks for a part of any message, so neither the order nor the exact wording around it
    // matters.
    const auto reported = [&](std::string_view part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(reported("broken.json")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(reported("zh-TW: Hello in common.json is also in Stage0001.json"));
    EXPECT_TRUE(reported("en-GB: Hello is the same as in en-US"));
    EXPECT_TRUE(reported("en-GB: Typo is not an en-US term"));
    EXPECT_TRUE(reported("zh-TW: Stage0001_Question has other placeholders"));
    EXPECT_FALSE(reported("missing"));
}

TEST_F(LocalizationTest, LoadShownReadsOtherLanguagesOnlyWhenChosen) {
    Localization shown;
    ASSERT_TRUE(shown.LoadShown(folder.Path()));
    EXPECT_EQ(shown.Terms(), (std::vector<std::string>{"Back", "Colour", "Hello", "Score",
                                                       "Stage0001_Question"}));
    EXPECT_EQ(shown.Get("Colour"), "Color");
    // An empty list here means the gap in zh-TW was not looked at, not that it is gone.
    EXPECT_EQ(shown.Check(), std::vector<std::string>());  // zh-TW is not read yet

    // Read when chosen, not before: a file written since is seen.
    Write("zh-TW/Stage0001.json", R"({"Stage0001_Question": "x"})");
    // Subscribers already hear the new language's texts.
    std::vector<std::string> heard;
    // Reads a text from inside the callback, so it would record the old language's word if
    // subscribers were called before the switch was complete.
    shown.Subscribe([&] { heard.push_back(shown.Get("Hello").value_or("")); });
    ASSERT_TRUE(shown.SetLanguage("zh-TW"));
    EXPECT_EQ(heard, std::vector<std::string>{"\xE4\xBD\xA0\xE5\xA5\xBD"});
    EXPECT_EQ(shown.Get("Stage0001_Question"), "x");
    ASSERT_TRUE(shown.SetLanguage("en-GB"));
    EXPECT_EQ(shown.Get("Colour"), "Colour");
    // zh-TW has been read by now, but the file written above supplied its missing question, so
    // there is still nothing to report.
    EXPECT_EQ(shown.Check(), std::vector<std::string>());
    ASSERT_TRUE(shown.SetLanguage("en-US"));
    EXPECT_EQ(shown.Get("Colour"), "Color");
}

TEST_F(LocalizationTest, SubscribersHearChangesAndMayLeaveDuringTheCall) {
    int calls = 0, selfCalls = 0, removedCalls = 0;
    // Declared before the callbacks that use them, which capture by reference: the ids are only
    // known once Subscribe has returned.
    int self = 0, removed = 0;
    // While being called, this one removes itself, removes the subscriber after it, and adds a new
    // one. That covers the ways the list can change during a round.
    self = texts.Subscribe([&] {
        ++selfCalls;
        texts.Unsubscribe(self);
        texts.Unsubscribe(removed);
        texts.Subscribe([&] { ++calls; });
    });
    removed = texts.Subscribe([&] { ++removedCalls; });
    const int counted = texts.Subscribe([&] { ++calls; });

    texts.SetLanguage("zh-TW");
    texts.SetLanguage("zh-TW");  // no change, no call
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(removedCalls, 0);
    // Only counted was called. The subscriber added during the round has to wait for the next
    // change.
    EXPECT_EQ(calls, 1);
    texts.SetLanguage("en-GB");
    EXPECT_EQ(selfCalls, 1);
    // Two more calls, from counted and from the one added in the first round. After counted
    // leaves, the last change adds one, giving 4.
    EXPECT_EQ(calls, 3);
    texts.Unsubscribe(counted);
    texts.SetLanguage("en-US");
    EXPECT_EQ(calls, 4);
}

TEST(LocalizationFormat, FillsPlaceholdersAndLeavesTheRestAlone) {
    const Localization texts;
    const std::string b = "b";
    // Halves round away from zero, so 1234.5 gives 1,235, and -0.4 loses its sign when it rounds
    // to 0. D3 pads the digits without counting the sign. A placeholder that cannot be filled,
    // through a missing argument, an unknown style or an excessive width, stays in the text as
    // written. Doubled braces stand for one: {{{0}}} becomes {5}.
    const struct {
        const char* pattern;
        std::vector<FormatArg> args;
        const char* expected;
    } cases[] = {
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234567}, "-1,234,567"},
        {"{0:N0}", {1234.5}, "1,235"},
        {"{0:N0}", {-0.4}, "0"},
        {"{0:N0}", {999}, "999"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:F1}", {1.26}, "1.3"},
        {"{0:D}", {42}, "42"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:D3}", {12345}, "12345"},
        {"{0} of {1}", {3, "ten"}, "3 of ten"},
        {"{1}{0}", {"a", b}, "ba"},
        {"{0}", {0.1}, "0.1"},
        {"{0:N0}", {"text"}, "text"},
        {"{1}", {5}, "{1}"},
        {"{", {}, "{"},
        {"}", {}, "}"},
        {"{0", {5}, "{0"},
        {"{}", {5}, "{}"},
        {"{-1}", {5}, "{-1}"},
        {"{x}", {5}, "{x}"},
        {"{0:X}", {5}, "{0:X}"},
        {"{0:N}", {5}, "5"},
        {"{0:D99}", {5}, "{0:D99}"},
        {"{0:N-1}", {5}, "{0:N-1}"},
        {"{99999999999999999999}", {5}, "{99999999999999999999}"},
        {"{{0}}", {5}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"{{0}", {5}, "{0}"},
        {"{ {0}", {5}, "{ 5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts.FormatList(c.pattern, c.args), c.expected) << c.pattern;
    }
    EXPECT_EQ(texts.Format("Score {0:N0} in {1}s", 12000, 2.5), "Score 12,000 in 2.5s");
    EXPECT_EQ(texts.ThousandSeparated(0), "0");
    EXPECT_EQ(texts.ThousandSeparated(-1000), "-1,000");
    // The lowest value has no positive counterpart in 64 bits, so negating it first would
    // overflow.
    EXPECT_EQ(texts.ThousandSeparated(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(LocalizationFormat, NumbersInTheStylesStagesShow) {
    const Localization texts;
    // An expected nullopt means the style is refused. Styles made of zeros set the least number of
    // digits before the point and the exact number after it: 0.5 as 00.0 is 00.5, and 5.6 as 00
    // rounds to 06.
    const struct {
        FormatArg value;
        const char* style;
        std::optional<std::string> expected;
    } cases[] = {
        {4.37, "F0", "4"},         {4.5, "F0", "5"},        {-0.2, "F0", "0"},
        {4.37, "F1", "4.4"},       {4.0, "F2", "4.00"},     {2, "F2", "2.00"},
        {7, "D2", "07"},           {37, "D2", "37"},        {123, "D2", "123"},
        {-7, "D2", "-07"},         {7, "00", "07"},         {5.6, "00", "06"},
        {123, "00", "123"},        {-3, "00", "-03"},       {0, "00", "00"},
        {3.14159, "0.00", "3.14"}, {0.5, "00.0", "00.5"},   {7, "", "7"},
        {2.5, "", "2.5"},          {7, "0x", std::nullopt}, {7, "0.", std::nullopt},
        {7, "Q2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts.FormatNumber(c.value, c.style), c.expected) << c.style;
        // The same styles inside a pattern.
        if (c.expected && *c.style) {
            EXPECT_EQ(texts.Format(std::string("<{0:") + c.style + "}>", c.value),
                      "<" + *c.expected + ">")
                << c.style;
        }
    }
}

TEST(LocalizationFormat, CurrentIsTheInstalledInstance) {
    Localization mine;
    Localization::SetCurrent(&mine);
    EXPECT_EQ(&Localization::Current(), &mine);
    // Uninstalls the local instance before it goes out of scope, so no pointer to it remains.
    // Current then still returns a usable instance, set to en-US.
    Localization::SetCurrent(nullptr);
    EXPECT_NE(&Localization::Current(), &mine);
    EXPECT_EQ(Localization::Current().CurrentCode(), "en-US");
}

// Every shipped term in every language: the texts authors add must pass Check.
TEST(Localization, ShippedTextsAreComplete) {
    Localization texts;
    EXPECT_TRUE(texts.Load(WIMBLY_ASSET_DIR));
    // Comparing with an empty list, rather than asking for its size, prints the problems when the
    // test fails.
    EXPECT_EQ(texts.Check(), std::vector<std::string>());
}

}  // namespace wimbly
