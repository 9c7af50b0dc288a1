#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wimbly {

struct Language {
    std::string_view code;  // "en-US"
    std::string_view name;  // "English", as shown and as settings store it
};

// One argument of Localization::Format; it refers to a text argument, so it lives only as long.
class FormatArg {
public:
    template <class T>
    requires std::integral<T> FormatArg(T value) : value_(static_cast<int64_t>(value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string_view(text)) {}
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}
    const std::variant<int64_t, double, std::string_view>& Value() const { return value_; }

private:
    std::variant<int64_t, double, std::string_view> value_;
};

// The game's texts in every language, read from texts/<code>/*.json (flat objects of term ->
// text). en-GB holds only what differs from en-US; a term missing in any language falls back to
// en-US, and Check names what is missing or suspicious.
class Localization {
public:
    Localization();

    static std::span<const Language> Languages();
    // The instance the engine installed, or an empty one before that.
    static Localization& Current();
    static void SetCurrent(Localization* localization);

    // Reads every language under assetFolder/texts. False when en-US is missing or a file is
    // damaged; whatever could be read is kept.
    bool Load(const std::filesystem::path& assetFolder);
    // As Load, but reads only en-US and the current language now, and any other language when it
    // is chosen (the game shows one language at a time). Terms and Check then cover only the
    // languages read so far.
    bool LoadShown(const std::filesystem::path& assetFolder);
    // By code ("zh-TW") or name ("Chinese (Traditional)"); tells subscribers when it changes.
    bool SetLanguage(std::string_view nameOrCode);
    std::string_view CurrentLanguage() const;
    std::string_view CurrentCode() const;

    std::optional<std::string> Get(std::string_view term) const;
    bool Has(std::string_view term) const { return Get(term).has_value(); }
    // Every term of every language, sorted.
    std::vector<std::string> Terms() const;
    // Problems in the loaded texts: damaged files, duplicate terms, terms missing from a complete
    // language, terms unknown to en-US, en-GB texts equal to en-US, placeholders that differ.
    std::vector<std::string> Check() const;

    // Called after each change of language. A handler may unsubscribe itself or others.
    int Subscribe(std::function<void()> handler);
    void Unsubscribe(int id);

    // "{0}", "{1:N0}" (grouped, rounded), "{0:N2}", "{0:D}", "{0:D3}" (zero padded), "{0:F1}",
    // "{0:00}" and "{0:0.00}" (digit patterns); "{{" and "}}" stand for braces. Placeholders that
    // cannot be filled stay as written.
    template <class... A>
    std::string Format(std::string_view pattern, const A&... args) const {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        return FormatList(pattern, std::span(list, sizeof...(A)));
    }
    std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) const;
    // One value in one of those styles, as a stage shows a number: FormatNumber(4.37, "F0") is
    // "4", FormatNumber(7, "D2") and FormatNumber(7, "00") are "07", FormatNumber(2.5, "F2") is
    // "2.50"; with no style the plain number. Empty for a style it does not know.
    std::optional<std::string> FormatNumber(const FormatArg& value, std::string_view style) const;
    // 1234567 -> "1,234,567" with the current language's separator.
    std::string ThousandSeparated(int64_t value) const;

private:
    using Texts = std::map<std::string, std::string, std::less<>>;
    const Texts* TextsOf(std::string_view code) const;
    // Reads one language's files into texts_; false when a file is damaged or en-US is missing.
    bool LoadLanguage(size_t index);

    std::filesystem::path folder_;  // where texts/<code> are, once loaded
    bool onDemand_ = false;         // languages not yet read are read when chosen
    std::vector<bool> read_;        // by index into the languages

    size_t language_ = 0;
    std::map<std::string, Texts, std::less<>> texts_;
    std::vector<std::string> loadProblems_;
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextId_ = 1;
};

}  // namespace wimbly
