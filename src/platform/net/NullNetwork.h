#pragma once

#include <memory>
#include <vector>

#include "platform/Network.h"

namespace wimbly {

// Stands in when no address is configured: every request fails with "offline" at the next Poll.
class NullNetwork : public Network {
public:
    std::shared_ptr<const HttpTransfer> Send(HttpRequest request) override;
    void Poll() override;
    bool IsBusy() const override;

    // How many requests it has been asked to send: with no address configured, none should come.
    int Asked() const { return asked_; }

private:
    std::vector<std::weak_ptr<HttpTransfer>> pending_;
    int asked_ = 0;
};

}  // namespace wimbly
