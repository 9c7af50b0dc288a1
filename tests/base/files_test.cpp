/*
 * Tests the file functions against the real file system: replacing a file whole, reading with a
 * limit, setting a damaged file aside and clearing up after killed writes. Each test works in a
 * TempFolder of its own and checks the content as well as the exact list of names left there, so
 * that a forgotten temporary file fails it. The sync setting, the file size limit and the signal
 * handler belong to the whole process, so a test that changes one has to put it back for those
 * that follow.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <future>

#include "base/Files.h"
#include "base/TempFolder.h"

namespace wimbly {
namespace {

// The order of a directory listing is unspecified, so the names are sorted before they are
// compared with a fixed list. Hidden files are listed too, which is how a leftover temporary file,
// whose name starts with a dot, would show.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Also without the syncs, as for a throw-away record: the file is still replaced whole.
TEST(Files, WriteReplacesContentCreatesFoldersAndLeavesNoTemporaryFile) {
    for (const bool synced : {true, false}) {
        SCOPED_TRACE(synced ? "synced" : "not synced");
        SetSyncedWrites(synced);
        testing::TempFolder folder;
        const auto path = folder / "save" / "deep" / "GameDb.xml";
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(path, "first", &error)) << error;
        EXPECT_EQ(ReadFile(path), "first");

        // The explicit length keeps all four bytes; without it the string would end at the zero
        // byte, after "a". The last byte is not valid UTF-8, so content has to pass through
        // untouched.
        const std::string binary("a\0b\xff", 4);
        ASSERT_TRUE(WriteFileAtomically(path, binary, &error)) << error;
        EXPECT_EQ(ReadFile(path), binary);
        // Writing nothing still replaces the file: it must then exist and read as empty, which
        // ReadFile tells apart from a file it could not read.
        ASSERT_TRUE(WriteFileAtomically(path, "", &error)) << error;
        EXPECT_EQ(ReadFile(path), "");
        EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"GameDb.xml"});
    }
    // The loop ends with syncs off, and the setting outlives the test.
    SetSyncedWrites(true);
}

TEST(Files, FailedWriteKeepsTheOldContentAndReportsWhy) {
    testing::TempFolder folder;

    // A parent that is a regular file fails for root too.
    ASSERT_TRUE(WriteFileAtomically(folder / "plain", "x"));
    std::string error;
    // The folder for the child cannot be made, because its parent's name is taken by a file.
    EXPECT_FALSE(WriteFileAtomically(folder / "plain" / "child.json", "data", &error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;

    // A write that fails half way, as on a full disk: the file size limit stops it.
    const auto target = folder / "big" / "GameDb.xml";
    ASSERT_TRUE(WriteFileAtomically(target, "old content"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Crossing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the code under test can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so that an ordinary user may raise it again. Of the 100000
    // bytes written below, at most 4096 fit.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool written = WriteFileAtomically(target, std::string(100000, 'n'), &error);
    // Limit and handler go back before the checks, since the limit holds for every file this
    // process writes, a test report included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("GameDb.xml"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(Names(target.parent_path()), std::vector<std::string>{"GameDb.xml"});

    // Root ignores folder permissions, so this case only means something for other users.
    if (::geteuid() != 0) {
        const auto locked = folder / "locked";
        ASSERT_TRUE(WriteFileAtomically(locked / "prefs.json", "old"));
        // Without write permission no file can be created or renamed in the folder, but it can
        // still be listed and read, which the checks below need.
        std::filesystem::permissions(locked, std::filesystem::perms(0555));
        error.clear();
        EXPECT_FALSE(WriteFileAtomically(locked / "prefs.json", "new", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadFile(locked / "prefs.json"), "old");
        EXPECT_EQ(Names(locked), std::vector<std::string>{"prefs.json"});
    }
}

TEST(Files, ReadAndModificationTimeOfMissingAndPresentFiles) {
    testing::TempFolder folder;
    EXPECT_FALSE(ReadFile(folder / "absent"));
    // A folder is no empty file: it gives no content at all.
    EXPECT_FALSE(ReadFile(folder.Path()));
    EXPECT_FALSE(ModificationTime(folder / "absent"));

    ASSERT_TRUE(WriteFileAtomically(folder / "present", "x"));
    const std::optional<double> time = ModificationTime(folder / "present");
    ASSERT_TRUE(time);
    // The time is in seconds since 1970, as std::time gives it; the margin allows for a slow run
    // and for coarse file times.
    EXPECT_NEAR(*time, static_cast<double>(std::time(nullptr)), 5.0);
}

// What a pid of no process is: a child that has ended and been waited for.
static pid_t GonePid() {
    const pid_t child = ::fork();
    // _exit leaves out the exit handlers and the flushing of output buffers that the child
    // inherited, which would otherwise print the parent's pending output twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Once waited for, the child is no longer even a zombie, so its number names no process until
    // the system hands it out again.
    return child;
}

TEST(Files, ReadsOnlyRegularFilesUpToItsLimitAndSaysWhyNot) {
    testing::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    // The two sizes lie on either side of the limit of 1024 passed to ReadFile below: exactly 1024
    // bytes are still read, 1025 are refused.
    ASSERT_TRUE(WriteFileAtomically(folder / "small", std::string(1024, 's')));
    ASSERT_TRUE(WriteFileAtomically(folder / "large", std::string(1025, 'l')));
    std::filesystem::create_symlink(folder / "small", folder / "link");
    const std::pair<std::string, const char*> refused[] = {
        {"pipe", "a named pipe"}, {"zero", "a device"},       {"", "a folder"},
        {"large", "larger than"}, {"absent", "No such file"},
    };
    for (const auto& [name, reason] : refused) {
        // On a pipe the old reader waited for a writer for ever; the answer must come at once.
        auto read = std::async(std::launch::async, [&, name = name] {
            std::string why;
            const bool got = ReadFile(folder / name, &why, 1024).has_value();
            return std::make_pair(got, why);
        });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << name << " is still being read";
            // Opening the pipe for writing frees the stuck reader, and closing it ends its input.
            // Without this the test would hang here, as the future of std::async waits for its
            // task when destroyed.
            std::ofstream(folder / name) << "unblock";
            continue;
        }
        const auto [got, why] = read.get();
        EXPECT_FALSE(got) << name;
        EXPECT_NE(why.find(reason), std::string::npos) << name << ": " << why;
    }
    EXPECT_EQ(ReadFile(folder / "small", nullptr, 1024), std::string(1024, 's'));
    // A link is judged by what it leads to: this one reaches a regular file and is read, while the
    // link to the device was refused.
    EXPECT_EQ(ReadFile(folder / "link", nullptr, 1024), std::string(1024, 's'));
    EXPECT_TRUE(IsMissing(folder / "absent"));
    // Here a regular file stands where a folder should be, so the system reports "not a directory"
    // instead of "no such file"; both count as missing. The pipe exists, though it cannot be read.
    EXPECT_TRUE(IsMissing(folder / "small" / "under a file"));
    EXPECT_FALSE(IsMissing(folder / "pipe"));
}

TEST(Files, KeepsADamagedFileAsideByCopyOrByMove) {
    testing::TempFolder folder;
    const auto record = folder / "GameDb.xml";
    ASSERT_TRUE(WriteFileAtomically(record, "damaged once"));
    const std::string bytes = "damaged once";
    // Given the bytes, it writes them to the copy and leaves the record in place; given null, it
    // moves the record itself.
    ASSERT_TRUE(KeepDamagedCopy(record, &bytes));
    EXPECT_EQ(ReadFile(record), "damaged once");
    EXPECT_EQ(ReadFile(folder / "GameDb.xml.damaged"), "damaged once");

    // What could not be read is moved, whatever it is, over the older copy.
    std::filesystem::remove(record);
    ASSERT_EQ(::mkfifo(record.c_str(), 0644), 0);
    ASSERT_TRUE(KeepDamagedCopy(record, nullptr));
    EXPECT_TRUE(IsMissing(record));
    EXPECT_TRUE(std::filesystem::is_fifo(DamagedCopyOf(record)));

    // A folder in the way keeps both from happening, and says so.
    std::filesystem::remove(DamagedCopyOf(record));
    // The folder is not empty, so no rename can replace it. The record must then stay where it
    // was.
    std::filesystem::create_directories(DamagedCopyOf(record) / "in the way");
    ASSERT_TRUE(WriteFileAtomically(record, "damaged twice"));
    std::string error;
    EXPECT_FALSE(KeepDamagedCopy(record, nullptr, &error));
    EXPECT_NE(error.find("GameDb.xml.damaged"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(record), "damaged twice");
}

TEST(Files, RemovesTheTemporaryFilesOfKilledWritesOnly) {
    testing::TempFolder folder;
    const pid_t gone = GonePid();
    // A temporary name is a dot, the target's name, the writer's pid, a number and ".tmp". These
    // go for three reasons: the writer has ended, the writer is this very process, or the file is
    // too old, once its time is set back below.
    const std::vector<std::string> stale = {fmt::format(".GameDb.xml.{}-0.tmp", gone),
                                            fmt::format(".Preferences.json.{}-12.tmp", ::getpid()),
                                            ".ZuStatsDb.xml.1-4.tmp"};
    // Each of these misses one condition: the first is recent and process 1 is alive, the next
    // three do not have the form of the name, and the last has it but is a symbolic link.
    const std::vector<std::string> kept = {".ZuStatsDb.xml.1-5.tmp", "GameDb.xml", ".hidden.tmp",
                                           ".GameDb.xml.x-1.tmp", ".link.99999999-0.tmp"};
    for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomically(folder / name, "part"));
    // GameDb.xml stands before the link in the list, so the link has a target by the time it is
    // made.
    for (const auto& name : kept) {
        if (name.starts_with(".link"))
            std::filesystem::create_symlink(folder / "GameDb.xml", folder / name);
        else
            ASSERT_TRUE(WriteFileAtomically(folder / name, "whole"));
    }
    // The first process is alive, but no write takes an hour.
    const auto old = std::filesystem::last_write_time(folder / stale[2]) - std::chrono::hours(2);
    std::filesystem::last_write_time(folder / stale[2], old);

    EXPECT_EQ(RemoveStaleTemporaryFiles(folder.Path()), 3);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.Path()), expected);
    // A folder that does not exist has nothing to remove and is no error.
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder / "absent"), 0);
}

}  // namespace wimbly
