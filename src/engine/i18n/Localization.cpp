/*
 * Looks up translated texts by term and fills their numbered placeholders with values formatted
 * for the current language. Load reads the JSON files of all languages, LoadShown just those
 * needed at once, into one map per language. SetLanguage picks the current language as an index
 * into kLanguages and tells the subscribers. Get falls back from that language to en-US, and
 * FormatList expands a pattern by passing its arguments through FormatNumber. Problems met while
 * reading are collected, and Check adds those found by comparing the other languages with en-US.
 */
#include "engine/i18n/Localization.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Model.h"

namespace wimbly {
namespace {

struct LanguageInfo {
    Language language;
    // A complete language must have every en-US term; the others hold only what differs.
    bool complete;
    // Put between groups of three digits by the N style and by ThousandSeparated. The decimal
    // point is '.' in every language.
    char thousands;
};

constexpr std::string_view kBase = "en-US";
// The order counts: language_ and read_ go by the index in this table, and LoadShown takes row 0
// to be en-US.
constexpr std::array<LanguageInfo, 3> kLanguages{{
    {{"en-US", "English"}, true, ','},
    {{"en-GB", "English (United Kingdom)"}, false, ','},
    {{"zh-TW", "Chinese (Traditional)"}, true, ','},
}};

// Languages() hands out a span, which needs an array of Language alone, so the entries are copied
// out of kLanguages at compile time, in the same order.
constexpr std::array<Language, kLanguages.size()> kPublicLanguages = [] {
    std::array<Language, kLanguages.size()> list{};
    for (size_t i = 0; i < list.size(); ++i) list[i] = kLanguages[i].language;
    return list;
}();

// Borrowed, not owned: the object has to live until SetCurrent replaces it.
Localization* g_current = nullptr;

// Ignores ASCII case and treats '_' like '-', so "EN_us" matches "en-US".
bool SameName(std::string_view a, std::string_view b) {
    const auto fold = [](char c) {
        if (c == '_') return '-';
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return fold(x) == fold(y); });
}

// Digits of the integer part grouped in threes; a sign and a fraction pass through.
std::string Grouped(std::string number, char separator) {
    const size_t start = number.starts_with('-') ? 1 : 0;
    size_t end = number.find('.');
    if (end == std::string::npos) end = number.size();
    // Works from the right, so that an insertion does not shift the places still to come:
    // "-1234567.89" becomes "-1234,567.89" and then "-1,234,567.89". The condition keeps a
    // separator from landing directly after the sign or at the front, and keeps `at - 3` from
    // wrapping below zero.
    for (size_t at = end; at > start + 3; at -= 3) number.insert(at - 3, 1, separator);
    return number;
}

// "-0" and "-0.00" after rounding read as a plain zero.
std::string WithoutNegativeZero(std::string number) {
    if (number.starts_with('-') && number.find_first_not_of("-0.") == std::string::npos) {
        number.erase(0, 1);
    }
    return number;
}

// For no decimals, fmt alone would round an exact half to the even neighbour, 2.5 to "2"; rounding
// first gives "3". A value such as -0.004 with two decimals comes out as "0.00".
std::string Fixed(double value, int decimals) {
    if (decimals == 0) value = std::round(value);  // halves away from zero, as players expect
    return WithoutNegativeZero(fmt::format("{:.{}f}", value, decimals));
}

// The placeholder numbers a text uses, to compare translations with the original.
std::set<int> Placeholders(std::string_view text) {
    // A set, so order and repetition do not count: "{0} of {1}" and "{1}: {0}, {0}" use the same
    // placeholders.
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // "{{" stands for a literal brace, as in FormatList, so what follows it is no placeholder.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        int index = 0;
        const auto [ptr, ec] =
            std::from_chars(text.data() + i + 1, text.data() + text.size(), index);
        // A number counts only when '}' or a style follows it, so "{0}" and "{0:N2}" both give 0
        // while "{0 x}" gives nothing.
        if (ec == std::errc() && ptr < text.data() + text.size() && (*ptr == '}' || *ptr == ':')) {
            found.insert(index);
        }
    }
    return found;
}

}  // namespace

Localization::Localization() = default;

std::span<const Language> Localization::Languages() {
    return kPublicLanguages;
}

// Without a current object this is an instance into which nothing is loaded here, so callers get a
// valid reference in either case.
Localization& Localization::Current() {
    static Localization empty;
    return g_current ? *g_current : empty;
}

