#pragma once

// The analytics server: the upload of a user's whole analytics record, and the tag of a user who
// updated from an older version.

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

namespace wimbly::server::analytics {

// POST /api/upload/<sku>, with the API key: form fields "key" (sku_version_user) and "value" (the
// record as JSON). Answers "success" for a well-formed record, as the real server does.
template <class Server>
void Upload(Server& self, const httplib::Request& request, httplib::Response& response) {
    const std::string key = request.get_param_value("key");
    const auto record = nlohmann::json::parse(request.get_param_value("value"), nullptr, false);
    std::string reply = "success";
    if (key.rfind(self.GetOptions().sku + "_", 0) != 0 ||
        key.size() <= self.GetOptions().sku.size() + 1)
        reply = "Error: no such key";
    else if (!record.is_object() || !record.contains("AppDbSchemaVersion"))
        reply = "Error: the record is not readable";
    response.set_content(reply, "text/plain");
}

// POST .../api/tagUpdated/<sku>: form field "userGuid".
template <class Server>
void TagUpdated(Server&, const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.get_param_value("userGuid").empty() ? "Error: no user" : "success",
                         "text/plain");
}

}  // namespace wimbly::server::analytics
