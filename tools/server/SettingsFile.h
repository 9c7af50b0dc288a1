#pragma once

// The settings a game needs to talk to a stand-in server: its addresses, its key, the country
// service's credentials and the developer panel's secrets. The addresses start at `origin`, which
// is the server's own unless something else stands in front of it.

#include <string>
#include <utility>
#include <vector>

#include "StandInServer.h"

namespace wimbly::server {

inline std::vector<std::pair<std::string, std::string>> SettingsFor(StandInServer& server,
                                                                    const std::string& origin) {
    const auto& options = server.GetOptions();
    std::vector<std::pair<std::string, std::string>> settings = {
        {"ZuServerApiPath", origin + kApiBase},
        {"ZuServerApiKey", options.apiKey},
        {"ZuGeoipUrl", origin + "/geoip/v2.1/country/me"},
        {"ZuGeoipUserId", options.geoipUserId},
        {"ZuGeoipLicenseKey", options.geoipLicenseKey},
        {"ZuAnalyticsServerUrl", origin + "/api/upload/"},
    };
    for (auto& setting : server.panel.Settings(origin)) settings.push_back(std::move(setting));
    return settings;
}

}  // namespace wimbly::server
