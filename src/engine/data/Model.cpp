/*
 * Converts numbers and bools to and from text with to_chars and from_chars, which ignore the
 * locale. The public functions pick a type and pass on to a shared template; the readers trim the
 * text and then demand that all of it is used. IsNumberText repeats the same steps but lets range
 * errors pass, which lets ReadScalar tell a number that does not fit from text that is no number.
 */
#include "engine/data/Model.h"

#include <charconv>
#include <cmath>

namespace wimbly::data {
namespace {

// Returns a view into the same characters; text of blanks only becomes empty.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> FromChars(std::string_view text) {
    text = Trimmed(text);
    // from_chars refuses a leading "+", which hand-edited files and other writers use.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both checks matter: "42px" parses without an error but stops early, while a number too large
    // for T uses all the text and reports a range error.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// T stays float for a float, so 0.1f is written as "0.1" and not with the extra digits it has as a
// double.
template <class T>
std::string FloatText(T value) {
    // Spelled out because to_chars would write "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string IntegerText(T value) {
    // The longest 64-bit integer text has 20 characters, so this cannot run out.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatFloat(float value) {
    return FloatText(value);
}
std::string FormatDouble(double value) {
    return FloatText(value);
}
std::string FormatInteger(int64_t value) {
    return IntegerText(value);
}
std::string FormatUnsigned(uint64_t value) {
    return IntegerText(value);
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    return FromChars<int64_t>(text);
}
std::optional<uint64_t> ParseUnsigned(std::string_view text) {
    return FromChars<uint64_t>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return FromChars<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return FromChars<float>(text);
}

bool IsNumberText(std::string_view text) {
    text = Trimmed(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    double value = 0;
    const char* end = text.data() + text.size();
    // Too large or too small for a double is still a number.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // On a range error from_chars still moves ptr past the number, so "1e999" counts while
    // "1e999x" does not.
    return ptr == end && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

// Case matters: "True" gives nothing, and so does "2".
std::optional<bool> ParseBool(std::string_view text) {
    text = Trimmed(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace wimbly::data