void Localization::SetCurrent(Localization* localization) {
    g_current = localization;
}

// Replaces whatever was loaded before but keeps the chosen language and the subscribers. The
// handlers are not called.
bool Localization::Load(const std::filesystem::path& assetFolder) {
    texts_.clear();
    loadProblems_.clear();
    folder_ = assetFolder / "texts";
    onDemand_ = false;
    read_.assign(kLanguages.size(), false);
    bool ok = true;
    // LoadLanguage stands before `&& ok`, so that one failing language does not stop the rest from
    // being read and their problems from being collected.
    for (size_t i = 0; i < kLanguages.size(); ++i) ok = LoadLanguage(i) && ok;
    for (const auto& [code, texts] : texts_) log::Info("{} texts in {}", texts.size(), code);
    return ok;
}

// Reads en-US and the current language now; with onDemand_ set, SetLanguage reads another one when
// it is first chosen.
bool Localization::LoadShown(const std::filesystem::path& assetFolder) {
    texts_.clear();
    loadProblems_.clear();
    folder_ = assetFolder / "texts";
    onDemand_ = true;
    read_.assign(kLanguages.size(), false);
    bool ok = LoadLanguage(0);  // en-US, which every other language falls back to
    if (language_ != 0) ok = LoadLanguage(language_) && ok;
    for (const auto& [code, texts] : texts_) log::Info("{} texts in {}", texts.size(), code);
    return ok;
}

// Reads every .json file below the language's folder into one map. Returns false when a file
// cannot be used or en-US has no files; the remaining files are still read.
bool Localization::LoadLanguage(size_t index) {
    // Marked before reading, so a language whose files fail is not tried again at each switch.
    read_[index] = true;
    const auto problem = [this](std::string text) {
        log::Error(text);
        loadProblems_.push_back(std::move(text));
    };
    const std::string code(kLanguages[index].language.code);
    const std::filesystem::path folder = folder_ / code;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Another language without files is no failure here and gets no entry in texts_. For a
    // complete language, Check then reports each en-US term as missing.
    if (files.empty()) {
        if (code == kBase) {
            problem(fmt::format("no texts for {} in {}", code, folder.string()));
            return false;
        }
        return true;
    }
    // A stable order, so that a duplicate is always reported against the same file.
    std::sort(files.begin(), files.end());

    bool ok = true;
    Texts& texts = texts_[code];
    // Remembers which file brought each term, to name both files when one turns up again.
    std::map<std::string, std::string, std::less<>> origin;
    for (const std::filesystem::path& file : files) {
        const std::optional<std::string> bytes = ReadFile(file);
        const auto values = bytes ? data::ReadFlatJsonObject(*bytes) : std::nullopt;
        if (!values) {
            problem(fmt::format("{}: not a JSON object of texts", file.string()));
            ok = false;
            continue;
        }
        for (const auto& [term, text] : *values) {
            const auto [at, added] = origin.emplace(term, file.filename().string());
            // The first file in sorted order keeps the term. A duplicate is recorded as a problem
            // but leaves the result true.
            if (!added) {
                problem(fmt::format("{}: {} in {} is also in {}", code, term,
                                    file.filename().string(), at->second));
                continue;
            }
            texts.emplace(term, text);
        }
    }
    return ok;
}

// Accepts a code or an English name. Choosing the language already in use succeeds without calling
// the handlers, and an unknown name changes nothing.
bool Localization::SetLanguage(std::string_view nameOrCode) {
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        const Language& language = kLanguages[i].language;
        if (!SameName(nameOrCode, language.code) && !SameName(nameOrCode, language.name)) {
            continue;
        }
        if (i == language_) return true;
        // Read before language_ changes, so that handlers asking for texts already find the new
        // ones. A failed read does not stop the switch: Get falls back to en-US for what is
        // missing, and the problems stay available to Check.
        if (onDemand_ && !read_[i]) {
            LoadLanguage(i);
            // TextsOf is null when the language's folder held no files.
            log::Info("{} texts in {}", TextsOf(language.code) ? TextsOf(language.code)->size() : 0,
                      language.code);
        }
        language_ = i;
        // Over a copy, since a handler may subscribe or unsubscribe; a handler removed by an
        // earlier one in the same round is not called.
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) {
            // Looks the id up in the live list, since the copy still holds handlers that were
            // removed during this round.
            const bool live =
                std::any_of(handlers_.begin(), handlers_.end(),
                            [id = id](const auto& entry) { return entry.first == id; });
            if (live) handler();
        }
        return true;
    }
    log::Warning("unknown language \"{}\"", nameOrCode);
    return false;
}

