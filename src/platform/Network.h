#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wimbly {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    HttpFields headers;
    std::optional<std::string> body;  // makes it a POST
    float timeoutSeconds = 20;        // for the whole exchange, redirects included
    // Credentials are never sent to another host on a redirect. Names like Authorization, Cookie,
    // api_key or *token* count as credentials anyway; list any other header that does here.
    std::vector<std::string> sensitiveHeaders;
};

struct HttpReply {
    int status = 0;
    std::string body;
    std::string error;  // empty exactly when a 2xx reply arrived whole

    bool Ok() const { return error.empty(); }
};

// A request under way. Dropping the last reference cancels it.
struct HttpTransfer {
    bool isDone = false;
    HttpReply reply;
};

class Network {
public:
    virtual ~Network() = default;

    // Never blocks, and never completes before the next Poll, even for a request it refuses.
    virtual std::shared_ptr<const HttpTransfer> Send(HttpRequest request) = 0;
    // Moves transfers along; called once a frame.
    virtual void Poll() = 0;
    virtual bool IsBusy() const = 0;
};

}  // namespace wimbly
