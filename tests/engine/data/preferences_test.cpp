/*
 * Tests a store of typed values that reads its file when constructed, changes in memory and
 * reaches the disk through Save. To check what was saved, a test opens a second store on the same
 * file, since the first would answer from memory. A file that cannot be used counts as empty, is
 * kept aside and is mentioned in the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/Files.h"
#include "base/Log.h"
#include "base/TempFolder.h"
#include "engine/data/Preferences.h"

namespace wimbly::data {

TEST(Preferences, KeepsTypedValuesAcrossSaveAndLoad) {
    testing::TempFolder folder;
    const auto file = folder / "prefs" / "preferences.json";
    // Keys that would go wrong if used as a path or put into JSON without escaping.
    const std::string oddKeys[] = {"../../etc/passwd", "a\"b\\c", "\xE5\x90\x8D\xE5\xAD\x97", "",
                                   "line\nbreak"};
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("Coins"));
        EXPECT_EQ(prefs.GetInt("Coins", 5), 5);
        prefs.SetInt("Coins", -42);
        // A whole number stored as a float must still be a float after loading: below, GetInt
        // finds no "Volume" and returns its default.
        prefs.SetFloat("Volume", 2.0f);
        // Written with a fixed six decimals, this would come back as 0.
        prefs.SetFloat("Tiny", 1e-7f);
        prefs.SetString("Name", "Ada \"the\" player");
        for (const std::string& key : oddKeys) prefs.SetString(key, key + "!");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(std::filesystem::directory_iterator(file.parent_path())->path(), file);

    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("Coins"), -42);
    EXPECT_EQ(prefs.GetFloat("Volume"), 2.0f);
    EXPECT_EQ(prefs.GetFloat("Tiny"), 1e-7f);
    EXPECT_EQ(prefs.GetString("Name"), "Ada \"the\" player");
    for (const std::string& key : oddKeys) EXPECT_EQ(prefs.GetString(key), key + "!") << key;
    EXPECT_FALSE(prefs.HasKey("Gone"));
    // Another type reads as absent.
    EXPECT_EQ(prefs.GetInt("Volume", 3), 3);
    EXPECT_EQ(prefs.GetFloat("Coins", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("Coins", "none"), "none");

    prefs.DeleteAll();
    // Deleting changes memory only; the file still holds the old values until this save.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Preferences(file).HasKey("Coins"));
}

TEST(Preferences, DamagedFileCountsAsEmptyAndFailedSaveKeepsChanges) {
    testing::TempFolder folder;
    const auto file = folder / "preferences.json";
    // An object cut short, valid JSON that is not an object, and no JSON at all.
    for (const char* damaged : {"{\"Coins\": 4", "[1, 2]", "garbage\x01"}) {
        ASSERT_TRUE(WriteFileAtomically(file, damaged));
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("Coins")) << damaged;
        EXPECT_TRUE(prefs.WasDamaged()) << damaged;
        prefs.SetInt("Coins", 9);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("Coins"), 9);
    }
    // The save and the reload that followed added no line of their own, so the note is still the
    // last one.
    EXPECT_NE(log::Recent().back().find("damaged"), std::string::npos);

    // The damaged file is kept beside, the last one over the older ones.
    EXPECT_EQ(ReadFile(DamagedCopyOf(file)), "garbage\x01");
    EXPECT_FALSE(Preferences(file).WasDamaged());
    // One that cannot be read at all is moved aside, without waiting on it.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_TRUE(Preferences(file).WasDamaged());
    EXPECT_TRUE(IsMissing(file));
    EXPECT_TRUE(std::filesystem::is_fifo(DamagedCopyOf(file)));

    ASSERT_TRUE(WriteFileAtomically(folder / "plain", "x"));
    // The parent is a regular file, so the folder cannot be made and Save must fail, for root too.
    Preferences blocked(folder / "plain" / "preferences.json");
    blocked.SetInt("Coins", 1);
    EXPECT_FALSE(blocked.Save());
    EXPECT_EQ(log::Recent().back().rfind("error: ", 0), 0u);
    // The failed save drops nothing: the value is still in memory and a later Save can write it.
    EXPECT_EQ(blocked.GetInt("Coins"), 1);
}

}  // namespace wimbly::data