std::string_view Localization::CurrentLanguage() const {
    return kLanguages[language_].language.name;
}

std::string_view Localization::CurrentCode() const {
    return kLanguages[language_].language.code;
}

const Localization::Texts* Localization::TextsOf(std::string_view code) const {
    const auto found = texts_.find(code);
    return found == texts_.end() ? nullptr : &found->second;
}

// Gives nothing only when neither the current language nor en-US has the term. The result is a
// copy, so it outlives a later Load, which clears the maps.
std::optional<std::string> Localization::Get(std::string_view term) const {
    for (std::string_view code : {CurrentCode(), kBase}) {
        if (const Texts* texts = TextsOf(code)) {
            if (const auto found = texts->find(term); found != texts->end()) return found->second;
        }
    }
    return std::nullopt;
}

// Each term once, in sorted order, over the languages read so far.
std::vector<std::string> Localization::Terms() const {
    std::set<std::string, std::less<>> all;
    for (const auto& [code, texts] : texts_) {
        for (const auto& [term, text] : texts) all.insert(term);
    }
    return {all.begin(), all.end()};
}

// Starts with the problems from reading, then compares each language with en-US in both
// directions: terms it lacks and terms it should not have.
std::vector<std::string> Localization::Check() const {
    std::vector<std::string> problems = loadProblems_;
    static const Texts kNone;
    const Texts* base = TextsOf(kBase);
    if (!base) base = &kNone;
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        const LanguageInfo& info = kLanguages[i];
        const std::string_view code = info.language.code;
        // With loading on demand, a language not yet read would otherwise be reported as missing
        // every term.
        if (code == kBase || (onDemand_ && !read_[i])) continue;
        const Texts* texts = TextsOf(code);
        if (!texts) texts = &kNone;
        if (info.complete) {
            for (const auto& [term, text] : *base) {
                if (!texts->contains(term))
                    problems.push_back(fmt::format("{}: missing {}", code, term));
            }
        }
        for (const auto& [term, text] : *texts) {
            const auto original = base->find(term);
            if (original == base->end()) {
                // A partial language should hold only what differs, so a text equal to the en-US
                // one is reported there. In a complete language an equal text is accepted, since
                // it has to be present anyway.
                problems.push_back(fmt::format("{}: {} is not an en-US term", code, term));
            } else if (!info.complete && text == original->second) {
                problems.push_back(fmt::format("{}: {} is the same as in en-US", code, term));
            } else if (Placeholders(text) != Placeholders(original->second)) {
                problems.push_back(
                    fmt::format("{}: {} has other placeholders than in en-US", code, term));
            }
        }
    }
    return problems;
}

int Localization::Subscribe(std::function<void()> handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    // Returns the id just stored and then moves on, so ids are not reused and Unsubscribe cannot
    // hit a later handler. An id that is not in the list is ignored there.
    return nextId_++;
}

void Localization::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

std::string Localization::ThousandSeparated(int64_t value) const {
    return Grouped(data::FormatInteger(value), kLanguages[language_].thousands);
}

