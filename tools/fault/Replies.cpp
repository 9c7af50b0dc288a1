// Damaged server replies: every service the game talks to is pointed at a server that stands in
// front of the well-behaved stand-in, asks it for the proper reply and hands the game a spoiled
// one: cut short, flipped, noise, empty, of the wrong type, huge, an error, a redirect or very
// slow. Each round the game must start, reach home and go into play on a fresh data folder, and
// no frame may take long enough for a player to see it stall.

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <thread>

#include <fmt/format.h>

#include "Fault.h"
#include "framework/Singleton.h"
#include "framework/Zu.h"
#include "server/SettingsFile.h"
#include "server/StandInServer.h"
#include "services/ZuBackdoor.h"
#include "services/ZuCloudData.h"
#include "services/ZuGoogleStorage.h"
#include "services/ZuPromotion.h"
#include "services/ZuRateUs.h"

namespace wimbly::fault {

namespace {

using Clock = std::chrono::steady_clock;

enum Spoil {
    kCutShort,
    kFlipped,
    kNoise,
    kEmpty,
    kWrongType,
    kHuge,
    kErrorStatus,
    kRedirect,
    kSlow,
    kSpoils
};
constexpr std::array<const char*, kSpoils> kSpoilNames = {
    "cut short", "bytes flipped", "noise",    "empty body", "wrong content type",
    "huge body", "error status",  "redirect", "slow"};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The stand-in's route a path belongs to, as its table names it; "(none)" for a path it lacks.
std::string RouteOf(const std::string& path) {
    static const auto patterns = [] {
        std::vector<std::pair<std::regex, std::string>> list;
        for (const auto& route : server::StandInServer::Routes())
            for (const char* prefix : {server::kApiBase, ""})
                list.emplace_back(std::regex(std::string(prefix) + route.path), route.path);
        return list;
    }();
    for (const auto& [pattern, name] : patterns)
        if (std::regex_match(path, pattern)) return name;
    return "(none)";
}

// Headers that belong to one connection, or that the library adds of its own.
bool IsHopHeader(const std::string& name) {
    static const std::vector<std::string> kHop = {
        "content-length",  "content-type", "transfer-encoding", "connection",  "keep-alive",
        "accept-encoding", "expect",       "remote_addr",       "remote_port", "local_addr",
        "local_port"};
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kHop.begin(), kHop.end(), lower) != kHop.end();
}

// Listens on 127.0.0.1 and answers every path: the stand-in's reply to the same request, spoiled.
// The spoil is drawn from the round's seed, the route and how often the route was asked in the
// round, so that a round repeats whatever order the requests come in.
class SpoilingServer {
public:
    explicit SpoilingServer(server::StandInServer& real) : real_(real) {
        http_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, {}, response);
        });
        http_.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
            std::string body;
            reader([&](const char* data, size_t length) {
                body.append(data, length);
                return body.size() <= server::StandInServer::kLargestBody;
            });
            Answer(request, body, response);
        });
        // Slow replies hold a thread each until their round ends.
        http_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        http_.set_tcp_nodelay(true);
        http_.set_keep_alive_timeout(1);
    }
    ~SpoilingServer() { Stop(); }

    bool Start() {
        port_ = http_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !http_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return http_.is_running();
    }
    void Stop() {
        ++generation_;
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Origin() const { return fmt::format("http://127.0.0.1:{}", port_); }

    // A new round with its own seed; the slow replies of the last one end now.
    void BeginRound(uint32_t seed) {
        std::lock_guard guard(lock_);
        seed_ = seed;
        ++generation_;
        asked_.clear();
        log_.clear();
    }
    // True while a reply that is not meant to be slow is still being made.
    bool Answering() const { return answering_ > 0; }
    // What this round's replies were, one "route: spoil" each.
    std::string RoundLog() const {
        std::lock_guard guard(lock_);
        std::string text;
        for (const auto& line : log_) text += (text.empty() ? "" : "; ") + line;
        return text.empty() ? "nothing asked" : text;
    }
    std::map<std::string, int> RoutesAsked() const {
        std::lock_guard guard(lock_);
        return routes_;
    }
    std::array<int, kSpoils> SpoilsUsed() const {
        std::lock_guard guard(lock_);
        return spoils_;
    }

private:
    struct Busy {
        std::atomic<int>& count;
        bool done = false;
        explicit Busy(std::atomic<int>& c) : count(c) { ++count; }
        void End() {
            if (!std::exchange(done, true)) --count;
        }
        ~Busy() { End(); }
    };

    void Answer(const httplib::Request& request, const std::string& body,
                httplib::Response& response) {
        Busy busy(answering_);
        const std::string route = RouteOf(request.path);
        std::mt19937 random;
        uint32_t generation = 0;
        {
            std::lock_guard guard(lock_);
            generation = generation_;
            const int nth = asked_[route]++;
            std::seed_seq seeds{seed_, uint32_t(std::hash<std::string>{}(route)), uint32_t(nth)};
            random.seed(seeds);
            ++routes_[route];
        }
        auto pick = [&](size_t n) {
            return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : size_t{0};
        };
        const auto how = Spoil(pick(kSpoils));

        // The well-formed reply, from the real routes.
        httplib::Client upstream("127.0.0.1", real_.Port());
        upstream.set_read_timeout(5, 0);
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers)
            if (!IsHopHeader(name)) headers.emplace(name, value);
        const std::string target = request.target.empty() ? request.path : request.target;
        httplib::Result proper =
            request.method == "POST"
                ? upstream.Post(target.c_str(), headers, body,
                                request.get_header_value("Content-Type").c_str())
                : upstream.Get(target.c_str(), headers);
        int status = proper ? proper->status : 502;
        std::string reply = proper ? proper->body : "Error: the stand-in did not answer";
        std::string type = proper ? proper->get_header_value("Content-Type") : "text/plain";

        std::string what;
        switch (how) {
            case kCutShort:
                if (pick(2)) {
                    reply.resize(pick(reply.size()));
                } else {
                    // The length promised, part of it sent, and the connection dropped.
                    auto whole = std::make_shared<std::string>(std::move(reply));
                    const size_t sent = pick(whole->size());
                    response.status = status;
                    response.set_content_provider(
                        whole->size() + 1, type,
                        [whole, sent](size_t offset, size_t, httplib::DataSink& sink) {
                            if (offset >= sent) return false;
                            sink.write(whole->data() + offset, sent - offset);
                            return true;
                        });
                    Log(route, how, ", dropped");
                    return;
                }
                break;
            case kFlipped:
                for (int i = 0; i < 8 && !reply.empty(); ++i)
                    reply[pick(reply.size())] ^= char(1 << pick(8));
                break;
            case kNoise:
                reply.resize(pick(2) ? reply.size() : 1 + pick(4096));
                for (char& c : reply) c = char(pick(256));
                break;
            case kEmpty: reply.clear(); break;
            case kWrongType: {
                static const std::array<const char*, 6> kTypes = {
                    "image/png",        "application/octet-stream", "text/html; charset=utf-8",
                    "application/json", "text/xml; charset=utf-16", "x/\x7f"};
                type = kTypes[pick(kTypes.size())];
                // A portal's sign-in page, as a hotel network hands out for anything asked.
                if (pick(2))
                    reply = "<!DOCTYPE html><html><body><p>Sign in first</p></body></html>";
                break;
            }
            case kHuge: {
                const size_t size = (size_t{2} << 20) + pick(size_t{4} << 20);
                switch (pick(3)) {
                    case 0:
                        while (reply.size() < size)
                            reply += reply.empty() ? std::string("x") : reply;
                        what = ", repeated";
                        break;
                    case 1:
                        // Opening tags all the way down.
                        reply = "<?xml version=\"1.0\"?>";
                        while (reply.size() < size) reply += "<a>";
                        what = ", nested";
                        break;
                    default:
                        reply.resize(size);
                        for (size_t i = 0; i < reply.size(); i += 7) reply[i] = char(pick(256));
                        what = ", noise";
                }
                break;
            }
            case kErrorStatus: {
                static const std::array<int, 10> kStatuses = {400, 401, 403, 404, 408,
                                                              429, 500, 502, 503, 504};
                status = kStatuses[pick(kStatuses.size())];
                if (pick(2)) reply = fmt::format("Error: {}", status);
                what = fmt::format(" {}", status);
                break;
            }
            case kRedirect: {
                static const std::array<int, 5> kRedirects = {301, 302, 303, 307, 308};
                status = kRedirects[pick(kRedirects.size())];
                const std::array<std::string, 6> places = {
                    Origin() + target,                                           // itself, for ever
                    "http://192.0.2.7" + target,                                 // another host
                    fmt::format("https://127.0.0.1:{}{}", port_, target),        // another scheme
                    "ftp://127.0.0.1" + target,                                  // one not allowed
                    fmt::format("http://127.0.0.1:{}{}", real_.Port(), target),  // another origin
                    "",                                                          // nowhere
                };
                const std::string& place = places[pick(places.size())];
                response.status = status;
                response.set_header("Location", place);
                response.set_content("", "text/plain");
                Log(route, how,
                    fmt::format(" {} to {}", status, place.empty() ? "nowhere" : place));
                return;
            }
            case kSlow: {
                busy.End();
                auto stale = [this, generation] { return generation_ != generation; };
                if (pick(2)) {
                    // Nothing at all until the round is over.
                    Log(route, how, ", silent");
                    const auto start = Clock::now();
                    while (!stale() && SecondsSince(start) < 120)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    response.status = 503;
                    return;
                }
                // Headers at once, then a byte now and then.
                auto whole = std::make_shared<std::string>(std::move(reply));
                response.status = status;
                response.set_content_provider(
                    whole->size(), type,
                    [whole, stale](size_t offset, size_t, httplib::DataSink& sink) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        if (stale()) return false;
                        sink.write(whole->data() + offset, 1);
                        return true;
                    });
                Log(route, how, ", dribbled");
                return;
            }
            case kSpoils: break;
        }
        response.status = status;
        response.set_content(reply, type);
        Log(route, how, what);
    }

    void Log(const std::string& route, Spoil how, const std::string& detail) {
        std::lock_guard guard(lock_);
        log_.push_back(fmt::format("{}: {}{}", route, kSpoilNames[how], detail));
        ++spoils_[how];
    }

    server::StandInServer& real_;
    httplib::Server http_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<uint32_t> generation_{0};
    std::atomic<int> answering_{0};
    mutable std::mutex lock_;
    uint32_t seed_ = 0;
    std::map<std::string, int> asked_;   // this round
    std::map<std::string, int> routes_;  // all rounds
    std::array<int, kSpoils> spoils_{};
    std::vector<std::string> log_;
};

