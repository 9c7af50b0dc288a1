#include "platform/net/CurlNetwork.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/SharedLibrary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <string_view>
#include <vector>

namespace wimbly {
namespace {

using Clock = std::chrono::steady_clock;

// Past a day a time-out is a mistake, and converting it to curl's long would overflow.
constexpr float kLongestTimeoutSeconds = 24 * 60 * 60;

void Log(std::string_view text) {
    fmt::print(stderr, "net: {}\n", text);
}

// The calls made of libcurl, which is opened on the first request rather than linked: a start
// that sends nothing, as one with empty settings, never loads it and the forty libraries it needs.
// clang-format off
#define WIMBLY_CURL_CALLS(X) \
    X(global_init) X(global_cleanup) X(multi_init) X(multi_cleanup) X(multi_add_handle) \
    X(multi_remove_handle) X(multi_perform) X(multi_info_read) X(easy_init) \
    X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(slist_append) \
    X(slist_free_all) X(url) X(url_cleanup) X(url_get) X(url_set) X(free)
// clang-format on

struct CurlCalls {
#define WIMBLY_CURL_CALL(name) decltype(&::curl_##name) name = nullptr;
    WIMBLY_CURL_CALLS(WIMBLY_CURL_CALL)
#undef WIMBLY_CURL_CALL
};

// Set once the library is open, and only read after that.
const CurlCalls* curl = nullptr;

// Opens the library on first call. Null, said once, when it cannot be opened: every request then
// fails as it does with no network. One libcurl serves the whole process.
const CurlCalls* OpenCurl(const std::string& library) {
    static LibraryCalls<CurlCalls> calls;
    std::string why;
    const CurlCalls* opened = calls.Open(
        library,
        [](SharedLibrary& found, CurlCalls& table) {
#define WIMBLY_CURL_CALL(name) &&found.Find("curl_" #name, table.name)
            return true WIMBLY_CURL_CALLS(WIMBLY_CURL_CALL);
#undef WIMBLY_CURL_CALL
        },
        &why);
    if (!why.empty()) Log(fmt::format("no network: cannot use {} ({})", library, why));
    if (opened) curl = opened;
    return opened;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool HasControlOrSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// RFC 9110 token characters: anything else could split or bend the header line.
bool IsHeaderName(std::string_view name) {
    static constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || kMarks.find(static_cast<char>(c)) != kMarks.npos;
    });
}

bool IsHeaderValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(),
                        [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
}

// Errs on the side of treating a header as a credential: dropping one on a cross-host redirect
// costs little, leaking one costs a lot.
bool IsCredential(std::string_view name, const std::vector<std::string>& alsoSensitive) {
    std::string lower = Lower(name);
    for (const auto& extra : alsoSensitive) {
        if (Lower(extra) == lower) return true;
    }
    std::erase_if(lower, [](char c) { return c == '-' || c == '_'; });
    static constexpr std::array<std::string_view, 8> kWords = {
        "auth", "cookie", "key", "token", "secret", "session", "password", "signature"};
    return std::any_of(kWords.begin(), kWords.end(),
                       [&](std::string_view word) { return lower.find(word) != lower.npos; });
}

bool IsLoopback(const std::string& host) {
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr address{};
        std::string inner = host.substr(1, host.size() - 2);
        return inet_pton(AF_INET6, inner.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
    }
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

struct UrlFree {
    void operator()(CURLU* url) const { curl->url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlFree>;

std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl->url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl->free(text);
    return out;
}

// A checked address. curl is handed this very parse, so that what it connects to is what passed.
struct Target {
    UrlHandle url;
    std::string scheme;
    std::string host;
    std::string port;
    std::string path;

    bool SameOrigin(const Target& other) const {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
    // No query or user name: either may carry a key.
    std::string ForLog() const { return fmt::format("{}://{}:{}{}", scheme, host, port, path); }
};

// Returns why the address is refused, or nothing and fills the target.
std::string CheckUrl(std::string_view text, Target& target) {
    if (text.empty()) return "no address";
    if (HasControlOrSpace(text)) return "address holds spaces or control characters";
    UrlHandle url(curl->url());
    if (!url) return "out of memory";
    if (curl->url_set(url.get(), CURLUPART_URL, std::string(text).c_str(),
                      CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return "malformed address";
    }
    std::string scheme = Lower(UrlPart(url.get(), CURLUPART_SCHEME));
    if (scheme != "http" && scheme != "https") return "only http and https addresses are allowed";
    std::string host = Lower(UrlPart(url.get(), CURLUPART_HOST));
    if (host.empty()) return "address has no host";
    if (scheme == "http" && !IsLoopback(host)) return "plain http is allowed only to this machine";
    target.port = UrlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    target.path = UrlPart(url.get(), CURLUPART_PATH);
    target.scheme = std::move(scheme);
    target.host = std::move(host);
    target.url = std::move(url);
    return {};
}

std::string CheckRequest(const HttpRequest& request, Target& target) {
    if (!(request.timeoutSeconds > 0)) return "time-out must be positive";
    for (const auto& [name, value] : request.headers) {
        // The name may be shown, never the value.
        if (!IsHeaderName(name)) return "malformed header name";
        if (!IsHeaderValue(value)) return fmt::format("header {} holds control characters", name);
    }
    return CheckUrl(request.url, target);
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

struct CurlNetwork::Impl {
    struct Job {
        std::weak_ptr<HttpTransfer> transfer;
        HttpRequest request;
        Target target;
        Clock::time_point deadline;
        int redirects = 0;
        std::string refusal;  // set when refused before anything was sent
        bool waiting = true;  // sent, and not yet checked or handed to curl
        bool finished = false;

        // One hop's state.
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        std::string received;
        std::size_t maxBytes = 0;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    Limits limits;
    std::string library;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Job>> jobs;
    bool caFolder = false;
    bool started = false;
    bool usable = false;

    Impl(const Limits& chosen, std::string libraryName)
        : limits(chosen), library(std::move(libraryName)) {}

    ~Impl() {
        if (!usable) return;
        for (auto& job : jobs) EndHop(*job);
        if (multi) curl->multi_cleanup(multi);
        curl->global_cleanup();
    }

    // Opens the library and sets it up at the first Poll with a request, not before: initialising
    // curl also initialises its TLS library, which reads its configuration and touches megabytes.
    bool Ready() {
        if (started) return usable;
        started = true;
        if (!OpenCurl(library)) return false;
        usable = true;
        curl->global_init(CURL_GLOBAL_DEFAULT);
        multi = curl->multi_init();
        if (CURL* probe = curl->easy_init()) {
            char* path = nullptr;
            caFolder =
                curl->easy_getinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK && path && *path;
            curl->easy_cleanup(probe);
        }
        return true;
    }

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto& job = *static_cast<Job*>(user);
        std::size_t bytes = size * count;
        if (job.received.size() + bytes > job.maxBytes) {
            job.tooLarge = true;
            return 0;  // anything short of the full count makes curl abort
        }
        job.received.append(data, bytes);
        return bytes;
    }

    void EndHop(Job& job) {
        if (job.easy) {
            curl->multi_remove_handle(multi, job.easy);
            curl->easy_cleanup(job.easy);
            job.easy = nullptr;
        }
        if (job.headerList) curl->slist_free_all(job.headerList);
        job.headerList = nullptr;
    }

    // Sets up one hop to job.target and hands it to the multi handle; nothing is sent until Poll.
    std::string StartHop(Job& job) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(job.deadline - Clock::now());
        if (left.count() <= 0) return "timed out";
        long connectMs = std::min<long>(static_cast<long>(limits.connectSeconds * 1000),
                                        static_cast<long>(left.count()));

        job.easy = curl->easy_init();
        if (!job.easy) return "out of memory";
        job.received.clear();
        job.tooLarge = false;
        job.maxBytes = limits.maxReplyBytes;
        job.errorText[0] = '\0';

        // Expect: off, so that a POST does not wait on a 100 Continue some servers never send.
        job.headerList = curl->slist_append(nullptr, "Expect:");
        for (const auto& [name, value] : job.request.headers) {
            // "Name;" is curl's way of sending a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            job.headerList = curl->slist_append(job.headerList, line.c_str());
        }

        CURL* easy = job.easy;
        curl->easy_setopt(easy, CURLOPT_CURLU, job.target.url.get());
        curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl->easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // Parsing the whole CA bundle holds a frame up for some 50 ms; a hashed folder of
        // certificates is read only for the issuers a server actually presents.
        if (caFolder) curl->easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        // No proxy from the environment: plain http to this machine must stay on this machine.
        curl->easy_setopt(easy, CURLOPT_PROXY, "");
        curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
        curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(limits.maxReplyBytes));
        curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Receive);
        curl->easy_setopt(easy, CURLOPT_WRITEDATA, &job);
        curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, job.errorText);
        curl->easy_setopt(easy, CURLOPT_PRIVATE, &job);
        curl->easy_setopt(easy, CURLOPT_HTTPHEADER, job.headerList);
        curl->easy_setopt(easy, CURLOPT_USERAGENT, "Wimbly");
        if (job.request.body) {
            curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(job.request.body->size()));
            curl->easy_setopt(easy, CURLOPT_POSTFIELDS, job.request.body->data());
        } else {
            curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (curl->multi_add_handle(multi, easy) != CURLM_OK) {
            EndHop(job);
            return "could not start the transfer";
        }
        return {};
    }

    void Finish(Job& job, long status, std::string error) {
        EndHop(job);
        job.finished = true;
        auto transfer = job.transfer.lock();
        if (!error.empty()) {
            Log(job.target.url ? fmt::format("{} failed: {}", job.target.ForLog(), error)
                               : fmt::format("request refused: {}", error));
        }
        if (!transfer) return;
        transfer->reply.status = static_cast<int>(status);
        transfer->reply.body = std::move(job.received);
        transfer->reply.error = std::move(error);
        transfer->isDone = true;
    }

    std::string FailureText(const Job& job, CURLcode result) const {
        if (job.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            return fmt::format("reply larger than {} bytes", limits.maxReplyBytes);
        }
        if (result == CURLE_OPERATION_TIMEDOUT) return "timed out";
        return job.errorText[0] ? std::string(job.errorText) : curl->easy_strerror(result);
    }

    // Re-issues the request to where the reply points; returns why not, if it may not go there.
    std::string Redirect(Job& job, long status, std::string_view location) {
        if (++job.redirects > limits.maxRedirects) return "too many redirects";
        Target next;
        if (std::string why = CheckUrl(location, next); !why.empty()) {
            return "redirect refused: " + why;
        }
        // A server out there may not point us at a service on this machine.
        if (IsLoopback(next.host) && !IsLoopback(job.target.host)) {
            return "redirect refused: it leads from another host to this machine";
        }
        bool sameOrigin = next.SameOrigin(job.target);
        auto& headers = job.request.headers;
        if (job.request.body && status != 307 && status != 308) {
            // As browsers do: the other redirects turn a POST into a GET.
            job.request.body.reset();
            std::erase_if(headers, [](const auto& header) {
                std::string name = Lower(header.first);
                return name == "content-type" || name == "content-length";
            });
        }
        if (job.request.body && !sameOrigin) {
            return "redirect refused: it would send the body to another host";
        }
        if (!sameOrigin) {
            // Once dropped they stay dropped, even if a later hop comes back.
            std::erase_if(headers, [&](const auto& header) {
                return IsCredential(header.first, job.request.sensitiveHeaders);
            });
        }
        job.target = std::move(next);
        return StartHop(job);
    }

    void HopDone(Job& job, CURLcode result) {
        long status = 0;
        curl->easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK) return Finish(job, status, FailureText(job, result));
        if (IsRedirect(status)) {
            char* location = nullptr;
            curl->easy_getinfo(job.easy, CURLINFO_REDIRECT_URL, &location);
            if (location) {
                std::string next = location;  // owned by the handle about to go
                EndHop(job);
                if (std::string why = Redirect(job, status, next); !why.empty()) {
                    Finish(job, status, std::move(why));
                }
                return;
            }
        }
        Finish(job, status, status / 100 == 2 ? "" : fmt::format("HTTP {}", status));
    }

    std::shared_ptr<const HttpTransfer> Send(HttpRequest request) {
        auto transfer = std::make_shared<HttpTransfer>();
        auto job = std::make_unique<Job>();
        job->transfer = transfer;
        if (request.timeoutSeconds > 0) {
            const float seconds = std::min(request.timeoutSeconds, kLongestTimeoutSeconds);
            job->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<float>(seconds));
        }
        job->request = std::move(request);
        jobs.push_back(std::move(job));
        return transfer;
    }

