#pragma once

#include <cstddef>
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
// Off: WriteFileAtomically still replaces files whole through a renamed temporary file, but
// waits for no sync, for a record that is thrown away when the program ends and so need not
// outlive a power cut (each sync costs some milliseconds, a dozen of them at a first start).
void SetSyncedWrites(bool synced);

// Far above any record, settings or preferences file the game writes (tens of KiB), and low
// enough that a wrong file costs a moment and a little memory, not the machine.
inline constexpr size_t kReadLimit = size_t{4} << 20;

// The whole file as bytes, or nothing when it cannot be read, with the reason in `why`. Only a
// regular file (or a link to one) of at most `limit` bytes is read: a folder, a named pipe or a
// device is refused without waiting on it, and so is a larger file.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* why = nullptr,
                                    size_t limit = kReadLimit);

// True when nothing is at the path (or a folder on the way is missing or is a file); false when
// something is there, also something that cannot be read.
bool IsMissing(const std::filesystem::path& path);

// Keeps a damaged file beside itself as "<name>.damaged", replacing an older copy: a copy of
// `bytes` when they were read (the file stays until a save replaces it), else the file itself
// (a pipe, a link, a device, an oversized file) moved there; a folder is not moved. False, with
// the reason, when it cannot be done.
bool KeepDamagedCopy(const std::filesystem::path& path, const std::string* bytes,
                     std::string* error = nullptr);
std::filesystem::path DamagedCopyOf(const std::filesystem::path& path);

// Removes the temporary files that WriteFileAtomically left in the folder when its process was
// killed mid-write: those of processes that are gone, of this process (it writes nothing while
// this runs) and any older than an hour. The number removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// Seconds since 1970 of the last change, or nothing when the file does not exist.
std::optional<double> ModificationTime(const std::filesystem::path& path);

}  // namespace wimbly