// Steps frames until no proper reply has been in the making for a while, so that the game gets to
// read what it asked for; slow replies are not waited for.
void Settle(play::Player& player, const SpoilingServer& spoiler) {
    const auto start = Clock::now();
    for (int quiet = 0; quiet < 20 && player.Running() && SecondsSince(start) < 1.5;) {
        player.Step();
        quiet = spoiler.Answering() ? 0 : quiet + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// What the game asks only when a player opens a screen for it, asked as those screens do: a typed
// promotion code, a feedback comment, the panel's password, cloud values and a file upload.
void AskTheOtherServices(const std::filesystem::path& data, const Settings& settings) {
    if (auto* cloud = Singleton<ZuCloudData>::Instance()) {
        cloud->PutUserData("fault", "1");
        cloud->GetUserData("fault");
        cloud->PutMultipleUserData({{"fault-a", "1"}, {"fault-b", "2"}});
        cloud->GetMultipleUserData({"fault-a", "fault-b"});
    }
    if (Zu::Promotion) Zu::Promotion->HandleOnKeyboardDoneEvent("WIMBLYFAULT");
    if (Zu::RateUs) Zu::RateUs->PostFeedbackToZuServer("Fine puzzles.");
    if (Zu::Backdoor) Zu::Backdoor->OnKeyboardDone(settings.Get("ZuBackdoorTestPassword"));
    if (Zu::GoogleStorage) {
        std::ofstream(data / "upload.txt") << "a file to upload\n";
        Zu::GoogleStorage->PostFileToServer((data / "upload.txt").string(), "text/plain",
                                            "upload.txt", "wimbly-fault", false, {});
    }
}

struct Figures {
    double longestFrame = 0, longestStart = 0, longestQuit = 0;
    double roundFrame = 0;  // the last round's longest
};

// A frame longer than `stallSeconds` of wall time counts as a stall.
bool Plays(const Context& context, const std::filesystem::path& data, const Settings& settings,
           const SpoilingServer& spoiler, double stallSeconds, Figures& figures,
           std::string* error) {
    auto started = Clock::now();
    auto player = StartGame(context, data, error, settings);
    figures.longestStart = std::max(figures.longestStart, SecondsSince(started));
    if (!player) return false;
    bool played = false;
    double longest = 0;
    // The first frame loads the game, and is timed as the start.
    player->TakeLongestFrame();
    Settle(*player, spoiler);
    if (ReachHome(*player, error)) {
        Settle(*player, spoiler);
        if (GoIntoPlay(*player, error)) {
            player->Step(60);
            Settle(*player, spoiler);
            AskTheOtherServices(data, settings);
            Settle(*player, spoiler);
            player->Step(60);
            played = player->Running();
            if (!played) *error = "the game quit in play";
        }
    }
    longest = player->TakeLongestFrame();
    figures.longestFrame = std::max(figures.longestFrame, longest);
    figures.roundFrame = longest;
    started = Clock::now();
    player.reset();
    figures.longestQuit = std::max(figures.longestQuit, SecondsSince(started));
    if (played && longest > stallSeconds) {
        *error = fmt::format("a frame took {:.0f} ms", longest * 1000);
        return false;
    }
    return played;
}

}  // namespace

int RunReplies(const Context& context, int rounds, double stallSeconds) {
    server::StandInServer real({});
    SpoilingServer spoiler(real);
    if (!real.Start() || !spoiler.Start()) {
        std::fprintf(stderr, "wimbly-fault: cannot listen on 127.0.0.1\n");
        return 1;
    }
    // Every address the game knows of leads to the spoiling server; the keys are the stand-in's.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [name, value] : server::SettingsFor(real, spoiler.Origin()))
        values[name] = value;

    Scratch scratch("replies");
    Figures figures;
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        spoiler.BeginRound(context.seed * 7919u + uint32_t(round));
        const auto data = scratch.Path() / fmt::format("round-{}", round);
        std::filesystem::create_directories(data);
        std::ofstream(data / "settings.json") << values.dump(2) << "\n";
        std::string error;
        auto settings = Settings::Load(data / "settings.json", &error);
        if (!settings || !Plays(context, data, *settings, spoiler, stallSeconds, figures, &error)) {
            ++failed;
            std::fprintf(stderr, "wimbly-fault: round %d (%s): %s\n", round,
                         spoiler.RoundLog().c_str(), error.c_str());
        } else if (context.verbose) {
            std::fprintf(stderr, "wimbly-fault: round %d, longest frame %.0f ms: %s\n", round,
                         figures.roundFrame * 1000, spoiler.RoundLog().c_str());
        }
        std::filesystem::remove_all(data);
    }
    spoiler.Stop();
    real.Stop();

    const auto routes = spoiler.RoutesAsked();
    std::string asked, spoils;
    for (const auto& [route, count] : routes) asked += fmt::format(" {} x{}", route, count);
    const auto used = spoiler.SpoilsUsed();
    for (size_t i = 0; i < used.size(); ++i)
        spoils += fmt::format("{}{} {}", i ? ", " : "", kSpoilNames[i], used[i]);
    std::printf(
        "replies: %d rounds over %zu routes; %d did not play, longest frame %.0f ms, "
        "longest start %.0f ms, longest quit %.0f ms\n  routes:%s\n  replies: %s\n",
        rounds, routes.size(), failed, figures.longestFrame * 1000, figures.longestStart * 1000,
        figures.longestQuit * 1000, asked.c_str(), spoils.c_str());
    return failed ? 1 : 0;
}

}  // namespace wimbly::fault
