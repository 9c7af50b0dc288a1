// Damaged files: the record, the statistics, the preferences and a downloaded configuration are
// cut short, flipped, filled with noise, emptied, replaced by a named pipe, a link to a device or
// a file larger than any record, one at a time; the first rounds spoil the record as players'
// reports did (a stray byte, numbers its fields cannot hold) and put a file where the record
// folder should be. Every round the game must start, reach home and go into play, and then what
// it kept and what it told the player must fit what was done:
//  - a stored file that cannot be read is kept beside as "<file>.damaged", as it was, and the
//    player is told so; nothing is kept and nothing told when the file could be read, and then
//    the record still holds the coins and the level it held;
//  - a folder that cannot keep anything is told as such;
//  - the temporary files that killed saves left are gone.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "Fault.h"
#include "engine/i18n/Localization.h"

namespace wimbly::fault {

namespace {

namespace fs = std::filesystem;

// The player of the reports: 777 coins at level 3.
const std::vector<std::pair<std::string, std::string>> kPlayer = {
    {"totalCoinsEarned", "777"}, {"curStageNum", "3"}, {"highestStageNum", "3"}};

// What replaces a file as a whole instead of spoiling its bytes.
enum class Whole { None, Pipe, DeviceLink, Large, FolderIsAFile };
constexpr size_t kLargeBytes = size_t{16} << 20;

struct Spoiling {
    std::string how;
    fs::path victim;    // relative to the data folder
    std::string bytes;  // what the victim holds afterwards, for Whole::None
    Whole whole = Whole::None;
};

std::string ReadWhole(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One way of spoiling a file's bytes, picked at random; what it did, for the report.
std::string SpoilBytes(std::string& bytes, std::mt19937& random) {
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

// The rounds the reports describe, on the record, then random ones over every file.
Spoiling Choose(int round, const fs::path& good, const std::vector<fs::path>& files,
                std::mt19937& random) {
    const fs::path record = fs::path("Datastores") / "GameDb.xml";
    std::string bytes = ReadWhole(good / record);
    const auto with = [&](std::string_view from, std::string_view to) {
        std::string text = bytes;
        if (const size_t at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    switch (round) {
        case 0: return {"a stray byte in <lives>", record, with("<lives>", "<li#ves>")};
        case 1: return {"coins past the largest int", record, with(">777<", ">2147483648<")};
        case 2: return {"coins written as a real", record, with(">777<", ">777.0<")};
        case 3: return {"coins with an exponent", record, with(">777<", ">1e3<")};
        case 4: return {"a named pipe", record, {}, Whole::Pipe};
        case 5: return {"a link to /dev/zero", record, {}, Whole::DeviceLink};
        case 6: return {"larger than any record", record, {}, Whole::Large};
        case 7: return {"a file for the record folder", "Datastores", {}, Whole::FolderIsAFile};
        default: break;
    }
    const fs::path& victim = files[size_t(round) % files.size()];
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind == 0) return {"a named pipe", victim, {}, Whole::Pipe};
    if (kind == 1) return {"a link to /dev/zero", victim, {}, Whole::DeviceLink};
    bytes = ReadWhole(good / victim);
    std::string how = SpoilBytes(bytes, random);
    return {std::move(how), victim, std::move(bytes)};
}

void Apply(const Spoiling& spoiling, const fs::path& data) {
    const fs::path file = data / spoiling.victim;
    std::error_code ignored;
    switch (spoiling.whole) {
        case Whole::None:
            std::ofstream(file, std::ios::binary | std::ios::trunc) << spoiling.bytes;
            break;
        case Whole::Pipe:
            fs::remove(file, ignored);
            ::mkfifo(file.c_str(), 0644);
            break;
        case Whole::DeviceLink:
            fs::remove(file, ignored);
            fs::create_symlink("/dev/zero", file, ignored);
            break;
        case Whole::Large: {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            const std::string block(1 << 20, 'x');
            for (size_t written = 0; written < kLargeBytes; written += block.size()) out << block;
            break;
        }
        case Whole::FolderIsAFile:
            fs::remove_all(file, ignored);
            std::ofstream(file) << "not a folder";
            break;
    }
}

// Whether the game may take the bytes as they are: a well-formed record of its own root, whose
// coins and level are numbers their fields hold, or a JSON object of preferences. The game may
// find more wrong than this (a number another field cannot hold); never less.
bool Readable(const fs::path& victim, const std::string& bytes) {
    if (victim.extension() == ".json") {
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        return !json.is_discarded() && json.is_object();
    }
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) return false;
    const pugi::xml_node root = document.document_element();
    if (victim.stem() != root.name()) return false;
    if (victim.stem() != "GameDb") return true;
    for (const auto& [field, ignored] : kPlayer) {
        const std::string text = root.child(field.c_str()).text().get();
        double number = 0;
        const char* end = text.data() + text.size();
        const auto [stop, problem] = std::from_chars(text.data(), end, number);
        const bool numeric = !text.empty() && stop == end &&
                             (problem == std::errc() || problem == std::errc::result_out_of_range);
        int whole = 0;
        const auto [at, fits] = std::from_chars(text.data(), end, whole);
        if (numeric && (fits != std::errc() || at != end)) return false;
    }
    return true;
}

// The player's fields as plain numbers, where the record holds them so.
std::map<std::string, int> PlayerFields(const std::string& bytes) {
    std::map<std::string, int> fields;
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) return fields;
    for (const auto& [field, ignored] : kPlayer) {
        const std::string text = document.document_element().child(field.c_str()).text().get();
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, problem] = std::from_chars(text.data(), end, value);
        if (!text.empty() && problem == std::errc() && stop == end) fields[field] = value;
    }
    return fields;
}

// A process id that no process has: a child that has ended and been waited for.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

struct Texts {
    Told damaged, saveFailed;
};

struct Outcome {
    bool plays = false;
    std::string error;
    std::vector<Told> told;
};

Outcome Play(const Context& context, const fs::path& data, Texts& texts) {
    Outcome outcome;
    auto player = StartGame(context, data, &outcome.error);
    if (!player) return outcome;
    const Localization& current = Localization::Current();
    texts.damaged = {current.Get("Alert_DataCorruptedTitleText").value_or("?"),
                     current.Get("Alert_DataCorruptedMessageText").value_or("?")};
    texts.saveFailed = {current.Get("Alert_SaveFailedTitleText").value_or("?"),
                        current.Get("Alert_SaveFailedMessageText").value_or("?")};
    outcome.plays =
        ReachHome(*player, &outcome.error, &outcome.told) && GoIntoPlay(*player, &outcome.error);
    return outcome;  // the game quits here, saving
}

// What is wrong with a round's outcome; empty when all fits.
std::vector<std::string> Judge(const Spoiling& spoiling, const fs::path& data,
                               const Outcome& outcome, const Texts& texts,
                               const std::vector<fs::path>& stale) {
    std::vector<std::string> faults;
    if (!outcome.plays) faults.push_back("did not play: " + outcome.error);
    for (const auto& file : stale)
        if (fs::exists(fs::symlink_status(file)))
            faults.push_back(file.filename().string() + " of a killed save is still there");
    const auto toldOf = [&](const Told& expected) -> const Told* {
        for (const Told& told : outcome.told)
            if (told.title == expected.title) return &told;
        return nullptr;
    };
    const Told* damaged = toldOf(texts.damaged);
    const Told* saveFailed = toldOf(texts.saveFailed);

    if (spoiling.whole == Whole::FolderIsAFile) {
        if (!saveFailed)
            faults.push_back("the player was not told that nothing can be saved");
        else if (saveFailed->message != texts.saveFailed.message)
            faults.push_back("the save alert says \"" + saveFailed->message + "\"");
        if (damaged) faults.push_back("the player was told of damaged data");
        return faults;
    }
    if (saveFailed) faults.push_back("the player was told that nothing can be saved");

    const fs::path file = data / spoiling.victim;
    const fs::path copy = fs::path(file.string() + ".damaged");
    const bool stored =
        spoiling.victim.begin()->string() == "Datastores" || spoiling.victim == "Preferences.json";
    const bool unreadable =
        spoiling.whole != Whole::None || !Readable(spoiling.victim, spoiling.bytes);
    std::error_code ec;
    if (damaged) {
        if (!stored) faults.push_back("the player was told of damage in no file of theirs");
        if (damaged->message != texts.damaged.message)
            faults.push_back("the alert says \"" + damaged->message + "\"");
        bool kept = false;
        switch (spoiling.whole) {
            case Whole::None:
                kept = fs::is_regular_file(copy, ec) && ReadWhole(copy) == spoiling.bytes;
                break;
            case Whole::Pipe: kept = fs::is_fifo(fs::symlink_status(copy, ec)); break;
            case Whole::DeviceLink: kept = fs::read_symlink(copy, ec) == "/dev/zero"; break;
            case Whole::Large: kept = fs::file_size(copy, ec) == kLargeBytes; break;
            case Whole::FolderIsAFile: break;
        }
        if (!kept)
            faults.push_back("the damaged file is not kept as it was in " +
                             copy.filename().string());
        return faults;
    }
    if (stored && unreadable) faults.push_back("the player was not told of the damage");
    if (fs::exists(fs::symlink_status(copy, ec)))
        faults.push_back("a copy was kept but the player was not told");
    if (spoiling.victim.filename() == "GameDb.xml" && !unreadable) {
        // Read as it was: what it held of the player is what the game saved again.
        const auto before = PlayerFields(spoiling.bytes);
        const auto after = PlayerFields(ReadWhole(file));
        for (const auto& [field, value] : before) {
            const auto found = after.find(field);
            if (found == after.end() || found->second != value)
                faults.push_back(
                    fmt::format("{} was {} and is {}", field, value,
                                found == after.end() ? "gone" : std::to_string(found->second)));
        }
    }
    return faults;
}

}  // namespace

int RunDamage(const Context& context, int rounds) {
    Scratch scratch("damage");
    const auto good = scratch.Path() / "good";
    std::string error;
    if (!MakeFirstStartFolder(context, good, &error) || !SetRecord(good, kPlayer, &error)) {
        std::fprintf(stderr, "wimbly-fault: %s\n", error.c_str());
        return 1;
    }
    // A configuration as a download leaves it, so that its reading is tried too.
    fs::create_directories(good / "ZuRemote");
    std::ofstream(good / "ZuRemote" / "RemoteConfig.xml")
        << "<?xml version=\"1.0\"?>\n<RemoteConfig><version>3</version>"
           "<DailyBonusTime>3600</DailyBonusTime></RemoteConfig>\n";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(good))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), good));
    std::sort(files.begin(), files.end());
    const pid_t gone = GonePid();

    std::mt19937 random(context.seed);
    Texts texts;
    int failed = 0, told = 0, kept = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto data = scratch.Path() / fmt::format("round-{}", round);
        fs::copy(good, data, fs::copy_options::recursive);
        const std::vector<fs::path> stale = {
            data / "Datastores" / fmt::format(".GameDb.xml.{}-0.tmp", gone),
            data / fmt::format(".Preferences.json.{}-1.tmp", gone)};
        for (const auto& file : stale) std::ofstream(file) << "<GameDb><li";
        const Spoiling spoiling = Choose(round, good, files, random);
        Apply(spoiling, data);
        const Outcome outcome = Play(context, data, texts);
        const auto faults = Judge(spoiling, data, outcome, texts, stale);
        if (!outcome.told.empty()) ++told;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(data / (spoiling.victim.string() + ".damaged"), ec)))
            ++kept;
        if (!faults.empty()) ++failed;
        for (const auto& fault : faults)
            std::fprintf(stderr, "wimbly-fault: round %d, %s %s: %s\n", round,
                         spoiling.victim.c_str(), spoiling.how.c_str(), fault.c_str());
        fs::remove_all(data, ec);
    }
    std::printf(
        "damage: %d rounds over %zu files; the player was told in %d and a copy kept in %d; %d "
        "went wrong\n",
        rounds, files.size(), told, kept, failed);
    return failed ? 1 : 0;
}

}  // namespace wimbly::fault