    // Checks and hands to curl what was sent since the last Poll. Nothing would go out before
    // the Poll anyway; this way the game's first requests, made while its first frame is built,
    // open the library only after that frame is shown.
    void StartSent() {
        for (auto& job : jobs) {
            if (!job->waiting || job->transfer.expired()) continue;
            job->waiting = false;
            job->refusal = Ready() ? CheckRequest(job->request, job->target)
                                   : fmt::format("no network library ({})", library);
            if (job->refusal.empty()) job->refusal = StartHop(*job);
        }
    }

    void Poll() {
        // Nothing is in flight on almost every frame; the multi handle has nothing to do then.
        if (jobs.empty()) return;
        StartSent();
        // Forgotten transfers go first, so that nothing more is sent for them.
        for (auto& job : jobs) {
            if (job->transfer.expired()) {
                EndHop(*job);
                job->finished = true;
            } else if (!job->refusal.empty()) {
                Finish(*job, 0, job->refusal);
            }
        }
        if (!multi) {
            std::erase_if(jobs, [](const auto& job) { return job->finished; });
            return;
        }
        int running = 0;
        curl->multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;  // the message dies with the handle
            Job* job = nullptr;
            curl->easy_getinfo(easy, CURLINFO_PRIVATE, &job);
            if (job) HopDone(*job, result);
        }
        std::erase_if(jobs, [](const auto& job) { return job->finished; });
    }

    bool IsBusy() const {
        return std::any_of(jobs.begin(), jobs.end(),
                           [](const auto& job) { return !job->transfer.expired(); });
    }
};

CurlNetwork::CurlNetwork() : CurlNetwork(Limits{}) {}
CurlNetwork::CurlNetwork(const Limits& limits, std::string library)
    : impl_(std::make_unique<Impl>(limits, std::move(library))) {}
CurlNetwork::~CurlNetwork() = default;

std::shared_ptr<const HttpTransfer> CurlNetwork::Send(HttpRequest request) {
    return impl_->Send(std::move(request));
}

void CurlNetwork::Poll() {
    impl_->Poll();
}

bool CurlNetwork::IsBusy() const {
    return impl_->IsBusy();
}

}  // namespace wimbly
