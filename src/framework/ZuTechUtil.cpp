/*
 * Parses brace lists and decides from them when something may be shown, beside helpers for
 * rounding, padding and hex. Number lists pass through Items, which cuts the text, and
 * ParseNumber, whose refusal of one item fails the whole list. CheckTimeInSecondsReached joins the
 * app time from ZuStats with the record from ZuShowTimingDb and leaves the decision to
 * __ProcessTimingString. It records nothing itself, so a show has to be followed by
 * SetTimeInSecondsReached.
 */
#include "framework/ZuTechUtil.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/ZuGameUtil.h"
#include "framework/ZuShowTimingDb.h"
#include "framework/ZuStats.h"

namespace wimbly {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    // Without this an all-blank text would pass npos to the substr below, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The items of a brace list: braces removed, split at commas, empty items dropped.
std::vector<std::string_view> Items(std::string_view text, std::string& storage) {
    // The returned views point into storage, so the caller must keep it alive and unchanged while
    // using them.
    storage.clear();
    for (char c : text) {
        if (c != '{' && c != '}') storage += c;
    }
    std::vector<std::string_view> items;
    std::string_view rest = storage;
    for (;;) {
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        if (!item.empty()) items.push_back(item);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return items;
}

// from_chars never looks at the locale, and takes no "+".
template <class T>
bool ParseNumber(std::string_view item, T& value) {
    std::string_view text = Trim(item);
    // "+5" reads as 5, while "+-5" keeps its plus and is refused, as is a lone "+".
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the item: "12a" stops early and is refused, as is a value out of range
    // for T.
    if (error != std::errc() || stop != end) return false;
    // from_chars also accepts "inf" and "nan", which are turned away here.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
    return true;
}

// An empty text or "{}" gives an empty list, which callers can tell from the nullopt of a failure.
template <class T>
std::optional<std::vector<T>> ParseList(std::optional<std::string_view> value,
                                        std::string_view name) {
    if (!value) {
        log::Error("{} exception: the text is missing", name);
        return std::nullopt;
    }
    std::string storage;
    std::vector<T> list;
    for (std::string_view item : Items(*value, storage)) {
        T number{};
        if (!ParseNumber(item, number)) {
            log::Error("{} exception: \"{}\" is not a number", name, item);
            return std::nullopt;
        }
        list.push_back(number);
    }
    return list;
}

}  // namespace

std::optional<std::vector<int>> ZuTechUtil::ConvertStringtoIntArray(
    std::optional<std::string_view> value) {
    return ParseList<int>(value, "ConvertStringtoIntArray");
}

std::optional<std::vector<double>> ZuTechUtil::ConvertStringtoDoubleArray(
    std::optional<std::string_view> value) {
    return ParseList<double>(value, "ConvertStringtoDoubleArray");
}

std::optional<std::vector<std::string>> ZuTechUtil::ConvertStringtoStringArray(
    std::optional<std::string_view> value, bool toTrim) {
    if (!value) {
        log::Error("ConvertStringtoStringArray exception: the text is missing");
        return std::nullopt;
    }
    std::string storage;
    std::vector<std::string> list;
    for (std::string_view item : Items(*value, storage))
        list.emplace_back(toTrim ? Trim(item) : item);
    return list;
}

bool ZuTechUtil::CheckTimeInSecondsReached(std::optional<std::string_view> showTimingString,
                                           const std::string& identifier, bool showLog) {
    const ShowTimingData record = ZuShowTimingDb::GetData(identifier);
    return __ProcessTimingString(showTimingString, identifier, ZuStats::AppTimeInSeconds(),
                                 record.lastShowTime, record.showCount, showLog);
}

void ZuTechUtil::SetTimeInSecondsReached(const std::string& identifier) {
    ZuShowTimingDb::SaveData(identifier, ZuStats::AppTimeInSeconds());
}

bool ZuTechUtil::__ProcessTimingString(std::optional<std::string_view> showTimingString,
                                       std::string_view identifier, int appTime, int lastShowTime,
                                       int showCount, bool showLog) {
    if (showLog) {
        log::Info("__ProcessTimingString showTimingString {}", showTimingString.value_or(""));
        log::Info("__ProcessTimingString identifier {}", identifier);
        log::Info("__ProcessTimingString appTime {}", appTime);
        log::Info("__ProcessTimingString lastShowTime {}", lastShowTime);
        log::Info("__ProcessTimingString showCount {}", showCount);
    }
    if (!showTimingString) {
        log::Error("[ZuUtil] ShowTimingInSeconds showTimingString == null");
        return false;
    }
    const auto list = ConvertStringtoIntArray(showTimingString);
    if (!list || list->empty()) return false;
    // The intervals come from the server: sums are taken in 64 bits so that none wraps round.
    const int64_t A = appTime, L = lastShowTime, c = showCount;
    const int64_t n = int64_t(list->size());
    // Item c governs the next show until the list runs out, then the last item stays in force: for
    // {60,300,-1}, counts 0, 1 and 2 pick the items of those numbers, and count 5 picks item 2.
    const int64_t i = c < n ? c : n - 1;
    const int64_t t = (*list)[size_t(i)];
    const bool neverShownAgain = L < 0;
    // A repeat uses the interval before the negative item. With none before it there is nothing to
    // wait for, so {-1} is due at every call.
    auto repeatDue = [&] { return i == 0 || A >= L + (*list)[size_t(i - 1)]; };
    // A list that ends in a plain interval ends the shows: {60,300} after two shows is due only if
    // the last show time is negative.
    if (t >= 0) return c < n ? A >= L + t : neverShownAgain;
    if (t == -1) return repeatDue();
    // c - i is the number of repeats already made. For {60,300,-2}, counts 2 and 3 wait 300 again,
    // and at count 4 both repeats are used up.
    return c - i >= -t ? neverShownAgain : repeatDue();
}

int ZuTechUtil::RoundUpToNearestNumber(float value, std::span<const int> roundNumbers) {
    for (int number : roundNumbers) {
        // The first match wins, so the numbers should ascend: of {5,10}, 7 gives 10, and 11 falls
        // through to the last, also 10. NaN compares false and takes the first entry.
        if (!(float(number) < value)) return number;
    }
    return roundNumbers.empty() ? 0 : roundNumbers.back();
}

int ZuTechUtil::RoundUpToNearestNumber(float value, int nearestNumber) {
    if (nearestNumber == 0 || !std::isfinite(value)) return nearestNumber;
    // 23 with a step of 10 gives 3 steps and 30; -23 gives -2 steps and -20.
    const double steps = std::ceil(double(value) / nearestNumber);
    const double result = steps * nearestNumber;
    // -4 with a step of 10 would round to 0, and a huge result would not fit an int; both yield
    // the step itself.
    if (result == 0 || std::abs(result) > std::numeric_limits<int>::max()) return nearestNumber;
    return int(result);
}

std::string ZuTechUtil::PadZero(int number, int numOfCharacters) {
    // Widened first, because the lowest int has no positive counterpart in 32 bits.
    const std::string digits = std::to_string(std::abs(int64_t(number)));
    const size_t width = numOfCharacters > 0 ? size_t(numOfCharacters) : 0;
    std::string padded = digits.size() < width ? std::string(width - digits.size(), '0') : "";
    return (number < 0 ? "-" : "") + padded + digits;
}

std::string ZuTechUtil::Ordinal(int number) {
    return ZuGameUtil::Ordinal(number);
}

std::string ZuTechUtil::ConvertDictionaryToString(const std::map<std::string, std::string>& map,
                                                  bool showDebugLog) {
    std::string text;
    for (const auto& [key, value] : map) text += "[ " + key + " ] = " + value + "\n";
    if (showDebugLog && !text.empty())
        log::Info("ZuUtil.DebugDictionary :: Contents for dictionary:\n{}\n", text);
    return text;
}

std::vector<unsigned char> ZuTechUtil::StringToByte(std::string_view str) {
    std::vector<unsigned char> bytes;
    for (size_t at = 0; at + 1 < str.size(); at += 2) {
        unsigned value = 0;
        auto [stop, error] = std::from_chars(str.data() + at, str.data() + at + 2, value, 16);
        // Both characters must be used: "1G" parses as 1 but stops early, so it becomes 0. Storing
        // that 0 keeps the later bytes in their positions.
        bytes.push_back(error == std::errc() && stop == str.data() + at + 2 ? value : 0);
    }
    return bytes;
}

// The answer rests on three marker texts alone and nothing is decoded: a text with none of them,
// even an empty one, gives true.
bool ZuTechUtil::IsStringEncrypted(std::string_view content) {
    return content.find("<?xml") == std::string_view::npos &&
           content.find("XMLSchema") == std::string_view::npos &&
           content.find("RemoteConfig") == std::string_view::npos;
}

}  // namespace wimbly
