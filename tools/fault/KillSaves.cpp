// Saves cut short: a child game saves its record over and over and is killed at a random moment,
// and the record it leaves must be whole, the old one or the new one. Then the same with a disk
// that is full (writes past a size limit fail), and with a folder that cannot be written at all:
// the record must stay as it was, the player must be told that progress cannot be saved, and the
// game must still start and play.

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "Fault.h"
#include "engine/i18n/Localization.h"
#include "framework/ZuDatastore.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"

namespace wimbly::fault {

namespace {

// The coins the record holds, or -1 when it is not a whole record.
long long CoinsOf(const std::filesystem::path& dataFolder) {
    pugi::xml_document record;
    const auto file = dataFolder / "Datastores" / "GameDb.xml";
    if (!record.load_file(file.c_str())) return -1;
    pugi::xml_node root = record.child("GameDb");
    // A whole record ends with its stages and everything after them.
    if (!root || !root.child("stages") || !root.child("totalCoinsEarned")) return -1;
    return root.child("totalCoinsEarned").text().as_llong(-1);
}

// How a child that gets through its saves ends when the player was not told that progress cannot
// be saved.
constexpr int kNotTold = 7;

// In a child: start the game on the folder, say so on the pipe, then save a growing coin count
// until killed (or, with a size limit, until the count reaches `upTo`). With `mustBeTold`, the
// child also watches a few seconds more for the alert that progress cannot be saved.
[[noreturn]] void SaveForever(const Context& context, const std::filesystem::path& dataFolder,
                              int ready, long long from, long long upTo, bool mustBeTold) {
    std::string error;
    auto player = StartGame(context, dataFolder, &error);
    std::vector<Told> told;
    // The record is read during the splash; save only once home is up.
    if (!player || !ReachHome(*player, &error, &told)) _exit(3);
    GameDb* db = GameMgr::Db();
    ZuDatastore* store = ZuDatastore::Instance();
    if (!db || !store) _exit(4);
    const char go = 'g';
    if (write(ready, &go, 1) != 1) _exit(5);
    for (long long coins = from; coins < upTo; ++coins) {
        db->totalCoinsEarned = int(coins);
        store->SaveGameDbToDiskImmediately();
    }
    if (mustBeTold) {
        Watch(*player, 180, told);
        const auto title = Localization::Current().Get("Alert_SaveFailedTitleText");
        if (!title || std::none_of(told.begin(), told.end(),
                                   [&](const Told& alert) { return alert.title == *title; }))
            _exit(kNotTold);
    }
    _exit(0);
}

// Takes the overriding of file modes (and of ownership checks) out of this process's powers.
bool DropModeOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const unsigned bit = 1u << (power % 32);
        data[power / 32].effective &= ~bit;
        data[power / 32].permitted &= ~bit;
        data[power / 32].inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// How a child's saves are hindered.
struct Hindrance {
    rlim_t sizeLimit = RLIM_INFINITY;  // a full disk: writes past this many bytes fail
    bool readOnly = false;             // the data folder is read-only to the child
};

pid_t Spawn(const Context& context, const std::filesystem::path& dataFolder, long long from,
            long long upTo, Hindrance hindrance, int* ready) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (hindrance.sizeLimit != RLIM_INFINITY) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            const rlimit limit{hindrance.sizeLimit, hindrance.sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Root writes into read-only folders regardless: the child gives up the powers that
        // override file modes, so that the owner's own modes bind it.
        if (hindrance.readOnly && geteuid() == 0 && !DropModeOverrides()) _exit(6);
        SaveForever(context, dataFolder, pipeEnds[1], from, upTo,
                    hindrance.sizeLimit != RLIM_INFINITY || hindrance.readOnly);
    }
    close(pipeEnds[1]);
    *ready = pipeEnds[0];
    return child;
}

// What a hindered child did: got through its saves, and told the player they cannot be kept.
struct Hindered {
    bool through = false, told = false;
};

// A child that starts the game, reaches home and tries 200 saves under the hindrance.
Hindered RunHindered(const Context& context, const std::filesystem::path& data, long long from,
                     Hindrance hindrance) {
    int ready = -1;
    const pid_t child = Spawn(context, data, from, from + 200, hindrance, &ready);
    char go = 0;
    const bool started = child > 0 && read(ready, &go, 1) == 1;
    close(ready);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    const int code = started && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {code == 0 || code == kNotTold, code == 0};
}

// How a hindered run went, for the report.
std::string Describe(const Hindered& run, bool kept) {
    return fmt::format("{} the record and {} the player",
                       kept && run.through ? "kept" : "did NOT keep",
                       run.told ? "told" : "did NOT tell");
}

}  // namespace

int RunKillSaves(const Context& context, int rounds) {
    Scratch scratch("kill-saves");
    const auto data = scratch.Path() / "data";
    std::string error;
    if (!MakeFirstStartFolder(context, data, &error)) {
        std::fprintf(stderr, "wimbly-fault: %s\n", error.c_str());
        return 1;
    }
    std::mt19937 random(context.seed);
    long long last = CoinsOf(data), from = 1;
    int torn = 0, backwards = 0;
    for (int round = 0; round < rounds; ++round) {
        int ready = -1;
        const pid_t child = Spawn(context, data, from, 1ll << 40, {}, &ready);
        char go = 0;
        const bool started = child > 0 && read(ready, &go, 1) == 1;
        close(ready);
        if (started)
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        if (child > 0) kill(child, SIGKILL);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!started) {
            std::fprintf(stderr, "wimbly-fault: round %d: the game did not start\n", round);
            return 1;
        }
        const long long coins = CoinsOf(data);
        if (coins < 0)
            ++torn;
        else if (coins < last)
            ++backwards;
        if (coins >= 0) last = coins;
        from = std::max(last, from) + 1;
    }

    // A full disk: no save gets through, the record stays the last whole one, and the player is
    // told.
    const long long before = CoinsOf(data);
    const Hindered full = RunHindered(context, data, from, {.sizeLimit = 512});
    const bool fullKept = full.through && CoinsOf(data) == before;

    // A read-only folder: the same, and the child must get through its saves without dying.
    namespace fs = std::filesystem;
    const auto lock = [&](bool locked) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(data, ignored)) {
            fs::permissions(entry.path(),
                            entry.is_directory() ? (locked ? fs::perms(0555) : fs::perms::all)
                                                 : (locked ? fs::perms(0444) : fs::perms(0644)),
                            ignored);
        }
        fs::permissions(data, locked ? fs::perms(0555) : fs::perms::all, ignored);
    };
    lock(true);
    const Hindered readOnly = RunHindered(context, data, from, {.readOnly = true});
    const bool readOnlyKept = readOnly.through && CoinsOf(data) == before;
    lock(false);

    // And the game starts on what is left without calling it damaged.
    auto player = StartGame(context, data, &error);
    const bool plays = player && ZuDatastore::Instance() &&
                       !ZuDatastore::Instance()->IsDamagedAlertPending() &&
                       ReachHome(*player, &error);
    player.reset();

    std::printf(
        "kill-saves: %d kills during %lld saves: %d torn, %d older than the one before; "
        "a full disk %s, a read-only folder %s; the game %s afterwards\n",
        rounds, before, torn, backwards, Describe(full, fullKept).c_str(),
        Describe(readOnly, readOnlyKept).c_str(), plays ? "starts" : "does NOT start");
    const bool hinderedWell = fullKept && full.told && readOnlyKept && readOnly.told;
    return torn == 0 && backwards == 0 && hinderedWell && plays ? 0 : 1;
}

}  // namespace wimbly::fault
