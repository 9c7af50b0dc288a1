/*
 * Tests reading a flat object into a map of texts, and turning whole models into JSON and back
 * through their Visit. The reader forgives much inside an object, where a member it cannot use
 * leaves the field as it was, but it refuses broken syntax and a top level that is not an object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Json.h"
#include "engine/data/ModelFixtures.h"

namespace wimbly::data {

using testing::GameDb;

TEST(Json, ReadsFlatObjectsAsText) {
    const auto values = ReadFlatJsonObject(
        R"({"ServerUrl": "https://example.test/api", "Port": 8080, "Ratio": 0.5,
            "Enabled": true, "Nested": {"a": 1}, "List": [1], "Nothing": null, "Empty": ""})");
    ASSERT_TRUE(values);
    // Numbers and booleans arrive as their text, while the nested object, the list and the null
    // are left out.
    const std::map<std::string, std::string> expected{{"ServerUrl", "https://example.test/api"},
                                                      {"Port", "8080"},
                                                      {"Ratio", "0.5"},
                                                      {"Enabled", "true"},
                                                      {"Empty", ""}};
    EXPECT_EQ(*values, expected);

    for (const char* bad : {"", "[1, 2]", "\"text\"", "{\"a\": 1", "{'a': 1}"}) {
        EXPECT_FALSE(ReadFlatJsonObject(bad)) << bad;
    }
    // A byte order mark in front is skipped, and an object without members is a valid, empty
    // result.
    EXPECT_TRUE(ReadFlatJsonObject("\xEF\xBB\xBF{}"));
}

TEST(Json, RoundTripsModelsAndStaysValidForAnyText) {
    GameDb saved = testing::SampleDb();
    // Adds a control character, which JSON must escape, and three bytes that are not valid UTF-8.
    saved.name += "\x01 bad \xFF\xC0\x80 end";
    const std::string text = ToJson(saved);
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;

    GameDb loaded;
    std::string error;
    ASSERT_TRUE(FromJson(text, loaded, &error)) << error;
    GameDb expected = saved;
    // Each bad byte comes back as one replacement character, U+FFFD; the control character
    // survives unchanged.
    expected.name = testing::SampleDb().name + "\x01 bad \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD end";
    EXPECT_EQ(loaded, expected) << text;
}

TEST(Json, ForgivesMissingUnknownAndQuotedMembers) {
    GameDb db;
    // Set beforehand to show that a value which is no number, "lots", leaves the field alone.
    db.coins = 17;
    std::string error;
    ASSERT_TRUE(FromJson(R"({"version": "8", "coins": "lots", "extra": {"x": 1},
        "stages": [{"order": 4, "isSolved": true, "marker": {"x": 0.25}}, 7],
        "userVersionHistory": "not a list"})",
                         db, &error))
        << error;
    EXPECT_EQ(db.version, 8);
    EXPECT_EQ(db.coins, 17);
    ASSERT_EQ(db.stages.size(), 2u);
    EXPECT_EQ(db.stages[0].order, 4);
    EXPECT_TRUE(db.stages[0].isSolved);
    EXPECT_EQ(db.stages[0].marker.x, 0.25f);
    // The 7 is no object, yet it keeps its place in the list as a default record.
    EXPECT_EQ(db.stages[1], testing::StageRecord());

    EXPECT_FALSE(FromJson("[1]", db, &error));
    EXPECT_NE(error.find("object"), std::string::npos) << error;
    EXPECT_FALSE(FromJson("{\n\"version\": }", db, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace wimbly::data
