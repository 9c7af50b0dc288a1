#pragma once

// The country service: one GET that answers the caller's country, for an account given by Basic
// credentials.

#include <httplib.h>

#include <string>

namespace wimbly::server::geoip {

// "Basic " and the Base64 of "user:key", as a client sends it.
inline std::string BasicCredentials(const std::string& user, const std::string& key) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string bytes = user + ":" + key;
    std::string out = "Basic ";
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// What the service answers for this machine: a country document of which the game reads only
// "country".
inline constexpr const char* kCountryReply = R"({
  "continent": {"code": "NA", "geoname_id": 6255149, "names": {"en": "North America"}},
  "country": {
    "iso_code": "CA",
    "geoname_id": 6251999,
    "names": {"de": "Kanada", "en": "Canada", "es": "Canadá", "fr": "Canada", "ja": "カナダ",
              "pt-BR": "Canadá", "ru": "Канада", "zh-CN": "加拿大"}
  },
  "traits": {"ip_address": "127.0.0.1"}
})";

// GET /geoip/v2.1/country/me with the account's Basic credentials.
template <class Server>
void Country(Server& self, const httplib::Request& request, httplib::Response& response) {
    const auto& options = self.GetOptions();
    const std::string expected = BasicCredentials(options.geoipUserId, options.geoipLicenseKey);
    if (!SameSecret(request.get_header_value("Authorization"), expected)) {
        response.status = 401;
        response.set_content(R"({"code":"AUTHORIZATION_INVALID","error":"bad credentials"})",
                             "application/json");
        return;
    }
    response.set_content(kCountryReply, "application/json; charset=utf-8");
}

}  // namespace wimbly::server::geoip
