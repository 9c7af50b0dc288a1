/*
 * Gives a test a directory of its own on disk for as long as one object lives. The constructor
 * creates it empty under a name made from the process id and a counter, so that neither two
 * folders of one run nor two runs side by side share one. The accessors only build paths; nothing
 * is created by asking for one.
 */
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

namespace wimbly::testing {

// A fresh folder removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("wimbly-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An ended process with the same id may have left this name behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // Tests may have taken write permission away.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        // The iterator enters a folder only when it is advanced, after the loop body has given
        // that folder its permissions back.
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace wimbly::testing
