/*
 * Lets services send HTTP requests without choosing a network themselves, and encodes bytes as
 * text for them.
 */
#include "services/ServiceNet.h"

#include "engine/App.h"
#include "engine/World.h"

namespace wimbly::servicenet {

Network& NetworkOf(World& world) {
    // The app's network wins even when the given world has a platform of its own.
    if (App* app = App::CurrentOrNull()) return app->GetPlatform().network;
    return world.GetPlatform().network;
}

std::shared_ptr<const HttpTransfer> Send(World& world, HttpRequest request) {
    return NetworkOf(world).Send(std::move(request));
}

std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t step matters where char is signed: a byte of 0x80 or more would otherwise
        // widen with ones over its neighbours.
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 |
                           uint32_t(uint8_t(bytes[i + 1])) << 8 | uint32_t(uint8_t(bytes[i + 2]));
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    // One or two bytes are left over: "Ma" gives "TWE=", "M" gives "TQ==".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace wimbly::servicenet
