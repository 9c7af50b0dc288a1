#pragma once

// A small stand-in for the maker's web services, on this machine only, so that the game's
// exchanges can be tried and tested without the real ones. Header only: the program and the
// tests use the same routes.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RoutesCrossSell.h"
#include "RoutesPanel.h"
#include "RoutesPromotion.h"

namespace wimbly::server {

// A remote configuration to serve when none is given: just enough to tell it from the defaults.
inline constexpr const char* kDefaultRemoteConfig =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<RemoteConfig>\n"
    "  <ConfigSource>live</ConfigSource>\n"
    "  <ConfigVersion>1</ConfigVersion>\n"
    "  <IOSInReview>false</IOSInReview>\n"
    "  <AndroidInReview>false</AndroidInReview>\n"
    "  <InReviewAppVersionsIOS>{}</InReviewAppVersionsIOS>\n"
    "  <InReviewAppVersionsAndroid>{}</InReviewAppVersionsAndroid>\n"
    "</RemoteConfig>\n";

// Where the routes sit, as the real server's API does.
inline constexpr const char* kApiBase = "/api/v4";

// Letters and digits from the system's random source, for keys nobody can guess.
inline std::string MakeSecret(size_t length = 96) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string secret(length, ' ');
    for (char& c : secret) c = kAlphabet[pick(source)];
    return secret;
}

// Compares in time that does not depend on where the texts differ.
inline bool SameSecret(const std::string& a, const std::string& b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0 && !a.empty();
}

}  // namespace wimbly::server

#include "RoutesAnalytics.h"
#include "RoutesGeoip.h"

namespace wimbly::server {

class StandInServer {
public:
    struct Options {
        std::string apiKey = MakeSecret();
        std::string sku = "wimble";
        std::string remoteConfig = kDefaultRemoteConfig;  // served for "cc_" + sku
        // The country service's Basic credentials.
        std::string geoipUserId = MakeSecret(6);
        std::string geoipLicenseKey = MakeSecret(12);
    };

    using Handler =
        std::function<void(StandInServer&, const httplib::Request&, httplib::Response&)>;
    // One exchange of the maker's API. Later exchanges are one more row of Routes().
    struct Route {
        const char* method;
        const char* path;
        bool needsKey;  // answered only with the right "api_key" header
        Handler handler;
        // Reads the body itself: forms over the library's 8 KB limit for forms, raw uploads.
        bool largeBody = false;
    };

    static const std::vector<Route>& Routes() {
        static const std::vector<Route> routes = {
            {"POST", "/config", true, &StandInServer::Config},
            {"GET", "/geoip/v2.1/country/me", false, &geoip::Country<StandInServer>},
            {"POST", "/api/upload/wimble", true, &analytics::Upload<StandInServer>},
            // The client puts this route after the upload address, as it always has.
            {"POST", "/api/upload//api/tagUpdated/wimble", false,
             &analytics::TagUpdated<StandInServer>},
            {"GET", kCrossSellPictures, false, &CrossSellPicture},
            {"POST", "/promotion/redeem", true, &PromotionRedeem<StandInServer>},
            {"POST", "/backdoor/authenticate", true, Panel(&PanelRoutes::Authenticate)},
            {"POST", "/rate-us/feedback", true, Panel(&PanelRoutes::Feedback), true},
            {"POST", "/clound-data/put-user-data", true, Panel(&PanelRoutes::PutUserData), true},
            {"POST", "/clound-data/get-user-data", true, Panel(&PanelRoutes::GetUserData)},
            {"POST", "/clound-data/put-multiple-user-data", true,
             Panel(&PanelRoutes::PutMultipleUserData), true},
            {"POST", "/clound-data/get-multiple-user-data", true,
             Panel(&PanelRoutes::GetMultipleUserData), true},
            {"POST", "/o/oauth2/token", false, Panel(&PanelRoutes::Token)},
            {"POST", "/upload/storage/v1/b/([^/]+)/o/?", false, Panel(&PanelRoutes::UploadFile),
             true},
        };
        return routes;
    }

    static constexpr size_t kLargestBody = size_t{64} << 20;

