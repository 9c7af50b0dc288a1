#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <ctime>
#include <fstream>

#include "base/Files.h"
#include "base/TempFolder.h"

namespace wimbly {
namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Files, WriteReplacesContentCreatesFoldersAndLeavesNoTemporaryFile) {
    testing::TempFolder folder;
    const auto path = folder / "save" / "deep" / "GameDb.xml";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "first", &error)) << error;
    EXPECT_EQ(ReadFile(path), "first");

    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(WriteFileAtomically(path, binary, &error)) << error;
    EXPECT_EQ(ReadFile(path), binary);
    ASSERT_TRUE(WriteFileAtomically(path, "", &error)) << error;
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"GameDb.xml"});
}

TEST(Files, FailedWriteKeepsTheOldContentAndReportsWhy) {
    testing::TempFolder folder;

    // A parent that is a regular file fails for root too.
    ASSERT_TRUE(WriteFileAtomically(folder / "plain", "x"));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "plain" / "child.json", "data", &error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;

    // A write that fails half way, as on a full disk: the file size limit stops it.
    const auto target = folder / "big" / "GameDb.xml";
    ASSERT_TRUE(WriteFileAtomically(target, "old content"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool written = WriteFileAtomically(target, std::string(100000, 'n'), &error);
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
    EXPECT_FALSE(ReadFile(folder.Path()));
    EXPECT_FALSE(ModificationTime(folder / "absent"));

    ASSERT_TRUE(WriteFileAtomically(folder / "present", "x"));
    const std::optional<double> time = ModificationTime(folder / "present");
    ASSERT_TRUE(time);
    EXPECT_NEAR(*time, static_cast<double>(std::time(nullptr)), 5.0);
}

}  // namespace wimbly
