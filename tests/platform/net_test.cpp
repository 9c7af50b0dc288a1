/*
 * Drives the network classes through Send and Poll and compares the replies with what a server in
 * the same process received. LoopbackServer answers fixed routes on threads of its own and keeps a
 * record of requests under a mutex, from which the tests take copies. Exchange sends one request
 * and polls on the test's thread until it is done or a limit passes. A test has to hold the
 * transfer that Send returns, because dropping it cancels the request. The form encoders are also
 * tested alone, without a server.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

#include "platform/net/CurlNetwork.h"
#include "platform/net/HttpForms.h"
#include "platform/net/NullNetwork.h"

namespace wimbly {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A copy of one request. The handler gets the request by reference for the length of its call,
// while the tests look at it later and from another thread.
struct Seen {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    httplib::Params params;
    httplib::MultipartFormDataMap files;

    bool Has(const std::string& header) const { return headers.count(header) > 0; }
    std::string Header(const std::string& header) const {
        // Header names compare without regard to case. A missing header and an empty one both give
        // an empty string, so use Has to tell them apart.
        auto found = headers.find(header);
        return found == headers.end() ? "" : found->second;
    }
};

// A real HTTP server on 127.0.0.1 at a free port, in a thread of its own.
class LoopbackServer {
public:
    explicit LoopbackServer(
        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        // Answers a GET with a fixed word and a POST with its own body, so that a test can see
        // both directions of a round trip.
        auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content(request.method == "GET" ? "hello" : request.body, "text/plain");
        };
        server_->Get("/echo", echo);
        server_->Post("/echo", echo);
        server_->Post("/upload", echo);
        server_->Get("/missing",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Record(request);
                         response.status = 404;
                         response.set_content("missing", "text/plain");
                     });
        auto redirect = [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            // A test picks the status with the code parameter; without it the redirect is a 302.
            int code = request.has_param("code") ? std::stoi(request.get_param_value("code")) : 302;
            response.set_redirect(request.get_param_value("to"), code);
        };
        server_->Get("/redirect", redirect);
        server_->Post("/redirect", redirect);
        server_->Get("/loop", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_redirect("/loop");
        });
        server_->Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            // Waits at most 300 times 10 ms, about three seconds, far beyond the time-out under
            // test. The short naps let the handler notice stopping_ soon, so that the destructor
            // is not held up.
            for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
            response.set_content("late", "text/plain");
        });
        // Trickles bytes until the client goes away.
        server_->Get("/stream", [this](const httplib::Request&, httplib::Response& response) {
            // httplib calls the provider again and again while it returns true. A failed write
            // means that the client has closed the connection, which is what the cancelling test
            // waits for.
            response.set_chunked_content_provider("text/plain",
                                                  [this](size_t, httplib::DataSink& sink) {
                                                      streamStarted = true;
                                                      if (stopping_) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      if (!sink.write("x", 1)) {
                                                          streamClosed = true;
                                                          return false;
                                                      }
                                                      std::this_thread::sleep_for(5ms);
                                                      return true;
                                                  });
        });
        server_->Get("/big", [](const httplib::Request& request, httplib::Response& response) {
            // The whole body is known here, so the reply carries a Content-Length and the client
            // can learn the size before the bytes arrive.
            response.set_content(std::string(std::stoul(request.get_param_value("n")), 'a'),
                                 "text/plain");
        });
        // No Content-Length, so that only counting the bytes can catch it.
        server_->Get(
            "/bigchunked", [](const httplib::Request& request, httplib::Response& response) {
                std::size_t total = std::stoul(request.get_param_value("n"));
                response.set_chunked_content_provider(
                    "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                        if (offset >= total) {
                            sink.done();
                            return true;
                        }
                        // Sends at most 64 KiB a call. For n = 1048576 that makes 16 full chunks,
                        // after which offset equals total and the next call ends the reply.
                        std::string chunk(std::min<std::size_t>(64 * 1024, total - offset), 'b');
                        return sink.write(chunk.data(), chunk.size());
                    });
            });

        // Limits how long a server thread waits on an idle connection, and with it how long the
        // join in the destructor can take.
        server_->set_keep_alive_timeout(1);
        server_->set_tcp_nodelay(true);  // else each reply waits out a delayed ACK
        // Binding happens before the thread starts, so port_ is set once and Url works as soon as
        // the constructor returns. The routes are all registered by now, before any request can
        // come in.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Gives the thread up to two seconds to report that it is running, so that neither a
        // request nor the destructor's stop comes before the server listens.
        auto until = Clock::now() + 2s;
        while (!server_->is_running() && Clock::now() < until) std::this_thread::sleep_for(1ms);
    }

    ~LoopbackServer() {
        // The flag goes first, so that handlers in the slow and stream loops leave them; only then
        // can the server wind down and the join return.
        stopping_ = true;
        server_->stop();
        thread_.join();
    }

    std::string Url(std::string_view path, std::string_view host = "127.0.0.1",
                    std::string_view scheme = "http") const {
        return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(port_) +
               std::string(path);
    }

    std::vector<Seen> Requests() const {
        // Returns a copy made under the lock, since handlers may add to the list meanwhile. A
        // caller's copy does not grow, so ask again after each exchange.
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // Set on a server thread and read by the test's thread, hence atomic.
    std::atomic<bool> streamStarted = false;
    std::atomic<bool> streamClosed = false;

private:
    // The stream, big and bigchunked routes do not call this, so their requests do not show up in
    // Requests.
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.method, request.path, request.body, request.headers,
                         request.params, request.files});
    }

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

struct Outcome {
    bool done = false;
    HttpReply reply;
    Clock::duration took{};
};

// Polls as a frame loop would, checking that no single Poll holds the frame up.
Outcome Exchange(Network& network, HttpRequest request, Clock::duration limit = 3s) {
    // Taken before Send, so that took covers the whole exchange.
    auto start = Clock::now();
    auto transfer = network.Send(std::move(request));
    // Send must leave the result to a later Poll, even when the request is bound to fail, so that
    // a caller always has its transfer in hand before it is done.
    EXPECT_FALSE(transfer->isDone) << "completed inside Send";
    EXPECT_TRUE(network.IsBusy());
    Clock::duration longestPoll{};
    // The limit turns a transfer that hangs into a failed expectation below instead of a test that
    // does not end.
    while (!transfer->isDone && Clock::now() - start < limit) {
        auto before = Clock::now();
        network.Poll();
        longestPoll = std::max(longestPoll, Clock::now() - before);
        if (!transfer->isDone) std::this_thread::sleep_for(1ms);
    }
    EXPECT_LT(longestPoll, 50ms);
    EXPECT_TRUE(transfer->isDone);
    // The transfer is still held here, so the network is idle because the exchange ended and not
    // because it was dropped.
    EXPECT_FALSE(network.IsBusy());
    return {transfer->isDone, transfer->reply, Clock::now() - start};
}

class CurlNetworkTest : public ::testing::Test {
protected:
    // The server writes to sockets the client has dropped.
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    // 1 MiB, small enough for the tests to send replies on both sides of the limit.
    static constexpr std::size_t kCap = 1 << 20;
    // Declared after the server so that it goes first, closing its connections.
    LoopbackServer server;
    CurlNetwork network{CurlNetwork::Limits{.maxReplyBytes = kCap}};
};

TEST_F(CurlNetworkTest, GetAndPostRoundTrip) {
    Outcome get = Exchange(network, {.url = server.Url("/echo?page=2"),
                                     .headers = {{"X-Game", "wimbly"}, {"api_key", "k1"}}});
    EXPECT_TRUE(get.reply.Ok()) << get.reply.error;
    EXPECT_EQ(get.reply.status, 200);
    EXPECT_EQ(get.reply.body, "hello");

    // The values hold a space, the characters that separate form fields, a two-byte UTF-8 letter
    // and nothing at all. The server's own parser must give each of them back unchanged.
    HttpFields form = {{"name", "Ann Lee"}, {"note", "a+b&c=d/\xC3\xA9"}, {"empty", ""}};
    // Having a body is what makes this a POST; the request above has none and arrives as a GET.
    Outcome post =
        Exchange(network, {.url = server.Url("/echo"),
                           .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                           .body = FormEncode(form)});
    EXPECT_TRUE(post.reply.Ok()) << post.reply.error;
    EXPECT_EQ(post.reply.body, FormEncode(form));

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].Header("X-Game"), "wimbly");
    EXPECT_EQ(seen[0].Header("api_key"), "k1");
    EXPECT_EQ(seen[0].params.find("page")->second, "2");
    EXPECT_EQ(seen[1].method, "POST");
    // libcurl can add this header to a POST and then hold the body back until the server agrees or
    // a wait runs out, which would slow uploads down.
    EXPECT_FALSE(seen[1].Has("Expect"));
    for (const auto& [name, value] : form) {
        auto found = seen[1].params.find(name);
        ASSERT_NE(found, seen[1].params.end()) << name;
        EXPECT_EQ(found->second, value);
    }
}

TEST_F(CurlNetworkTest, MultipartUploadParsesOnTheServer) {
    // The length is passed because a plain C string would end at the NUL. The line breaks followed
    // by dashes resemble the start of a boundary line, which file content must be able to contain.
    const std::string bytes("\x89PNG\r\n\x1a\n\0--\r\n--wimbly-", 19);
    Multipart upload = MakeMultipart({{"player", "7"}, {"note", "two\r\nlines"}}, "photo",
                                     "shot.png", "image/png", bytes);
    EXPECT_EQ(upload.contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    // Equal parts must still give different content types, because each call makes a boundary of
    // its own.
    EXPECT_NE(MakeMultipart({}, "f", "n", "", "x").contentType,
              MakeMultipart({}, "f", "n", "", "x").contentType);

    Outcome out = Exchange(network, {.url = server.Url("/upload"),
                                     .headers = {{"Content-Type", upload.contentType}},
                                     .body = upload.body});
    EXPECT_TRUE(out.reply.Ok()) << out.reply.error;
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    const auto& files = seen[0].files;
    ASSERT_EQ(files.count("photo"), 1u);
    EXPECT_EQ(files.find("photo")->second.content, bytes);
    EXPECT_EQ(files.find("photo")->second.filename, "shot.png");
    EXPECT_EQ(files.find("photo")->second.content_type, "image/png");
    // The server files plain fields under files too, with their text as content.
    ASSERT_EQ(files.count("note"), 1u);
    EXPECT_EQ(files.find("note")->second.content, "two\r\nlines");
    EXPECT_EQ(files.find("player")->second.content, "7");
}

TEST(HttpForms, PercentEncodingKeepsOnlyTheUnreservedSet) {
    // The last case gives its length so that the NUL is part of the input. Encoding goes byte by
    // byte, so the two-byte letter becomes two escapes, %C3%A9.
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},         {"a b", "a%20b"},
        {"+&=/?%#", "%2B%26%3D%2F%3F%25%23"}, {"\xC3\xA9", "%C3%A9"},
        {{"\0\r\n", 3}, "%00%0D%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.in), c.out) << c.in;
    // Names are encoded like values, a space becomes %20 and not a plus sign, and an empty value
    // keeps its equals sign.
    EXPECT_EQ(FormEncode({{"a", "1"}, {"b c", "2&3"}, {"d", ""}}), "a=1&b%20c=2%263&d=");
}

TEST_F(CurlNetworkTest, ErrorStatusKeepsStatusAndBody) {
    Outcome out = Exchange(network, {.url = server.Url("/missing")});
    EXPECT_FALSE(out.reply.Ok());
    EXPECT_EQ(out.reply.status, 404);
    // An error status counts as a failure although the exchange itself went through, so the status
    // and body stay readable beside the error text.
    EXPECT_EQ(out.reply.error, "HTTP 404");
    EXPECT_EQ(out.reply.body, "missing");
}

TEST_F(CurlNetworkTest, SlowServerTimesOutWithoutBlockingPoll) {
    Outcome out = Exchange(network, {.url = server.Url("/slow"), .timeoutSeconds = 0.3f});
    EXPECT_EQ(out.reply.error, "timed out");
    // The lower bound shows that the time-out was waited for, with 50 ms of slack. The upper bound
    // lies well under the server's three seconds, so the end cannot come from the late reply.
    EXPECT_GE(out.took, 250ms);
    EXPECT_LT(out.took, 1500ms);
}

TEST_F(CurlNetworkTest, CredentialsStayWithTheirHost) {
    // X-Game is the control: it must survive every redirect. X-Signature is held back only because
    // the request lists it as sensitive, in lower case, so the match must ignore case.
    const HttpFields headers = {{"api_key", "k"},     {"Authorization", "Bearer t"},
                                {"Cookie", "c=1"},    {"X-Signature", "s"},
                                {"X-Game", "wimbly"}, {"Session-Token", "st"}};
    // The name localhost leads to the same server, so the redirected request still arrives and its
    // headers can be examined, yet it counts as a different host.
    struct Case {
        std::string name, to;
        bool keeps;
    } cases[] = {
        {"relative", "/echo", true},
        {"same origin", server.Url("/echo"), true},
        {"localhost is another host", server.Url("/echo", "localhost"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record grows from case to case. This case's first request lands at index before and
        // the redirected one at before + 1.
        std::size_t before = server.Requests().size();
        // The target travels inside a query string, so it is encoded here and the server decodes
        // it before redirecting.
        Outcome out = Exchange(network, {.url = server.Url("/redirect?to=" + PercentEncode(c.to)),
                                         .headers = headers,
                                         .sensitiveHeaders = {"x-signature"}});
        EXPECT_TRUE(out.reply.Ok()) << out.reply.error;
        EXPECT_EQ(out.reply.body, "hello");
        auto seen = server.Requests();
        ASSERT_EQ(seen.size(), before + 2);
        const Seen& first = seen[before];
        const Seen& last = seen[before + 1];
        EXPECT_EQ(last.path, "/echo");
        EXPECT_EQ(last.Header("X-Game"), "wimbly");
        for (const auto& [name, value] : headers) {
            // Checks that the first request did carry the header; otherwise its absence from the
            // second would prove nothing.
            EXPECT_EQ(first.Header(name), value);
            if (name != "X-Game") {
                EXPECT_EQ(last.Has(name), c.keeps) << name;
            }
        }
    }
}

TEST_F(CurlNetworkTest, RedirectedPostBecomesGetExceptFor307And308) {
    // After 302 and 303 the body is dropped, and its Content-Type must go with it. After 307 and
    // 308 the method and body are sent again as they were.
    struct Case {
        int code;
        std::string method, body;
    } cases[] = {{302, "GET", ""}, {303, "GET", ""}, {307, "POST", "b=1"}, {308, "POST", "b=1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Outcome out = Exchange(
            network, {.url = server.Url("/redirect?to=%2Fecho&code=" + std::to_string(c.code)),
                      .headers = {{"Content-Type", "text/plain"}},
                      .body = "b=1"});
        EXPECT_TRUE(out.reply.Ok()) << out.reply.error;
        // Copied, because Requests returns a temporary list that is gone after this statement.
        Seen last = server.Requests().back();
        EXPECT_EQ(last.path, "/echo");
        EXPECT_EQ(last.method, c.method);
        EXPECT_EQ(last.body, c.body);
        EXPECT_EQ(last.Has("Content-Type"), c.method == "POST");
    }
}

TEST_F(CurlNetworkTest, RedirectsThatMayNotBeFollowed) {
    // The last number counts the requests that reach the server. One means that the redirect was
    // received but not followed; six for the endless loop means the first request and five
    // redirects.
    struct Case {
        std::string name, url;
        // Without a value the request is a GET. The case with a body uses 307, which would
        // otherwise send that body on to the other host.
        std::optional<std::string> body;
        std::string error;
        std::size_t requests;
    } cases[] = {
        {"to ftp", server.Url("/redirect?to=ftp%3A%2F%2F127.0.0.1%2Fx"), {}, "only http", 1},
        {"to file", server.Url("/redirect?to=file%3A%2F%2F%2Fetc%2Fpasswd"), {}, "only http", 1},
        {"to plain http elsewhere",
         server.Url("/redirect?to=http%3A%2F%2Fexample.com%2F"),
         {},
         "plain http",
         1},
        {"body to another host",
         server.Url("/redirect?code=307&to=" + PercentEncode(server.Url("/echo", "localhost"))),
         "secret=1", "another host", 1},
        {"endless", server.Url("/loop"), {}, "too many redirects", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t before = server.Requests().size();
        Outcome out = Exchange(network, {.url = c.url, .body = c.body});
        // Looks for a part of the message only, so the rest of its wording may change.
        EXPECT_NE(out.reply.error.find(c.error), std::string::npos) << out.reply.error;
        EXPECT_EQ(server.Requests().size(), before + c.requests);
    }
}

TEST_F(CurlNetworkTest, RefusedRequestsFailAtTheNextPoll) {
    struct Case {
        std::string name;
        HttpRequest request;
        std::string error;
    } cases[] = {
        {"ftp", {.url = "ftp://127.0.0.1/file"}, "only http"},
        {"file", {.url = "file:///etc/hostname"}, "only http"},
        {"gopher", {.url = "gopher://127.0.0.1/"}, "only http"},
        {"empty", {.url = ""}, "no address"},
        {"plain http elsewhere", {.url = "http://example.com/"}, "plain http"},
        {"loopback-looking name", {.url = "http://127.0.0.1.example.com/"}, "plain http"},
        {"header value with CRLF",
         {.url = server.Url("/echo"), .headers = {{"X-Game", "a\r\nX-Injected: 1"}}},
         "control characters"},
        {"header name with LF",
         {.url = server.Url("/echo"), .headers = {{"X\nY", "1"}}},
         "header name"},
        {"url with space", {.url = server.Url("/echo?a=b c")}, "spaces"},
        {"url with newline", {.url = server.Url("/echo\n")}, "control"},
        {"no time-out", {.url = server.Url("/echo"), .timeoutSeconds = 0}, "time-out"},
    };
    std::vector<std::shared_ptr<const HttpTransfer>> transfers;
    // The transfers are kept in a list, since a dropped one would be cancelled. All are sent
    // before the single Poll below, which must finish every one of them.
    for (auto& c : cases) transfers.push_back(network.Send(c.request));
    for (const auto& transfer : transfers) EXPECT_FALSE(transfer->isDone);
    EXPECT_TRUE(network.IsBusy());
    network.Poll();
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(transfers[i]->isDone);
        // Status 0 means that no HTTP answer came at all.
        EXPECT_EQ(transfers[i]->reply.status, 0);
        EXPECT_NE(transfers[i]->reply.error.find(cases[i].error), std::string::npos)
            << transfers[i]->reply.error;
        // The error text must not repeat the refused header value, which may hold a secret or
        // forge lines in a log.
        EXPECT_EQ(transfers[i]->reply.error.find("X-Injected"), std::string::npos);
    }
    EXPECT_FALSE(network.IsBusy());
    // Several cases point at this server, so an empty record shows that they were stopped on the
    // client's side.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CurlNetworkTest, WithoutTheLibraryEveryRequestFailsAtTheNextPoll) {
    // No library has this name, so loading it fails when the first request needs it.
    CurlNetwork missing({}, "libwimbly-no-such-curl.so");
    EXPECT_FALSE(missing.IsBusy());
    missing.Poll();  // nothing asked yet: nothing to open
    auto good = missing.Send({.url = server.Url("/echo")});
    // This address would be refused by itself, but the missing library is reported first, so both
    // transfers end with the same error.
    auto empty = missing.Send({.url = ""});
    EXPECT_FALSE(good->isDone);
    EXPECT_TRUE(missing.IsBusy());
    missing.Poll();
    for (const auto& transfer : {good, empty}) {
        ASSERT_TRUE(transfer->isDone);
        EXPECT_EQ(transfer->reply.status, 0);
        EXPECT_NE(transfer->reply.error.find("no network library"), std::string::npos)
            << transfer->reply.error;
    }
    EXPECT_FALSE(missing.IsBusy());
    // The transfer lives only to the end of this statement. The next Poll therefore meets a
    // dropped request after the library has already failed to load.
    EXPECT_TRUE(missing.Send({.url = server.Url("/echo")})->reply.error.empty());  // not yet
    missing.Poll();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CurlNetworkTest, DroppingTheTransferCancelsIt) {
    // Dropped before any Poll: nothing is ever sent.
    network.Send({.url = server.Url("/echo")});
    EXPECT_FALSE(network.IsBusy());
    // Polling a few times with pauses gives a request that was wrongly kept the time to reach the
    // server.
    for (int i = 0; i < 5; ++i) {
        network.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(server.Requests().empty());

    // Dropped mid-reply: the connection is closed under the server.
    auto transfer = network.Send({.url = server.Url("/stream")});
    // Both loops below share this deadline, so the test waits two seconds at most in all.
    auto until = Clock::now() + 2s;
    while (!server.streamStarted && Clock::now() < until) {
        network.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(server.streamStarted);
    transfer.reset();
    // The network is idle as soon as the transfer is dropped, before another Poll. The polls that
    // follow let the server find out through a failed write.
    EXPECT_FALSE(network.IsBusy());
    while (!server.streamClosed && Clock::now() < until) {
        network.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(server.streamClosed);
}

TEST_F(CurlNetworkTest, RepliesBeyondTheCapFail) {
    // The cap itself is allowed: 1048576 bytes pass and one more fails. The chunked replies
    // announce no size, so there the limit has to act while bytes arrive.
    struct Case {
        std::string path;
        std::size_t size;
        bool ok;
    } cases[] = {
        {"/big", kCap, true},
        {"/big", kCap + 1, false},
        {"/bigchunked", kCap, true},
        {"/bigchunked", 2 * kCap, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.size));
        Outcome out =
            Exchange(network, {.url = server.Url(c.path + "?n=" + std::to_string(c.size))});
        EXPECT_EQ(out.reply.Ok(), c.ok) << out.reply.error;
        if (c.ok) {
            EXPECT_EQ(out.reply.body.size(), c.size);
        } else {
            EXPECT_NE(out.reply.error.find("larger than"), std::string::npos) << out.reply.error;
        }
    }
}

// A key and a self-signed certificate for 127.0.0.1, made afresh with OpenSSL for each run, as
// the stand-in server makes its keys: no key lies in the repository.
class SelfSigned {
public:
    SelfSigned() : key_(EVP_EC_gen("P-256")), cert_(X509_new()) {
        // Leaves made_ false for the test to check. The destructor still runs later, and OpenSSL's
        // free functions accept null.
        if (!key_ || !cert_) return;
        // The field counts from zero, so 2 means version 3, the version that allows extensions.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Offsets are in seconds from now: valid at once and for one hour.
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 60 * 60);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert_, name);
        X509_set_pubkey(cert_, key_);
        // Made out for the address it is served on, so that only the trust can fail.
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
        X509_EXTENSION* address =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        // Signing comes last because the signature covers the extension too. X509_add_ext stores a
        // copy, so the extension made above is freed here whether or not this worked.
        made_ = address && X509_add_ext(cert_, address, -1) == 1 &&
                X509_sign(cert_, key_, EVP_sha256()) > 0;
        X509_EXTENSION_free(address);
    }
    ~SelfSigned() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    // A copy would free the same key and certificate twice.
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;

    bool Made() const { return made_; }
    // The server takes references of its own.
    std::unique_ptr<httplib::SSLServer> Server() const {
        return std::make_unique<httplib::SSLServer>(cert_, key_);
    }

private:
    EVP_PKEY* key_;
    X509* cert_;
    bool made_ = false;
};

TEST_F(CurlNetworkTest, HttpsRefusesAnUntrustedCertificate) {
    SelfSigned made;
    ASSERT_TRUE(made.Made());
    // Hides the fixture's plain server within this test.
    auto server = made.Server();
    // Checked before the move, after which this pointer is empty.
    ASSERT_TRUE(server->is_valid());
    LoopbackServer tls(std::move(server));
    Outcome out = Exchange(network, {.url = tls.Url("/echo", "127.0.0.1", "https")});
    EXPECT_FALSE(out.reply.Ok());
    EXPECT_NE(out.reply.error.find("certificate"), std::string::npos) << out.reply.error;
    // The client gives up during the TLS handshake, before it sends the HTTP request, so no
    // handler runs.
    EXPECT_TRUE(tls.Requests().empty());
}

TEST(NullNetwork, FailsEveryRequestAtTheNextPoll) {
    NullNetwork network;
    auto first = network.Send({.url = "https://example.com/"});
    // Even a request with no address gets the same answer, since nothing about it is examined
    // first.
    auto second = network.Send({});
    EXPECT_FALSE(first->isDone);
    EXPECT_TRUE(network.IsBusy());
    network.Poll();
    for (const auto& transfer : {first, second}) {
        EXPECT_TRUE(transfer->isDone);
        EXPECT_EQ(transfer->reply.error, "offline");
    }
    EXPECT_FALSE(network.IsBusy());
}

}  // namespace
}  // namespace wimbly