    // The developer panel's exchanges and what they were sent.
    PanelRoutes panel;
    static Handler Panel(void (PanelRoutes::*handler)(const httplib::Request&,
                                                      httplib::Response&)) {
        return [handler](StandInServer& self, const httplib::Request& request,
                         httplib::Response& response) { (self.panel.*handler)(request, response); };
    }

    explicit StandInServer(Options options) : options_(std::move(options)) {
        for (const Route& route : Routes()) {
            auto handler = [this, &route](const httplib::Request& request,
                                          httplib::Response& response) {
                Count(route.path, request.params);
                if (route.needsKey &&
                    !SameSecret(request.get_header_value("api_key"), options_.apiKey)) {
                    response.status = 401;
                    response.set_content("Error: unauthorised", "text/plain");
                    return;
                }
                route.handler(*this, request, response);
            };
            auto reading = [handler](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& reader) {
                httplib::Request whole = request;
                whole.body.clear();
                reader([&](const char* data, size_t length) {
                    whole.body.append(data, length);
                    return whole.body.size() <= kLargestBody;
                });
                if (whole.get_header_value("Content-Type")
                        .starts_with("application/x-www-form-urlencoded"))
                    PanelRoutes::ParseForm(whole.body, whole.params);
                handler(whole, response);
            };
            for (const char* prefix : {kApiBase, ""}) {
                const std::string path = std::string(prefix) + route.path;
                if (route.largeBody)
                    http_.Post(path, reading);
                else if (std::string_view(route.method) == "POST")
                    http_.Post(path, handler);
                else
                    http_.Get(path, handler);
            }
        }
        http_.set_tcp_nodelay(true);
        http_.set_keep_alive_timeout(1);
    }

    ~StandInServer() { Stop(); }
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Listens on 127.0.0.1 only; port 0 picks a free one. False when the port is taken.
    bool Bind(int port) {
        if (port == 0) {
            port_ = http_.bind_to_any_port("127.0.0.1");
        } else {
            port_ = http_.bind_to_port("127.0.0.1", port) ? port : -1;
        }
        return port_ > 0;
    }
    // Serves until Stop, on the calling thread.
    void Listen() { http_.listen_after_bind(); }
    // Serves on a thread of its own, for tests; returns once it answers.
    bool Start(int port = 0) {
        if (!Bind(port)) return false;
        thread_ = std::thread([this] { Listen(); });
        for (int i = 0; i < 2000 && !http_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return http_.is_running();
    }
    void Stop() {
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string BaseAddress() const {
        return "http://127.0.0.1:" + std::to_string(port_) + kApiBase;
    }
    const Options& GetOptions() const { return options_; }
    void SetRemoteConfig(std::string xml) {
        std::lock_guard guard(lock_);
        options_.remoteConfig = std::move(xml);
    }
    // Requests seen on a route, whether answered or refused.
    int Hits(const std::string& path) const {
        std::lock_guard guard(lock_);
        auto found = hits_.find(path);
        return found == hits_.end() ? 0 : found->second;
    }
    // The last form seen on a route, whether answered or refused.
    httplib::Params LastForm(const std::string& path) const {
        std::lock_guard guard(lock_);
        auto found = forms_.find(path);
        return found == forms_.end() ? httplib::Params{} : found->second;
    }

private:
    void Count(const std::string& path, const httplib::Params& form) {
        std::lock_guard guard(lock_);
        ++hits_[path];
        forms_[path] = form;
    }

    // POST /config, form fields "key" ("cc_" + sku) and "environment" ("live" or "staging"). A
    // key or environment it does not know is answered as the real server does, with "Error:".
    static void Config(StandInServer& self, const httplib::Request& request,
                       httplib::Response& response) {
        const std::string key = request.get_param_value("key");
        if (key == "cross_sell") return CrossSellConfig(self, request, response);
        const std::string environment = request.get_param_value("environment");
        std::string reply;
        {
            std::lock_guard guard(self.lock_);
            if (key != "cc_" + self.options_.sku)
                reply = "Error: no configuration for this key";
            else if (environment != "live" && environment != "staging")
                reply = "Error: no such environment";
            else
                reply = self.options_.remoteConfig;
        }
        response.set_content(reply, "text/xml; charset=utf-8");
    }

    Options options_;
    httplib::Server http_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex lock_;
    std::map<std::string, int> hits_;
    std::map<std::string, httplib::Params> forms_;
};

}  // namespace wimbly::server
