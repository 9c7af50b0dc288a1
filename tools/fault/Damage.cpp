// Damaged files: the record, the statistics, the preferences and a downloaded configuration are
// cut short, flipped, filled with noise or emptied, one at a time; the game must start, reach
// home and go into play every time.

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Fault.h"

namespace wimbly::fault {

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One way of spoiling a file, picked by the round; what it did, for the report.
std::string Spoil(std::string& bytes, std::mt19937& random) {
    auto pick = [&](size_t n) {
        return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0;
    };
    switch (pick(6)) {
        case 0: bytes.resize(pick(bytes.size() + 1)); return "cut short";
        case 1:
            for (int i = 0; i < 8 && !bytes.empty(); ++i)
                bytes[pick(bytes.size())] ^= char(1 << pick(8));
            return "bits flipped";
        case 2:
            for (char& c : bytes) c = char(pick(256));
            return "noise";
        case 3: bytes.clear(); return "emptied";
        case 4: {
            const size_t at = pick(bytes.size() + 1);
            bytes.insert(at, bytes.substr(pick(bytes.size() + 1), 64));
            return "a piece doubled";
        }
        default: {
            // A number field made huge or foreign.
            const size_t open = bytes.find('>', pick(bytes.size() + 1));
            if (open != std::string::npos)
                bytes.insert(open + 1, pick(2) ? "99999999999999999999" : "-x");
            return "a value spoiled";
        }
    }
}

bool Plays(const Context& context, const std::filesystem::path& data, std::string* error) {
    auto player = StartGame(context, data, error);
    return player && ReachHome(*player, error) && GoIntoPlay(*player, error);
}

}  // namespace

int RunDamage(const Context& context, int rounds) {
    Scratch scratch("damage");
    const auto good = scratch.Path() / "good";
    std::string error;
    if (!MakeFirstStartFolder(context, good, &error)) {
        std::fprintf(stderr, "wimbly-fault: %s\n", error.c_str());
        return 1;
    }
    // A configuration as a download leaves it, so that its reading is tried too.
    std::filesystem::create_directories(good / "ZuRemote");
    std::ofstream(good / "ZuRemote" / "RemoteConfig.xml")
        << "<?xml version=\"1.0\"?>\n<RemoteConfig><version>3</version>"
           "<DailyBonusTime>3600</DailyBonusTime></RemoteConfig>\n";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(good))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), good));
    std::sort(files.begin(), files.end());

    std::mt19937 random(context.seed);
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto data = scratch.Path() / fmt::format("round-{}", round);
        std::filesystem::copy(good, data, std::filesystem::copy_options::recursive);
        const auto& victim = files[size_t(round) % files.size()];
        std::string bytes = ReadWhole(data / victim);
        const std::string how = Spoil(bytes, random);
        std::ofstream(data / victim, std::ios::binary | std::ios::trunc) << bytes;
        if (!Plays(context, data, &error)) {
            ++failed;
            std::fprintf(stderr, "wimbly-fault: round %d, %s %s: %s\n", round, victim.c_str(),
                         how.c_str(), error.c_str());
        }
        std::filesystem::remove_all(data);
    }
    std::printf("damage: %d rounds over %zu files; %d did not play\n", rounds, files.size(),
                failed);
    return failed ? 1 : 0;
}

}  // namespace wimbly::fault
