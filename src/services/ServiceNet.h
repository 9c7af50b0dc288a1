#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Network.h"

namespace wimbly {

class World;

// What the services share for their exchanges.
namespace servicenet {

// The running app's network, else the world's platform's.
Network& NetworkOf(World& world);
// Sends a request and hands back the transfer; its reply is there once `isDone`.
std::shared_ptr<const HttpTransfer> Send(World& world, HttpRequest request);
// Standard Base64 with padding.
std::string Base64(std::string_view bytes);

}  // namespace servicenet
}  // namespace wimbly
