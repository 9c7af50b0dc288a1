/*
 * Exercises ToXml and FromXml, with ToJson joining in for the locale check. Models list their
 * members in a Visit method, and the small Reals and Named structs do this for plain numbers and
 * text. The tests either write a model and read it back into a fresh target, or feed in
 * handwritten text and look at the resulting model and the error message. FromXml returns false on
 * failure, and callers may leave out the error pointer and the number mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "CommaLocale.h"
#include "engine/data/Json.h"
#include "engine/data/ModelFixtures.h"
#include "engine/data/Xml.h"

namespace wimbly::data {
namespace {

using testing::GameDb;
using testing::Hint;
using testing::Position;
using testing::StageRecord;

// One float and one double, so both widths go through the same document. The defaulted comparison
// takes -0 and 0 as equal and NaN as unequal to itself, which is why RealsRoundTripExactly
// compares bytes and asks isnan instead.
struct Reals {
    float f = 0;
    double d = 0;
    bool operator==(const Reals&) const = default;
    template <class V>
    void Visit(V& v) {
        v("f", f);
        v("d", d);
    }
};

struct Named {
    std::string s;
    template <class V>
    void Visit(V& v) {
        v("s", s);
    }
};

// Writes the byte order mark and then two bytes for each char, with the zero byte first for big
// endian: 'R' becomes 00 52, or 52 00 in little endian. It holds for ASCII only, because the high
// byte is always zero.
std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

}  // namespace

TEST(Xml, WritesTheStoredLayoutExactly) {
    StageRecord stage;
    stage.order = 3;
    stage.sku = "Stage0003";
    stage.isSolved = true;
    stage.hint = Hint::Shown;
    stage.bestTime = 2.5;
    stage.tries = {4};
    // The whole text is compared, so the indent, the order of members, the enum as a number and
    // the lack of a newline after the closing tag are all pinned.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<Stage xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <order>3</order>\n"
        "  <sku>Stage0003</sku>\n"
        "  <isSolved>true</isSolved>\n"
        "  <hint>2</hint>\n"
        "  <bestTime>2.5</bestTime>\n"
        "  <marker>\n"
        "    <x>0</x>\n"
        "    <y>0</y>\n"
        "  </marker>\n"
        "  <tries>\n"
        "    <int>4</int>\n"
        "  </tries>\n"
        "</Stage>";
    EXPECT_EQ(ToXml(stage, "Stage"), expected);

    stage.sku.clear();
    stage.tries.clear();
    const std::string empty = ToXml(stage, "Stage");
    // An empty string and an empty list are written as self-closing elements, not left out.
    EXPECT_NE(empty.find("\n  <sku />\n"), std::string::npos) << empty;
    EXPECT_NE(empty.find("\n  <tries />\n"), std::string::npos) << empty;
}

TEST(Xml, RoundTripsNestedModelsWithLists) {
    const GameDb saved = testing::SampleDb();
    const std::string text = ToXml(saved, "GameDb");
    GameDb loaded;
    loaded.stages.resize(5);  // replaced, not appended to
    std::string error;
    ASSERT_TRUE(FromXml(text, "GameDb", loaded, &error)) << error;
    EXPECT_EQ(loaded, saved) << text;
}

TEST(Xml, MissingElementsKeepDefaultsAndUnknownOnesAreSkipped) {
    const std::string text = R"(<?xml version="1.0" encoding="utf-16"?>
<GameDb>
  <coins>not a number</coins>
  <retired><deep>1</deep></retired>
  <stages>
    <Stage><order>5</order><unknown>x</unknown><isSolved>maybe</isSolved></Stage>
    <Other><order>6</order></Other>
    <Stage><order>2147483648</order><hint>5</hint><marker><y>1e-7</y></marker></Stage>
  </stages>
  <name><![CDATA[a<b]]></name>
</GameDb>)";
    GameDb db;
    db.coins = 17;
    db.userVersionHistory = {"kept"};
    std::string error;
    ASSERT_TRUE(FromXml(text, "GameDb", db, &error)) << error;
    // The text has no version and no userVersionHistory element, so the first keeps its default
    // and the second keeps the value set above.
    EXPECT_EQ(db.version, 6);
    // Unreadable text leaves the member at 17, the value it had before the read, and does not
    // reset it to zero.
    EXPECT_EQ(db.coins, 17);
    EXPECT_EQ(db.name, "a<b");
    EXPECT_EQ(db.userVersionHistory, std::vector<std::string>{"kept"});
    // Other is not the element name this list takes, so it adds no entry: two Stage elements give
    // two stages.
    ASSERT_EQ(db.stages.size(), 2u);
    EXPECT_EQ(db.stages[0].order, 5);
    EXPECT_FALSE(db.stages[0].isSolved);
    EXPECT_EQ(db.stages[1].order, 0);  // out of range for int
    EXPECT_EQ(db.stages[1].hint, Hint::Bought);
    EXPECT_EQ(db.stages[1].marker, (Position{0, 1e-7f}));
}

// Stored records read strictly: a number its member cannot hold would become the default and be
// saved over the player's value, so it fails the read, naming the element. Text that is no number
// at all keeps its default in both modes, as before.
TEST(Xml, StrictNumbersFailOnANumberThatDoesNotFitItsMember) {
    // Puts one stage member into an otherwise valid document. The name beside it shows that the
    // rest is still read when the member is not.
    const auto record = [](std::string_view inner) {
        return "<GameDb><name>kept</name><stages><Stage>" + std::string(inner) +
               "</Stage></stages></GameDb>";
    };
    // Each row pairs an element with the text its error must contain. 2147483648 is one above the
    // int range and -2147483649 one below it; 777.0 and 1e3 have whole values but are not written
    // as integers; 1e999 is beyond a double and -1e39 beyond a float.
    const std::pair<const char*, const char*> unfit[] = {
        {"<order>2147483648</order>", "<order> holds 2147483648"},
        {"<order>-2147483649</order>", "<order> holds -2147483649"},
        {"<order>777.0</order>", "<order> holds 777.0"},
        {"<order>1e3</order>", "<order> holds 1e3"},
        {"<order>99999999999999999999</order>", "<order> holds 99999999999999999999"},
        {"<isSolved>2</isSolved>", "<isSolved> holds 2"},
        {"<hint>1.5</hint>", "<hint> holds 1.5"},
        {"<bestTime>1e999</bestTime>", "<bestTime> holds 1e999"},
        {"<tries><int>7.5</int></tries>", "<int> holds 7.5"},
        {"<marker><x>-1e39</x></marker>", "<x> holds -1e39"},
    };
    for (const auto& [inner, named] : unfit) {
        GameDb strict;
        std::string error;
        EXPECT_FALSE(FromXml(record(inner), "GameDb", strict, &error, Numbers::Strict)) << inner;
        EXPECT_NE(error.find(named), std::string::npos) << inner << ": " << error;
        GameDb forgiving;
        EXPECT_TRUE(FromXml(record(inner), "GameDb", forgiving)) << inner;
        EXPECT_EQ(forgiving.name, "kept");
        ASSERT_EQ(forgiving.stages.size(), 1u);
        StageRecord defaults;
        // A list gains an entry even when the number inside is refused, so the expected list holds
        // one zero and is not empty.
        if (std::string_view(inner).starts_with("<tries>")) defaults.tries = {0};
        EXPECT_EQ(forgiving.stages[0], defaults) << inner;
    }
    // Strict mode still takes spaces and a plus sign around a number, the lowest int, text that is
    // no number, 1 for a bool, a value only a double can hold, and an infinity.
    const char* fits[] = {"<order> +42 </order>",       "<order>-2147483648</order>",
                          "<order>many</order>",        "<isSolved>1</isSolved>",
                          "<bestTime>1e300</bestTime>", "<marker><x>INF</x></marker>"};
    for (const char* inner : fits) {
        GameDb strict;
        std::string error;
        EXPECT_TRUE(FromXml(record(inner), "GameDb", strict, &error, Numbers::Strict))
            << inner << ": " << error;
    }
}

TEST(Xml, RejectsBrokenDocumentsWithTheLine) {
    const std::string good = ToXml(testing::SampleDb(), "GameDb");
    const struct {
        const char* what;
        std::string text;
        const char* line;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "line "},
        {"not XML", "this is not XML at all", "line 1"},
        {"empty", "", "line 1"},
        {"unclosed tag", "<?xml version=\"1.0\"?>\n<GameDb>\n  <version>6</versio>\n</GameDb>",
         "line 3"},
        {"other root", "<?xml version=\"1.0\"?>\n<Settings />", "line 2"},
    };
    for (const auto& c : cases) {
        GameDb db;
        std::string error;
        EXPECT_FALSE(FromXml(c.text, "GameDb", db, &error)) << c.what;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.what << ": " << error;
        // A failed read must not leave a half-filled model behind: db still equals a fresh GameDb.
        EXPECT_EQ(db, GameDb()) << c.what;
    }
}

TEST(Xml, RealsRoundTripExactly) {
    const Reals cases[] = {
        {0.1f, 0.1},
        {1e-7f, 1e-7},
        {1.f / 3, 1.0 / 3},
        {-0.f, -0.0},
        {std::numeric_limits<float>::max(), std::numeric_limits<double>::max()},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<double>::denorm_min()},
        {std::numeric_limits<float>::infinity(), -std::numeric_limits<double>::infinity()},
    };
    for (const Reals& saved : cases) {
        const std::string text = ToXml(saved, "R");
        // Starts from 9, which no case holds, so a member that was never read cannot pass for one
        // that was.
        Reals loaded{9, 9};
        ASSERT_TRUE(FromXml(text, "R", loaded)) << text;
        // Bytes are compared because == would accept 0 in place of -0.
        EXPECT_EQ(std::memcmp(&loaded.f, &saved.f, sizeof(float)), 0) << text;
        EXPECT_EQ(std::memcmp(&loaded.d, &saved.d, sizeof(double)), 0) << text;
    }
    // The float is written with the digits its own width needs: 0.1, not the 0.10000000149 it
    // becomes when widened to a double.
    EXPECT_NE(ToXml(Reals{0.1f, 1e-7}, "R").find("<f>0.1</f>"), std::string::npos);

    Reals nan{std::numeric_limits<float>::quiet_NaN(), 0};
    Reals loaded;
    ASSERT_TRUE(FromXml(ToXml(nan, "R"), "R", loaded));
    EXPECT_TRUE(std::isnan(loaded.f));
}

TEST(Xml, ReadsByteOrderMarksAndUtf16) {
    const std::string body = "<?xml version=\"1.0\" encoding=\"utf-16\"?><R><f>0.5</f><d>2</d></R>";
    // All four inputs declare utf-16, yet the first is UTF-8 behind its own mark, so the actual
    // bytes have to outrank the declaration. The last one has its two mark bytes cut off and must
    // be recognised as little endian without them.
    const std::string inputs[] = {"\xEF\xBB\xBF" + body, Utf16(body, false), Utf16(body, true),
                                  Utf16(body, false).substr(2)};
    for (const std::string& input : inputs) {
        Reals loaded;
        std::string error;
        ASSERT_TRUE(FromXml(input, "R", loaded, &error)) << error;
        EXPECT_EQ(loaded, (Reals{0.5f, 2}));
    }

    // A non-ASCII name written as UTF-16 with a surrogate pair.
    const std::string utf16 = std::string("\xFF\xFE<\0R\0>\0<\0s\0>\0", 14) +
                              std::string("\x3C\xD8\x49\xDF\xCD\x85", 6) +
                              std::string("<\0/\0s\0>\0<\0/\0R\0>\0", 16);
    // The lengths given above are needed because the literals contain zero bytes, where a plain
    // conversion to string would stop. The first is 14: two bytes of mark and six characters of
    // two bytes each.
    Named named;
    ASSERT_TRUE(FromXml(utf16, "R", named));
    // The surrogate pair must come out as one sequence of four UTF-8 bytes, not as two of three.
    EXPECT_EQ(named.s, "\xF0\x9F\x8D\x89\xE8\x97\x8D");
}

TEST(Xml, OutputOfBothFormatsDoesNotDependOnTheLocale) {
    const GameDb db = testing::SampleDb();
    const Reals reals{1234.5f, 0.25};
    const std::string before = ToXml(db, "GameDb") + ToXml(reals, "R") + ToJson(reals);
    std::string after;
    Reals loaded;
    bool read = false;
    {
        // All writing and reading under test happens while comma is alive. The results live
        // outside the block, so they are compared once it is gone.
        testing::CommaLocale comma;
        // Stops here if comma reports itself inactive; otherwise the comparison below would pass
        // without having tested anything.
        ASSERT_TRUE(comma.Active()) << comma.Why();
        after = ToXml(db, "GameDb") + ToXml(reals, "R") + ToJson(reals);
        read = FromXml(ToXml(reals, "R"), "R", loaded);
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(read);
    EXPECT_EQ(loaded, reals);
}

}  // namespace wimbly::data
