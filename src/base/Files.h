#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wimbly {

// Replaces the file's content so that a crash, a full disk or a power cut leaves either the old
// content or the new, never a mix: writes a sibling temporary file, syncs it, renames it over the
// target and syncs the folder. Creates missing parent folders. On failure the old file is intact,
// no temporary file remains, and `error` (if given) says what went wrong.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Seconds since 1970 of the last change, or nothing when the file does not exist.
std::optional<double> ModificationTime(const std::filesystem::path& path);

}  // namespace wimbly
