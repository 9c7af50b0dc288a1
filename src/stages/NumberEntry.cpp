/*
 * Reads typed text strictly as a number, cuts it at whole characters, and fetches it from a field
 * that may be null.
 */
#include "stages/NumberEntry.h"

#include <charconv>
#include <cstdint>

#include "engine/widgets/InputField.h"

namespace wimbly {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

int NumberEntry::ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this, "+-5" would reach from_chars as "-5" and be read as -5.
        if (!text.empty() && text.front() == '-') return 0;
    }
    if (text.empty()) return 0;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use: "12.5" gives 12 with `end` on the dot,
    // so a number counts only when the whole text was used.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::string NumberEntry::FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t taken = 0; taken < count && end < text.size(); ++taken) {
        // Each round takes one lead byte, then its continuation bytes: a two-byte letter followed
        // by "1", with a count of 1, gives both bytes of the letter.
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

std::string NumberEntry::ValueOf(const InputField* field) {
    return field ? field->Value() : std::string();
}

}  // namespace wimbly