// Returns nothing for a style it does not know or cannot apply, and FormatList then leaves the
// placeholder as written. Text arguments ignore the style.
std::optional<std::string> Localization::FormatNumber(const FormatArg& argument,
                                                      std::string_view style) const {
    const auto& value = argument.Value();
    if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
    const bool isInteger = std::holds_alternative<int64_t>(value);
    const int64_t integer = isInteger ? std::get<int64_t>(value) : 0;
    const double real = isInteger ? static_cast<double>(integer) : std::get<double>(value);

    if (style.empty()) return isInteger ? data::FormatInteger(integer) : data::FormatDouble(real);
    // A pattern of digits, "00" or "0.00": at least as many whole digits as it has before the
    // point, zero padded, and exactly as many decimals as after it.
    if (style.front() == '0') {
        const size_t point = style.find('.');
        const std::string_view whole = style.substr(0, point);
        const std::string_view decimals =
            point == std::string_view::npos ? std::string_view() : style.substr(point + 1);
        const auto zeros = [](std::string_view part) {
            return part.find_first_not_of('0') == std::string_view::npos;
        };
        // Refuses anything but zeros around a single point, a point with nothing after it such as
        // "0.", more than 30 digits on either side, and infinities or NaN, which have no digits to
        // pad.
        if (!zeros(whole) || !zeros(decimals) || whole.size() > 30 || decimals.size() > 30 ||
            (point != std::string_view::npos && decimals.empty()) || !std::isfinite(real)) {
            return std::nullopt;
        }
        std::string number = Fixed(real, int(decimals.size()));
        const size_t start = number.starts_with('-') ? 1 : 0;
        const size_t digits = std::min(number.find('.'), number.size()) - start;
        // Zeros go in after the sign: -5 with "000" gives "-005", and 7 with "00" gives "07". A
        // number with more whole digits than the pattern keeps them all.
        if (digits < whole.size()) number.insert(start, whole.size() - digits, '0');
        return number;
    }
    const char kind = static_cast<char>(style.front() & ~0x20);  // upper case
    // Stays -1 when the style is a letter alone, so that "N" can be told from "N0".
    int digits = -1;
    if (style.size() > 1) {
        const auto [ptr, ec] =
            std::from_chars(style.data() + 1, style.data() + style.size(), digits);
        // The whole rest must be a number from 0 to 30, so "N2x" is refused.
        if (ec != std::errc() || ptr != style.data() + style.size() || digits < 0 || digits > 30) {
            return std::nullopt;
        }
    }
    switch (kind) {
        case 'N': {
            const char separator = kLanguages[language_].thousands;
            // Formats the integer directly, because a double cannot hold every integer beyond
            // 2^53. So plain "N" turns the integer 1234 into "1,234", while the real 1234.0 takes
            // two decimals below and becomes "1,234.00".
            if (isInteger && digits <= 0) return Grouped(data::FormatInteger(integer), separator);
            if (!std::isfinite(real)) return data::FormatDouble(real);
            return Grouped(Fixed(real, digits < 0 ? 2 : digits), separator);
        }
        case 'F':
            if (!std::isfinite(real)) return data::FormatDouble(real);
            return Fixed(real, digits < 0 ? 2 : digits);
        case 'D': {
            if (!isInteger && !std::isfinite(real)) return std::nullopt;
            // A real is rounded to a whole number first: 4.5 with "D2" becomes "5" and then "05".
            std::string number = isInteger ? data::FormatInteger(integer) : Fixed(real, 0);
            const size_t start = number.starts_with('-') ? 1 : 0;
            const size_t width = static_cast<size_t>(std::max(digits, 0));
            // The width counts digits without the sign, so -7 with "D3" gives "-007".
            if (number.size() - start < width) {
                number.insert(start, width - (number.size() - start), '0');
            }
            return number;
        }
        default: return std::nullopt;
    }
}

// Copies the pattern and replaces {index} or {index:style} with the formatted argument. A pattern
// with mistakes in it still gives a result, since what cannot be filled is copied as text.
std::string Localization::FormatList(std::string_view pattern,
                                     std::span<const FormatArg> args) const {
    std::string out;
    out.reserve(pattern.size() + 16);

    // The text for one placeholder, or nothing to leave it as written.
    const auto fill = [&](size_t index, std::string_view style) -> std::optional<std::string> {
        if (index >= args.size()) return std::nullopt;
        return FormatNumber(args[index], style);
    };

    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // Checked before placeholders, so "{{{0}}}" with 5 gives "{5}": a literal brace, the
        // value, and a literal brace. A single '}' is copied by the next branch.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i);
        // Without another '}' no placeholder can follow, so the rest is copied in one go.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        const size_t colon = inside.find(':');
        const std::string_view number = inside.substr(0, colon);
        const std::string_view style =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        size_t index = 0;
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        std::optional<std::string> text;
        // The whole part before the colon must be the index. "{name}" and "{0 }" fail this, and so
        // does "{-1}", since index is unsigned.
        if (!number.empty() && ec == std::errc() && ptr == number.data() + number.size()) {
            text = fill(index, style);
        }
        if (text) {
            out += *text;
            i = close + 1;
        } else {
            // Only the brace is taken literally, so a real placeholder right after still works.
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace wimbly
