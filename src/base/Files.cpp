#include "base/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <system_error>

namespace wimbly {
namespace {

std::string Reason(int code) {
    return std::error_code(code, std::generic_category()).message();
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Writes everything, riding out short writes and signals.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

std::atomic<bool> gSynced{true};

}  // namespace

void SetSyncedWrites(bool synced) {
    gSynced = synced;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    if (path.empty() || !path.has_filename()) return Fail(error, "no file name given");
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Fail(error,
                    fmt::format("cannot create the folder {}: {}", folder.string(), ec.message()));

    // Unique per process and call, so that two writers never share a temporary file; the name is
    // the one RemoveStaleTemporaryFiles looks for.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path temp =
        folder / fmt::format(".{}.{}-{}.tmp", path.filename().string(), ::getpid(), counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(error, fmt::format("cannot write in the folder {}: {}", folder.string(),
                                       Reason(errno)));
    }
    int code = WriteAll(fd, bytes);
    const char* step = "write";
    const bool synced = gSynced;
    if (code == 0 && synced && ::fsync(fd) != 0) code = errno, step = "sync";
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && code == 0) code = errno, step = "close";
    if (code == 0 && ::rename(temp.c_str(), path.c_str()) != 0) code = errno, step = "replace";
    if (code != 0) {
        ::unlink(temp.c_str());
        return Fail(error,
                    fmt::format("cannot {} the file {}: {}", step, path.string(), Reason(code)));
    }

    // The rename is durable only once the folder itself is on disk. The new content is in
    // place already, so a failure here is not worth reporting.
    const int dir = synced ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

namespace {

// What a path that is not a regular file holds, for messages.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string TooLarge(size_t limit) {
    return fmt::format("it is larger than {} MiB", limit >> 20);
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* why,
                                    size_t limit) {
    const auto refuse = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Looked at before it is opened, since opening a pipe waits for a writer and opening some
    // devices does something; and again once open, for what the name pointed to meanwhile.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return refuse(Reason(errno));
    if (!S_ISREG(info.st_mode)) return refuse(fmt::format("it is {}", KindOf(info.st_mode)));
    if (static_cast<uint64_t>(info.st_size) > limit) return refuse(TooLarge(limit));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(Reason(errno));
    std::string bytes;
    std::optional<std::string> problem;
    if (::fstat(fd, &info) != 0) {
        problem = Reason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = fmt::format("it is {}", KindOf(info.st_mode));
    } else {
        // A file that grows while it is read is cut off one byte past the limit and refused.
        bytes.resize(std::min(limit + 1, static_cast<size_t>(info.st_size) + 1));
        size_t used = 0;
        for (;;) {
            if (used == bytes.size()) {
                if (used > limit) break;
                bytes.resize(std::min(limit + 1, used * 2 + 4096));
            }
            const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                problem = Reason(errno);
                break;
            }
            if (got == 0) break;
            used += static_cast<size_t>(got);
        }
        bytes.resize(used);
        if (!problem && used > limit) problem = TooLarge(limit);
    }
    ::close(fd);
    if (problem) return refuse(std::move(*problem));
    return bytes;
}

bool IsMissing(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::filesystem::path DamagedCopyOf(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy += ".damaged";
    return copy;
}

bool KeepDamagedCopy(const std::filesystem::path& path, const std::string* bytes,
                     std::string* error) {
    const std::filesystem::path copy = DamagedCopyOf(path);
    if (bytes) return WriteFileAtomically(copy, *bytes, error);
    // A folder is nobody's record: it stays where it is, and so in the way of a save.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Fail(error, path.string() + " is a folder; it is left where it is");
    if (::rename(path.c_str(), copy.c_str()) == 0) return true;
    return Fail(error, fmt::format("cannot move {} to {}: {}", path.string(),
                                   copy.filename().string(), Reason(errno)));
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    // The names WriteFileAtomically gives: ".<name>.<pid>-<count>.tmp".
    constexpr double kOldSeconds = 3600;
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".") || !name.ends_with(".tmp")) continue;
        const size_t dash = name.rfind('-');
        const size_t dot = dash == std::string::npos ? dash : name.rfind('.', dash);
        if (dot == std::string::npos || dot == 0) continue;
        const auto number = [&](size_t from, size_t to) -> long {
            long value = 0;
            const char* first = name.data() + from;
            const char* last = name.data() + to;
            const auto [end, problem] = std::from_chars(first, last, value);
            return problem == std::errc() && end == last && first != last ? value : -1;
        };
        const long pid = number(dot + 1, dash);
        if (pid <= 0 || number(dash + 1, name.size() - 4) < 0) continue;
        struct stat info {};
        // Not followed: a link is no file of ours, and whatever it points at is left alone.
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const bool gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        const bool ours = pid == ::getpid();
        const bool old = static_cast<double>(std::time(nullptr) - info.st_mtime) > kOldSeconds;
        if ((gone || ours || old) && ::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::optional<double> ModificationTime(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec * 1e-9;
}

}  // namespace wimbly
