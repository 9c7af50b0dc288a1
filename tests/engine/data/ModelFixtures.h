/*
 * Defines record types and one filled sample that tests write out, read back and compare. Each
 * record lists its fields in a Visit template, which hands them over by reference, so the same
 * list serves for writing and for reading. The defaulted comparison covers all members: a new
 * field left out of Visit shows as a difference once the sample gives it a value other than its
 * default.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Models shaped like the game's saved records, shared by the XML and JSON tests.
namespace wimbly::testing {

// The values have gaps, so that storing an enumerator's position (2 for Bought) instead of its
// value (5) would be noticed.
enum class Hint { None = 0, Shown = 2, Bought = 5 };

struct Position {
    float x = 0, y = 0;
    bool operator==(const Position&) const = default;
    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct StageRecord {
    int order = 0;
    std::string sku;
    bool isSolved = false;
    Hint hint = Hint::None;
    double bestTime = 0;
    Position marker;
    std::vector<int> tries;
    bool operator==(const StageRecord&) const = default;
    template <class V>
    void Visit(V& v) {
        v("order", order);
        v("sku", sku);
        v("isSolved", isSolved);
        v("hint", hint);
        v("bestTime", bestTime);
        v("marker", marker);
        v("tries", tries);
    }
};

struct GameDb {
    int version = 6;
    int64_t coins = 0;
    std::string name = "player";
    std::vector<StageRecord> stages;
    std::vector<std::string> userVersionHistory;
    std::vector<std::vector<int>> grid;
    bool operator==(const GameDb&) const = default;
    template <class V>
    void Visit(V& v) {
        v("version", version);
        v("coins", coins);
        v("name", name);
        v("stages", stages, "Stage");
        v("userVersionHistory", userVersionHistory);
        v("grid", grid, "Row");
    }
};

inline GameDb SampleDb() {
    GameDb db;
    db.version = 7;
    // More than 32 bits can hold, so a narrowed number would show.
    db.coins = 9'000'000'000;
    // Markup characters, both quotes, a CR LF pair, characters of three and four UTF-8 bytes, and
    // spaces at the end that a reader might trim.
    db.name = "A <b> & \"c\" 'd'\r\nline two \xE8\x97\x8D \xF0\x9F\x8D\x89  ";
    db.stages.push_back({3, "Stage0003", true, Hint::Bought, 12.25, {1.5f, -2}, {1, 2}});
    // 0.1 has no exact binary form and survives only if enough digits are written.
    db.stages.push_back({4, "", false, Hint::Shown, 0.1, {}, {}});
    db.userVersionHistory = {"1.0", "1.2", " "};
    // The empty row must keep its place between the others.
    db.grid = {{1, 2}, {}, {3}};
    return db;
}

}  // namespace wimbly::testing
