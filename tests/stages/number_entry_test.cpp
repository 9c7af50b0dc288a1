/*
 * Checks by tables of cases the two static helpers of NumberEntry, one turning typed text into an
 * int, the other cutting text to its first characters.
 */
#include <gtest/gtest.h>

#include "stages/NumberEntry.h"

namespace wimbly {
namespace {

// Blanks around the number and one sign are accepted; a value past either end of int gives 0, not
// a wrapped or clamped number.
TEST(NumberEntryTest, ReadsWholeNumbersAndCountsAnythingElseAsZero) {
    const struct {
        const char* typed;
        int number;
    } cases[] = {
        {"6", 6},
        {"  6 ", 6},
        {"+6", 6},
        {"06", 6},
        {"-13", -13},
        {"\t8\n", 8},
        {"", 0},
        {"   ", 0},
        {"6.0", 0},
        {"six", 0},
        {"6a", 0},
        {"+", 0},
        {"+-6", 0},
        {"--6", 0},
        {"6 6", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"99999999999", 0},
        {"-2147483649", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberEntry::ReadNumber(c.typed), c.number) << c.typed;
}

// In UTF-8 "光" takes three bytes, so a count of 1 must keep all three; a count past the end
// returns the whole text.
TEST(NumberEntryTest, CutsWholeCharactersNotBytes) {
    const struct {
        const char* text;
        size_t count;
        const char* start;
    } cases[] = {
        {"cd player", 2, "cd"}, {"c", 2, "c"},         {"", 2, ""},      {"éd", 2, "éd"},
        {"光碟", 1, "光"},      {"光碟片", 2, "光碟"}, {"a😀b", 2, "a😀"}, {"cd", 5, "cd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberEntry::FirstCharacters(c.text, c.count), c.start) << c.text;
}

}  // namespace
}  // namespace wimbly
