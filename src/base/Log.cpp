#include "base/Log.h"

#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

namespace wimbly::log {
namespace {

constexpr size_t kRecentLines = 200;
// A reply a server spoiled can be megabytes, and a line that long stalls the frame that writes it
// and fills the panel's lines; one entry keeps its start and says how long it was.
constexpr size_t kLongestEntry = 4096;

struct State {
    std::mutex mutex;
    bool verbose = false;
    std::FILE* file = nullptr;
    std::deque<std::string> recent;
};

// Never destroyed, so that a line logged while statics are torn down still finds it.
State& Shared() {
    static State* state = new State;
    return *state;
}

std::string_view Prefix(Level level) {
    switch (level) {
        case Level::Info: return "info: ";
        case Level::Warning: return "warning: ";
        case Level::Error: return "error: ";
    }
    return "";
}

}  // namespace

void SetVerbose(bool verbose) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.verbose = verbose;
}

bool IsVerbose() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.verbose;
}

void SetFile(const std::filesystem::path& path) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.file) std::fclose(state.file);
    state.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !state.file && state.verbose) {
        std::fprintf(stderr, "warning: cannot open the log file %s\n", path.c_str());
    }
}

void Write(Level level, std::string_view text) noexcept {
    try {
        std::string line(Prefix(level));
        if (text.size() > kLongestEntry) {
            size_t cut = kLongestEntry;
            // Not inside a UTF-8 sequence.
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            line += text.substr(0, cut);
            line += fmt::format(" ... ({} bytes in all)", text.size());
        } else {
            line += text;
        }
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        if (state.verbose) std::fprintf(stderr, "%s\n", line.c_str());
        if (state.file) {
            char stamp[32] = "";
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            if (localtime_r(&now, &local)) {
                std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
            }
            std::fprintf(state.file, "%s%s\n", stamp, line.c_str());
            // A crash right after an error is when the file matters most.
            std::fflush(state.file);
        }
        state.recent.push_back(std::move(line));
        if (state.recent.size() > kRecentLines) state.recent.pop_front();
    } catch (...) {
        // Out of memory: losing a log line is the least of the troubles.
    }
}

std::vector<std::string> Recent() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return {state.recent.begin(), state.recent.end()};
}

}  // namespace wimbly::log
