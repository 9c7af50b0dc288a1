#include "base/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <fstream>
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

}  // namespace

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

    // Unique per process and call, so that two writers never share a temporary file.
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
    if (code == 0 && ::fsync(fd) != 0) code = errno, step = "sync";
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
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[1 << 14];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, in.gcount());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<double> ModificationTime(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec * 1e-9;
}

}  // namespace wimbly
