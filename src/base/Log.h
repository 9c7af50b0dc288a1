#pragma once

#include <fmt/format.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A quiet log: the terminal sees it only when verbose, the developer panel reads the recent lines,
// and a file may keep everything. Safe from any thread; never throws.
namespace wimbly::log {

enum class Level { Info, Warning, Error };

// Info reaches stderr only when verbose; so do warnings and errors, which a player never needs.
void SetVerbose(bool verbose);
bool IsVerbose();
// Appends every line to this file from now on; an empty path stops that.
void SetFile(const std::filesystem::path& path);
void Write(Level level, std::string_view text) noexcept;
// The last lines of every level, oldest first, each prefixed with its level ("warning: ...").
std::vector<std::string> Recent();

inline void Info(std::string_view text) {
    Write(Level::Info, text);
}
inline void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Level::Error, text);
}

namespace detail {
template <class... A>
void Formatted(Level level, fmt::format_string<A...> format, A&&... args) noexcept {
    try {
        Write(level, fmt::format(format, std::forward<A>(args)...));
    } catch (...) {
        const fmt::string_view raw = format;
        Write(level, std::string_view(raw.data(), raw.size()));
    }
}
}  // namespace detail

template <class A0, class... A>
void Info(fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    detail::Formatted<A0, A...>(Level::Info, format, std::forward<A0>(a0),
                                std::forward<A>(args)...);
}
template <class A0, class... A>
void Warning(fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    detail::Formatted<A0, A...>(Level::Warning, format, std::forward<A0>(a0),
                                std::forward<A>(args)...);
}
template <class A0, class... A>
void Error(fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    detail::Formatted<A0, A...>(Level::Error, format, std::forward<A0>(a0),
                                std::forward<A>(args)...);
}

}  // namespace wimbly::log
