/*
 * Tests the three places a log line can go: the list of recent lines, standard error when verbose,
 * and a file when one is set. The log is shared by the whole process, so the tests look at the end
 * of the recent list instead of expecting it to be empty, and they turn verbosity and the file off
 * again.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/Log.h"
#include "base/TempFolder.h"

namespace wimbly {

TEST(Log, KeepsRecentLinesOfEveryLevelAndStaysOffTheTerminalUnlessVerbose) {
    log::SetVerbose(false);
    ::testing::internal::CaptureStderr();
    log::Info("quiet info");
    log::Warning("quiet warning {}", 1);
    log::Error("quiet error");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    std::vector<std::string> recent = log::Recent();
    ASSERT_GE(recent.size(), 3u);
    EXPECT_EQ(recent[recent.size() - 3], "info: quiet info");
    EXPECT_EQ(recent[recent.size() - 2], "warning: quiet warning 1");
    EXPECT_EQ(recent.back(), "error: quiet error");

    log::SetVerbose(true);
    ::testing::internal::CaptureStderr();
    log::Warning("loud {} {}", "warning", 2.5);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: loud warning 2.5\n");
    log::SetVerbose(false);

    // The list holds 200 lines, so of these 250 the oldest 50, numbers 0 to 49, have dropped out.
    for (int i = 0; i < 250; ++i) log::Info("line {}", i);
    recent = log::Recent();
    ASSERT_EQ(recent.size(), 200u);
    EXPECT_EQ(recent.front(), "info: line 50");
    EXPECT_EQ(recent.back(), "info: line 249");
}

TEST(Log, AHugeEntryKeepsItsStartAndItsLengthOnWholeCharacters) {
    // A spoiled reply of megabytes, logged whole by a service that could not read it; the
    // accented letter straddles the point where the entry is cut.
    std::string reply = "x" + std::string(4087, 'a') + "\u00e9" + std::string(5u << 20, 'b');
    ::testing::internal::CaptureStderr();
    log::SetVerbose(true);
    log::Warning("reply: {}", reply);
    log::SetVerbose(false);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const std::string kept = log::Recent().back();
    EXPECT_EQ(printed, kept + "\n");
    EXPECT_LT(kept.size(), 4200u);
    EXPECT_TRUE(kept.starts_with("warning: reply: xaaa"));
    // The length counts the 7 bytes of "reply: " but not the level. Before the accented letter
    // stand 7 + 1 + 4087 = 4095 bytes, so a cut at 4096 would split its two bytes; the letter is
    // left out whole and the kept text ends in "a".
    EXPECT_TRUE(kept.ends_with(fmt::format("a ... ({} bytes in all)", reply.size() + 7)));
}

TEST(Log, AppendsToTheFileUntilUnset) {
    testing::TempFolder folder;
    log::SetFile(folder / "wimbly.log");
    log::Info("first");
    log::Error("second {}", 2);
    // An empty path ends the writing to the file; later lines still reach the recent list.
    log::SetFile({});
    log::Info("not in the file");

    const std::string text = ReadFile(folder / "wimbly.log").value_or("");
    EXPECT_NE(text.find("info: first\n"), std::string::npos);
    EXPECT_NE(text.find("error: second 2\n"), std::string::npos);
    EXPECT_EQ(text.find("not in the file"), std::string::npos);

    // A file that cannot be opened costs the file only.
    log::SetFile(folder / "missing" / "folder" / "wimbly.log");
    log::Info("still kept");
    EXPECT_EQ(log::Recent().back(), "info: still kept");
    log::SetFile({});
}

}  // namespace wimbly
