#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// What the XML and JSON serialisers share: which member types a model may have, and their text
// forms, which never depend on the locale (a "." decimal point everywhere).
//
// A model is a plain struct that names its members to any visitor:
//     template <class V> void Visit(V& v) { v("order", order); v("stages", stages, "Stage"); }
// Members may be bool, integers, enums (stored as their number), float, double, std::string,
// other models, and std::vector of any of these (the third argument names each item's element).
namespace wimbly::data {

namespace detail {
struct VisitProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
    template <class T>
    void operator()(std::string_view, std::vector<T>&, std::string_view) {}
};
}  // namespace detail

template <class T>
concept Model = std::is_class_v<T> && requires(T& model, detail::VisitProbe& probe) {
    model.Visit(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Shortest text that reads back to the same value; "INF", "-INF" and "NaN" for the others.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatInteger(int64_t value);
std::string FormatUnsigned(uint64_t value);

// Strict readers: surrounding spaces are allowed, anything else left over is not.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<uint64_t> ParseUnsigned(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// "true"/"false", also "1"/"0".
std::optional<bool> ParseBool(std::string_view text);

// The text of a scalar member, or nothing for other types.
template <class T>
std::string ScalarText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return FormatInteger(static_cast<int64_t>(value));
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        return FormatInteger(value);
    } else if constexpr (Integer<T>) {
        return FormatUnsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FormatFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return FormatDouble(value);
    } else {
        static_assert(std::is_same_v<T, std::string>, "not a scalar member type");
        return value;
    }
}

// Whether the text is a number of any form or size ("2147483648", "777.0", "1e3", "-1", "1e999",
// "NaN"), whether or not a member can hold it.
bool IsNumberText(std::string_view text);

// How ReadScalar took a text: read; not a number at all ("many"), which leaves the member as it
// was; or a number that the member cannot hold (2147483648 or 777.0 in an int, -1 in an
// unsigned, 2 in a bool, 1e999 in a float), which leaves it as it was too.
enum class ScalarRead { Read, Malformed, Unfit };

// Sets a scalar member from text; a malformed or out-of-range value leaves it as it was.
template <class T>
ScalarRead ReadScalar(std::string_view text, T& value) {
    const auto taken = [&](auto parsed, auto set) {
        if (!parsed) return IsNumberText(text) ? ScalarRead::Unfit : ScalarRead::Malformed;
        set(*parsed);
        return ScalarRead::Read;
    };
    if constexpr (std::is_same_v<T, bool>) {
        return taken(ParseBool(text), [&](bool parsed) { value = parsed; });
    } else if constexpr (std::is_enum_v<T>) {
        auto raw = static_cast<std::underlying_type_t<T>>(value);
        const ScalarRead read = ReadScalar(text, raw);
        value = static_cast<T>(raw);
        return read;
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        auto parsed = ParseInteger(text);
        if (parsed && !std::in_range<T>(*parsed)) parsed.reset();
        return taken(parsed, [&](int64_t number) { value = static_cast<T>(number); });
    } else if constexpr (Integer<T>) {
        auto parsed = ParseUnsigned(text);
        if (parsed && !std::in_range<T>(*parsed)) parsed.reset();
        return taken(parsed, [&](uint64_t number) { value = static_cast<T>(number); });
    } else if constexpr (std::is_same_v<T, float>) {
        return taken(ParseFloat(text), [&](float number) { value = number; });
    } else if constexpr (std::is_same_v<T, double>) {
        return taken(ParseDouble(text), [&](double number) { value = number; });
    } else {
        static_assert(std::is_same_v<T, std::string>, "not a scalar member type");
        value = text;
        return ScalarRead::Read;
    }
}

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

}  // namespace wimbly::data
