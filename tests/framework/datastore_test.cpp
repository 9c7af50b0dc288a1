#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "DataFixture.h"
#include "base/Log.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngine.h"
#include "framework/ZuStats.h"
#include "game/GameDb.h"

namespace wimbly {
namespace {

using testing::DataFixture;

// A small model of a service, to see that the datastore is not made for the record alone.
struct ZuCrossSellDb {
    static constexpr std::string_view kModelName = "ZuCrossSellDb";
    bool isFullAdDisabled = false;
    int shown = 0;
    template <class V>
    void Visit(V& v) {
        v("isFullAdDisabled", isFullAdDisabled);
        v("shown", shown);
    }
};

// Whether a recent log line holds the text; each test runs in its own process.
bool Logged(std::string_view text) {
    for (const auto& line : log::Recent()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ZuDatastore, FirstStartReadsDefaultsAndTheFirstSaveMakesTheFolderAndFile) {
    DataFixture t;
    ZuDatastore& store = t.Store();
    GameDb& db = store.GameDb();
    EXPECT_TRUE(db.isVirginDb);
    EXPECT_EQ(&store.GetModel<GameDb>(), &db);
    EXPECT_FALSE(std::filesystem::exists(t.folder / "Datastores"));

    db.isVirginDb = false;
    db.gameDbSchemaVersion = GameDb::LatestGameDbSchemaVersion;
    db.language = "Chinese (Traditional) & <more>";
    db.gameTimeInSecond = 12.375f;
    db.stages.push_back({3, "081", 2, true, false, true, true, 4.5f, true});
    store.SaveGameDbToDiskImmediately();

    const std::string text = t.Read("GameDb");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<GameDb xmlns:xsi="), std::string::npos);
    EXPECT_NE(text.find("<stages>\n    <Stage>\n      <order>3</order>"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("isOldStage"), std::string::npos);
    // Only the file itself: the temporary file of the atomic write is gone.
    EXPECT_EQ(FilesIn(t.folder / "Datastores"), std::vector<std::string>{"GameDb.xml"});

    t.Restart();
    GameDb& read = t.Store().GameDb();
    EXPECT_FALSE(read.isVirginDb);
    EXPECT_EQ(read.gameDbSchemaVersion, 6);
    EXPECT_EQ(read.language, "Chinese (Traditional) & <more>");
    EXPECT_EQ(read.gameTimeInSecond, 12.375f);
    ASSERT_EQ(read.stages.size(), 1u);
    EXPECT_EQ(read.stages[0].sku, "081");
    EXPECT_TRUE(read.stages[0].isSolved);
    EXPECT_TRUE(read.stages[0].isStageRepeated);
    EXPECT_EQ(read.stages[0].accumTimeInSecond, 4.5f);
    EXPECT_FALSE(read.stages[0].isOldStage);
    EXPECT_TRUE(t.alerts.empty());
}

// Nothing is read or written before Init; a model asked for early is filled from its file, in
// place, on its first use after Init, and no save puts its defaults over the file.
TEST(ZuDatastore, AModelAskedForBeforeInitIsReadAfterIt) {
    DataFixture t;
    t.Write("GameDb", "<GameDb><curStageNum>7</curStageNum></GameDb>");
    ZuDatastore& store = *Singleton<ZuDatastore>::Instance();
    GameDb& early = store.GameDb();
    EXPECT_EQ(early.curStageNum, 0);
    store.SaveAllModelsToDisk();
    store._OnApplicationPause(true);
    EXPECT_NE(t.Read("GameDb").find("<curStageNum>7</curStageNum>"), std::string::npos);
    store.Init();
    EXPECT_EQ(&store.GameDb(), &early);
    EXPECT_EQ(early.curStageNum, 7);
}

TEST(ZuDatastore, ReadsOlderAndForeignFilesFieldByField) {
    DataFixture t;
    // UTF-8 bytes under a utf-16 declaration, a missing field, an unknown one, a bad number and a
    // negative progress.
    t.Write("GameDb",
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<GameDb>\n  <lives>0</lives>\n"
            "  <language>中文</language>\n  <retired>1</retired>\n  <iq>many</iq>\n"
            "  <curStageNum>-4</curStageNum>\n  <highestStageNum>-1</highestStageNum>\n"
            "  <testingSetIdx>12</testingSetIdx>\n</GameDb>\n");
    GameDb& db = t.Store().GameDb();
    EXPECT_EQ(db.lives, 0);
    EXPECT_EQ(db.language, "中文");
    EXPECT_EQ(db.iq, 300);
    EXPECT_EQ(db.soundEnabled, 100);
    EXPECT_TRUE(db.isVirginDb);
    EXPECT_EQ(db.curStageNum, 0);
    EXPECT_EQ(db.highestStageNum, 0);
    EXPECT_EQ(db.testingSetIdx, 12);
    EXPECT_TRUE(t.alerts.empty());
}

TEST(ZuDatastore, DeferredSavesCoalesceAndTheImmediateOneDoesNotCancelThem) {
    DataFixture t;
    ZuDatastore& store = t.Store();
    GameDb& db = store.GameDb();
    for (int i = 0; i < 10; ++i) {
        db.numOfDie = i;
        store.SaveGameDbToDisk();
        t.Frames(6);
    }
    EXPECT_EQ(store.WriteToDiskCount(), 0);
    EXPECT_TRUE(store.IsGoingToSaveGameDB());
    t.Seconds(1.95);  // 2.95 s after the first request
    EXPECT_EQ(store.WriteToDiskCount(), 0);
    t.Seconds(0.1);
    EXPECT_EQ(store.WriteToDiskCount(), 1);
    EXPECT_FALSE(store.IsGoingToSaveGameDB());
    EXPECT_NE(t.Read("GameDb").find("<numOfDie>9</numOfDie>"), std::string::npos);

    // The deferred wait runs on game time, which the background holds.
    store.SaveGameDbToDisk();
    t.world().SetPaused(true);
    t.Seconds(5);
    EXPECT_EQ(store.WriteToDiskCount(), 1);
    t.world().SetPaused(false);
    store.SaveGameDbToDiskImmediately();
    EXPECT_EQ(store.WriteToDiskCount(), 2);
    t.Seconds(3.1);
    EXPECT_EQ(store.WriteToDiskCount(), 3);
}

TEST(ZuDatastore, SavesOnlyCachedModelsAndAllOfThemOnPauseAndQuit) {
    DataFixture t;
    Zu::Fill();
    ZuDatastore& store = t.Store();
    store.SaveModelToDisk<ZuCrossSellDb>();
    EXPECT_FALSE(std::filesystem::exists(t.File("ZuCrossSellDb")));

    store.GetModel<ZuCrossSellDb>().shown = 4;
    store.GameDb().numOfDie = 2;
    // Pause goes out through the engine's fan-out; the platform sends it before every quit.
    t.device.queue.push_back(LifecycleInput::Pause);
    t.device.queue.push_back(LifecycleInput::Quit);
    t.Frames(1);
    EXPECT_NE(t.Read("ZuCrossSellDb").find("<shown>4</shown>"), std::string::npos);
    EXPECT_NE(t.Read("GameDb").find("<numOfDie>2</numOfDie>"), std::string::npos);

    t.Restart();
    EXPECT_EQ(t.Store().GameDb().numOfDie, 2);
    EXPECT_EQ(t.Store().GetModel<ZuCrossSellDb>().shown, 4);
}

TEST(ZuDatastore, ADamagedFileGivesDefaultsAndOneAlertOnceTheTextsAndHelperAreThere) {
    DataFixture t;
    t.Write("GameDb", "abc");
    t.Write("ZuCrossSellDb", "<ZuCrossSellDb><shown>1</shown>");
    ZuDatastore& store = t.Store();
    GameDb& db = store.GameDb();
    EXPECT_TRUE(db.isVirginDb);
    EXPECT_EQ(store.GetModel<ZuCrossSellDb>().shown, 0);
    EXPECT_TRUE(Logged("Failed to deserialize DB. Probably db XML contains type"));
    // Held while start-up runs; without the texts it keeps waiting.
    EXPECT_TRUE(t.alerts.empty());
    EXPECT_TRUE(store.IsDamagedAlertPending());
    Localization empty;
    Localization::SetCurrent(&empty);
    t.Frames(2);
    EXPECT_TRUE(t.alerts.empty());
    Localization::SetCurrent(&t.app->Texts());
    t.Frames(1);
    ASSERT_EQ(t.alerts.size(), 1u);
    EXPECT_EQ(t.alerts[0].title, *t.app->Texts().Get("Alert_DataCorruptedTitleText"));
    EXPECT_EQ(t.alerts[0].message, *t.app->Texts().Get("Alert_DataCorruptedMessageText"));
    EXPECT_EQ(t.alerts[0].button, "OK");
    EXPECT_EQ(t.Read("GameDb"), "abc");
    t.Frames(3);
    EXPECT_EQ(t.alerts.size(), 1u);

    // The next save replaces the damaged file, and a later run reads it without complaint.
    store._OnApplicationPause(true);
    t.Restart();
    EXPECT_TRUE(t.Store().GameDb().isVirginDb);
    t.Frames(2);
    EXPECT_TRUE(t.alerts.size() == 1u);
}

TEST(ZuDatastore, WriteFailuresAreLoggedAndClearThePendingSave) {
    DataFixture t;
    ZuDatastore& store = t.Store();
    store.GameDb().numOfDie = 5;
    // A file where the folder should be: the folder cannot be made.
    ASSERT_TRUE(WriteFileAtomically(t.folder / "Datastores", "in the way"));
    store.SaveGameDbToDisk();
    t.Seconds(3.1);
    EXPECT_TRUE(Logged("Unable to serialize model [ GameDb ]"));
    EXPECT_FALSE(store.IsGoingToSaveGameDB());
    EXPECT_EQ(store.WriteToDiskCount(), 0);
    EXPECT_EQ(store.GameDb().numOfDie, 5);

    // Once the way is clear, the next request writes.
    std::filesystem::remove(t.folder / "Datastores");
    store.SaveGameDbToDisk();
    t.Seconds(3.1);
    EXPECT_EQ(store.WriteToDiskCount(), 1);

    // A file that cannot be replaced keeps its old content and leaves no temporary file.
    const std::string before = t.Read("GameDb");
    std::filesystem::create_directories(t.File("ZuCrossSellDb") / "blocker");
    store.GetModel<ZuCrossSellDb>().shown = 1;
    store.SaveAllModelsToDisk();
    EXPECT_TRUE(Logged("Unable to serialize model [ ZuCrossSellDb ]"));
    EXPECT_EQ(t.Read("GameDb"), before);
    EXPECT_EQ(FilesIn(t.folder / "Datastores"),
              (std::vector<std::string>{"GameDb.xml", "ZuCrossSellDb.xml"}));
}

// Where a damaged record is kept, and a size past any record's.
std::filesystem::path Damaged(const std::filesystem::path& file) {
    return file.string() + ".damaged";
}
constexpr size_t kLarge = size_t{5} << 20;

// The player of the report: 777 coins at level 3. Whatever spoils the record, the next save may
// start the player afresh only with the old file kept beside, and the player told so.
TEST(ZuDatastore, ADamagedRecordIsKeptBesideTheFreshOneAndThePlayerIsToldSo) {
    const std::string good =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<GameDb>\n  <lives>5</lives>\n"
        "  <totalCoinsEarned>777</totalCoinsEarned>\n  <curStageNum>3</curStageNum>\n</GameDb>";
    const auto with = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string bytes;  // written as the record; empty for the kinds below
        const char* kind = "";
    };
    const Case cases[] = {
        {"a stray byte in <lives>", with("<lives>", "<li#ves>")},
        {"coins past the largest int", with(">777<", ">2147483648<")},
        {"coins written as a real", with(">777<", ">777.0<")},
        {"coins with an exponent", with(">777<", ">1e3<")},
        {"a named pipe", "", "pipe"},
        {"a link to a device", "", "device"},
        {"larger than any record", "", "large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFixture t;
        const auto file = t.File("GameDb");
        const auto copy = Damaged(file);
        std::filesystem::create_directories(file.parent_path());
        if (!c.bytes.empty()) {
            t.Write("GameDb", c.bytes);
        } else if (c.kind == std::string_view("pipe")) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else if (c.kind == std::string_view("device")) {
            std::filesystem::create_symlink("/dev/zero", file);
        } else {
            t.Write("GameDb", good + std::string(kLarge, ' '));
        }
        ZuDatastore& store = t.Store();
        EXPECT_EQ(store.GameDb().totalCoinsEarned, 0);
        EXPECT_EQ(store.GameDb().curStageNum, 0);
        t.Frames(1);
        ASSERT_EQ(t.alerts.size(), 1u);
        EXPECT_EQ(t.alerts[0].title, *t.app->Texts().Get("Alert_DataCorruptedTitleText"));
        EXPECT_NE(t.alerts[0].message.find(".damaged"), std::string::npos) << t.alerts[0].message;

        store.SaveGameDbToDiskImmediately();
        EXPECT_NE(t.Read("GameDb").find("<totalCoinsEarned>0</totalCoinsEarned>"),
                  std::string::npos);
        if (!c.bytes.empty()) {
            EXPECT_EQ(ReadFile(copy), c.bytes);
        } else if (c.kind == std::string_view("pipe")) {
            EXPECT_TRUE(std::filesystem::is_fifo(copy));
        } else if (c.kind == std::string_view("device")) {
            EXPECT_EQ(std::filesystem::read_symlink(copy), "/dev/zero");
        } else {
            EXPECT_EQ(std::filesystem::file_size(copy), good.size() + kLarge);
        }
        t.Restart();
        EXPECT_TRUE(t.Store().GameDb().isVirginDb);
        t.Frames(1);
        EXPECT_EQ(t.alerts.size(), 1u);
    }
}

// When the copy cannot be made, the damaged record is not written over: the save fails (and says
// so) until the way is clear, and then moves the file aside first.
TEST(ZuDatastore, ADamagedRecordThatCannotBeKeptIsNotWrittenOver) {
    DataFixture t;
    t.Write("GameDb", "<GameDb><totalCoinsEarned>1e3</totalCoinsEarned></GameDb>");
    const auto blocker = Damaged(t.File("GameDb")) / "in the way";
    std::filesystem::create_directories(blocker);
    ZuDatastore& store = t.Store();
    store.GameDb().numOfDie = 4;
    store.SaveGameDbToDiskImmediately();
    EXPECT_EQ(t.Read("GameDb"), "<GameDb><totalCoinsEarned>1e3</totalCoinsEarned></GameDb>");
    EXPECT_TRUE(Logged("the damaged file stays as it is"));
    t.Frames(2);
    ASSERT_EQ(t.alerts.size(), 2u);
    EXPECT_EQ(t.alerts[1].title, *t.app->Texts().Get("Alert_SaveFailedTitleText"));

    std::filesystem::remove_all(blocker.parent_path());
    store.SaveGameDbToDiskImmediately();
    EXPECT_EQ(ReadFile(Damaged(t.File("GameDb"))),
              "<GameDb><totalCoinsEarned>1e3</totalCoinsEarned></GameDb>");
    EXPECT_NE(t.Read("GameDb").find("<numOfDie>4</numOfDie>"), std::string::npos);
}

// A folder that cannot keep anything is told once, at the start where it shows then, else at the
// first save that fails; the game plays on.
TEST(ZuDatastore, AFolderThatCannotKeepProgressIsToldOnceAndPlayGoesOn) {
    enum class Hindrance { FolderIsAFile, RecordFolderIsAFile, FullDisk, ReadOnly };
    const std::pair<const char*, Hindrance> cases[] = {
        {"the data folder is a file", Hindrance::FolderIsAFile},
        {"the record folder is a file", Hindrance::RecordFolderIsAFile},
        {"the disk is full", Hindrance::FullDisk},
        {"the folder is read-only", Hindrance::ReadOnly},
    };
    for (const auto& [what, hindrance] : cases) {
        SCOPED_TRACE(what);
        // Root writes into read-only folders regardless.
        if (hindrance == Hindrance::ReadOnly && ::geteuid() == 0) continue;
        DataFixture t;
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        switch (hindrance) {
            case Hindrance::FolderIsAFile:
                ASSERT_TRUE(WriteFileAtomically(t.folder / "plain", "x"));
                t.device.data = t.folder / "plain";
                t.Restart();
                break;
            case Hindrance::RecordFolderIsAFile:
                ASSERT_TRUE(WriteFileAtomically(t.folder / "Datastores", "x"));
                break;
            case Hindrance::FullDisk: {
                rlimit small = saved;
                small.rlim_cur = 512;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
                break;
            }
            case Hindrance::ReadOnly:
                std::filesystem::permissions(t.folder.Path(), std::filesystem::perms(0555));
                break;
        }
        ZuDatastore& store = t.Store();
        GameDb& db = store.GameDb();
        for (int i = 0; i < 3; ++i) {
            db.numOfDie = i;
            store.SaveGameDbToDiskImmediately();
            t.Frames(1);
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(store.WriteToDiskCount(), 0);
        ASSERT_EQ(t.alerts.size(), 1u);
        EXPECT_EQ(t.alerts[0].title, *t.app->Texts().Get("Alert_SaveFailedTitleText"));
        EXPECT_EQ(t.alerts[0].message, *t.app->Texts().Get("Alert_SaveFailedMessageText"));
        EXPECT_EQ(db.numOfDie, 2);
        std::filesystem::permissions(t.folder.Path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
}

TEST(ZuDatastore, AStartRemovesTheTemporaryFilesOfSavesCutShort) {
    DataFixture t;
    t.Store().SaveGameDbToDiskImmediately();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const auto left = {t.folder / "Datastores" / fmt::format(".GameDb.xml.{}-0.tmp", child),
                       t.folder / fmt::format(".Preferences.json.{}-3.tmp", child)};
    for (const auto& file : left) ASSERT_TRUE(WriteFileAtomically(file, "<GameDb><li"));
    t.Restart();
    for (const auto& file : left) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(FilesIn(t.folder / "Datastores"), std::vector<std::string>{"GameDb.xml"});
}

TEST(ZuDatastore, ResetKeepsHeldModelsValidAndDeletesFilesAndPreferences) {
    DataFixture t;
    Zu::Fill();
    ZuDatastore& store = t.Store();
    GameDb& db = store.GameDb();
    db.isVirginDb = false;
    db.stages.resize(51);
    db.curStageNum = 12;
    ZuCrossSellDb& crossSell = store.GetModel<ZuCrossSellDb>();
    crossSell.shown = 3;
    store.SaveAllModelsToDisk();
    t.app->Preferences().SetInt("vibrateStatus", 1);
    t.app->Preferences().SetInt("first_Play", 1);
    t.app->Preferences().Save();
    int resets = 0;
    store.onAllModelsDeletedDelegate.Subscribe([&] {
        // Whoever prepares the record can do so again straight away.
        ++resets;
        EXPECT_TRUE(store.GameDb().isVirginDb);
        store.GameDb().isVirginDb = false;
    });

    store._DeleteAllData();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(std::filesystem::exists(t.folder / "Datastores"));
    EXPECT_FALSE(t.app->Preferences().HasKey("vibrateStatus"));
    EXPECT_FALSE(t.app->Preferences().HasKey("first_Play"));
    // The same objects, now holding defaults (and what the handler prepared).
    EXPECT_EQ(&store.GameDb(), &db);
    EXPECT_EQ(&store.GetModel<ZuCrossSellDb>(), &crossSell);
    EXPECT_TRUE(db.stages.empty());
    EXPECT_EQ(db.curStageNum, 0);
    EXPECT_FALSE(db.isVirginDb);
    EXPECT_EQ(crossSell.shown, 0);
    EXPECT_EQ(store._ReadAllModelsFromDiskAsXmlString(), "");
    store.SaveGameDbToDiskImmediately();
    EXPECT_TRUE(std::filesystem::exists(t.File("GameDb")));

    // Deleting one model: its file goes, and it is read afresh on its next use.
    crossSell.shown = 7;
    store.SaveAllModelsToDisk();
    store.__DeleteModelFromDisk<ZuCrossSellDb>();
    EXPECT_FALSE(std::filesystem::exists(t.File("ZuCrossSellDb")));
    store.SaveAllModelsToDisk();
    EXPECT_FALSE(std::filesystem::exists(t.File("ZuCrossSellDb")));
    EXPECT_EQ(store.GetModel<ZuCrossSellDb>().shown, 0);
    EXPECT_EQ(&store.GetModel<ZuCrossSellDb>(), &crossSell);
    EXPECT_TRUE(store.__ReadModelFromDiskAsXmlString<GameDb>().has_value());
    EXPECT_FALSE(store.__ReadModelFromDiskAsXmlString<ZuCrossSellDb>().has_value());
}

}  // namespace
}  // namespace wimbly

namespace wimbly {
namespace {

// The helper's alerts as the native bridge names them; the datastore must find the one-button form.
TEST(ZuDatastore, StartUpReadsTheStatsAndHoldsTheDamagedAlertUntilItsFirstFrame) {
    testing::DataFixture t;
    t.Write("GameDb", "<GameDb><lives>2</lives>");
    Object& root = t.world().Create("Root");
    root.Add<ZuRoot>();
    // Start-up has run: the statistics are written, and the record read (damaged) on demand.
    EXPECT_TRUE(std::filesystem::exists(t.File("ZuStatsDb")));
    EXPECT_EQ(Zu::Datastore->GameDb().lives, 5);
    EXPECT_TRUE(t.alerts.empty());
    t.Frames(1);
    EXPECT_EQ(t.alerts.size(), 1u);
    t.Seconds(1);
    EXPECT_EQ(t.alerts.size(), 1u);
    EXPECT_GE(ZuStats::AppTimeInSeconds(), 1);
}

}  // namespace
}  // namespace wimbly
