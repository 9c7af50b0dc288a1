// Saves cut short: a child game saves its record over and over and is killed at a random moment,
// and the record it leaves must be whole, the old one or the new one. Then the same with a disk
// that is full (writes past a size limit fail): the record must stay as it was.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cstdio>
#include <thread>

#include "Fault.h"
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

// In a child: start the game on the folder, say so on the pipe, then save a growing coin count
// until killed (or, with a size limit, until the count reaches `upTo`).
[[noreturn]] void SaveForever(const Context& context, const std::filesystem::path& dataFolder,
                              int ready, long long from, long long upTo) {
    std::string error;
    auto player = StartGame(context, dataFolder, &error);
    // The record is read during the splash; save only once home is up.
    if (!player || !ReachHome(*player, &error)) _exit(3);
    GameDb* db = GameMgr::Db();
    ZuDatastore* store = ZuDatastore::Instance();
    if (!db || !store) _exit(4);
    const char go = 'g';
    if (write(ready, &go, 1) != 1) _exit(5);
    for (long long coins = from; coins < upTo; ++coins) {
        db->totalCoinsEarned = int(coins);
        store->SaveGameDbToDiskImmediately();
    }
    _exit(0);
}

pid_t Spawn(const Context& context, const std::filesystem::path& dataFolder, long long from,
            long long upTo, rlim_t sizeLimit, int* ready) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (sizeLimit != RLIM_INFINITY) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            const rlimit limit{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        SaveForever(context, dataFolder, pipeEnds[1], from, upTo);
    }
    close(pipeEnds[1]);
    *ready = pipeEnds[0];
    return child;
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
        const pid_t child = Spawn(context, data, from, 1ll << 40, RLIM_INFINITY, &ready);
        char go = 0;
        const bool started = child > 0 && read(ready, &go, 1) == 1;
        close(ready);
        if (started)
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<int>(0, 40000)(random)));
        if (child > 0) kill(child, SIGKILL);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!started) {
            std::fprintf(stderr, "wimbly-fault: round %d: the game did not start\n", round);
            return 1;
        }
        const long long coins = CoinsOf(data);
        if (coins < 0) ++torn;
        else if (coins < last) ++backwards;
        if (coins >= 0) last = coins;
        from = std::max(last, from) + 1;
    }

    // A full disk: no save gets through, and the record stays the last whole one.
    const long long before = CoinsOf(data);
    int ready = -1;
    const pid_t child = Spawn(context, data, from, from + 200, 512, &ready);
    char go = 0;
    const bool started = child > 0 && read(ready, &go, 1) == 1;
    close(ready);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    const bool fullKept = started && CoinsOf(data) == before;

    // And the game starts on what is left without calling it damaged.
    auto player = StartGame(context, data, &error);
    const bool plays = player && ZuDatastore::Instance() &&
                       !ZuDatastore::Instance()->IsDamagedAlertPending() && ReachHome(*player, &error);
    player.reset();

    std::printf("kill-saves: %d kills during %lld saves: %d torn, %d older than the one before; "
                "a full disk %s the record; the game %s afterwards\n",
                rounds, before, torn, backwards, fullKept ? "kept" : "did NOT keep",
                plays ? "starts" : "does NOT start");
    return torn == 0 && backwards == 0 && fullKept && plays ? 0 : 1;
}

}  // namespace wimbly::fault
