/*
 * Hands out transfers, holds them only weakly, and at the next Poll fails those a caller still
 * keeps.
 */
#include "platform/net/NullNetwork.h"

#include <algorithm>

namespace wimbly {

std::shared_ptr<const HttpTransfer> NullNetwork::Send(HttpRequest) {
    ++asked_;
    auto transfer = std::make_shared<HttpTransfer>();
    pending_.push_back(transfer);
    return transfer;
}

void NullNetwork::Poll() {
    for (auto& weak : pending_) {
        if (auto transfer = weak.lock()) {
            transfer->reply.error = "offline";
            transfer->isDone = true;
        }
    }
    pending_.clear();
}

// Dropped transfers stay listed until Poll, so a non-empty list alone does not mean busy.
bool NullNetwork::IsBusy() const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [](auto& weak) { return !weak.expired(); });
}

}  // namespace wimbly
