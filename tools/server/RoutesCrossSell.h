#pragma once

// The stand-in's cross-sell exchanges: the configuration ("/config" with "key" = "cross_sell")
// and the promoted apps' full-page pictures ("/cross-sell/<name>", fetched without a key).

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>

#include "Posters.h"

namespace wimbly::server {

class StandInServer;

// Where the pictures are served; the configuration's addresses point here.
inline constexpr const char* kCrossSellPictures = "/cross-sell/([A-Za-z0-9._-]+)";

// Two of our apps, promoted to everyone. "{origin}" becomes this server's scheme, host and port.
inline constexpr const char* kDefaultCrossSellConfig =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<ZuCrossSellConfig>\n"
    "  <configSource>live</configSource>\n"
    "  <configVersion>1</configVersion>\n"
    "  <appConfigs>\n"
    "    <csAppConfig>\n"
    "      <sku>wimtiles</sku>\n"
    "      <appTitle>Wimbly Tiles</appTitle>\n"
    "      <shortAppTitle>Tiles</shortAppTitle>\n"
    "      <androidPackage>com.quillfern.wimtiles</androidPackage>\n"
    "      <deepLinkScheme>comquillfernwimtiles</deepLinkScheme>\n"
    "      <rotationLimit>3</rotationLimit>\n"
    "      <fullAdPortraitUrl>{origin}/cross-sell/tiles-portrait.png</fullAdPortraitUrl>\n"
    "      <fullAdPortraitHash>tiles-1</fullAdPortraitHash>\n"
    "      <fullAdLandscapeUrl>{origin}/cross-sell/tiles-portrait.png</fullAdLandscapeUrl>\n"
    "      <fullAdLandscapeHash>tiles-1</fullAdLandscapeHash>\n"
    "    </csAppConfig>\n"
    "    <csAppConfig>\n"
    "      <sku>wimstars</sku>\n"
    "      <appTitle>Wimbly Stars</appTitle>\n"
    "      <shortAppTitle>Stars</shortAppTitle>\n"
    "      <androidPackage>com.quillfern.wimstars</androidPackage>\n"
    "      <deepLinkScheme>comquillfernwimstars</deepLinkScheme>\n"
    "      <rotationLimit>2</rotationLimit>\n"
    "      <fullAdPortraitUrl>{origin}/cross-sell/stars-portrait.png</fullAdPortraitUrl>\n"
    "      <fullAdPortraitHash>stars-1</fullAdPortraitHash>\n"
    "      <fullAdLandscapeUrl>{origin}/cross-sell/stars-portrait.png</fullAdLandscapeUrl>\n"
    "      <fullAdLandscapeHash>stars-1</fullAdLandscapeHash>\n"
    "    </csAppConfig>\n"
    "  </appConfigs>\n"
    "  <crossPriorities>\n"
    "    <string>*:wimtiles,wimstars</string>\n"
    "  </crossPriorities>\n"
    "</ZuCrossSellConfig>\n";

// What the cross-sell routes serve. One per process: tests change it before they start a
// server, and the program leaves it as it is.
struct CrossSellStandIn {
    std::mutex lock;
    std::string config = kDefaultCrossSellConfig;
    std::map<std::string, std::string> pictures;  // name -> bytes, with content type below
    std::map<std::string, std::string> types;
    std::map<std::string, std::string> lastForm;  // of the last cross-sell configuration asked
    int picturesAskedWithKey = 0;                 // a key has no business on a picture request

    static CrossSellStandIn& Get() {
        static CrossSellStandIn state;
        return state;
    }
    void SetPicture(const std::string& name, std::string bytes, std::string type = "image/png") {
        std::lock_guard guard(lock);
        pictures[name] = std::move(bytes);
        types[name] = std::move(type);
    }
    void SetConfig(std::string xml) {
        std::lock_guard guard(lock);
        config = std::move(xml);
    }

private:
    CrossSellStandIn() {
        pictures["tiles-portrait.png"] = TilesPoster();
        pictures["stars-portrait.png"] = StarsPoster();
    }
};

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// POST /config with "key" = "cross_sell": the document, for "live" and "staging" alike.
inline void CrossSellConfig(StandInServer&, const httplib::Request& request,
                            httplib::Response& response) {
    CrossSellStandIn& state = CrossSellStandIn::Get();
    const std::string environment = request.get_param_value("environment");
    std::string reply;
    {
        std::lock_guard guard(state.lock);
        state.lastForm.clear();
        for (const auto& [name, value] : request.params) state.lastForm[name] = value;
        // The server knows its own address best from how it was reached.
        reply = ReplaceAll(state.config, "{origin}", "http://" + request.get_header_value("Host"));
    }
    if (environment != "live" && environment != "staging") reply = "Error: no such environment";
    response.set_content(reply, "text/xml; charset=utf-8");
}

// GET /cross-sell/<name>: a promoted app's picture.
inline void CrossSellPicture(StandInServer&, const httplib::Request& request,
                             httplib::Response& response) {
    CrossSellStandIn& state = CrossSellStandIn::Get();
    const std::string name = request.matches.size() > 1 ? request.matches[1].str() : "";
    std::lock_guard guard(state.lock);
    if (request.has_header("api_key")) ++state.picturesAskedWithKey;
    const auto found = state.pictures.find(name);
    if (found == state.pictures.end()) {
        response.status = 404;
        response.set_content("Error: no such picture", "text/plain");
        return;
    }
    const auto type = state.types.find(name);
    response.set_content(found->second, type == state.types.end() ? "image/png" : type->second);
}

}  // namespace wimbly::server
