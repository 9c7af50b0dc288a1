#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/Network.h"

namespace wimbly {

// HTTP and HTTPS over libcurl, moved along only by Poll on the calling thread.
//
// Safety rules that hold for every request: only http and https; HTTPS is verified; plain http
// goes only to this machine (127.0.0.0/8, ::1, localhost); redirects are followed here rather
// than by curl, so that credentials never reach another host and every hop passes the same
// checks; replies are capped in size; header values are never logged. A refused request fails
// at the next Poll like any other. Transfers still under way when it is destroyed stay undone.
//
// libcurl is opened on the first request (see platform/SharedLibrary.h). Without it every request
// fails at the next Poll, as with no network, and that is said once.
class CurlNetwork : public Network {
public:
    struct Limits {
        std::size_t maxReplyBytes = std::size_t{16} << 20;
        float connectSeconds = 10;  // or the time left, if less
        int maxRedirects = 5;
    };

    static constexpr const char* kLibrary = "libcurl.so.4";

    CurlNetwork();
    explicit CurlNetwork(const Limits& limits, std::string library = kLibrary);
    ~CurlNetwork() override;
    CurlNetwork(const CurlNetwork&) = delete;
    CurlNetwork& operator=(const CurlNetwork&) = delete;

    std::shared_ptr<const HttpTransfer> Send(HttpRequest request) override;
    void Poll() override;
    bool IsBusy() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wimbly
