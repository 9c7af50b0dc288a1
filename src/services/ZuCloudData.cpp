#include "services/ZuCloudData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/Utf8.h"
#include "engine/App.h"
#include "engine/Templates.h"
#include "framework/ZuNativeHelper.h"
#include "platform/net/HttpForms.h"
#include "services/ServiceNet.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kPutUserData = "/clound-data/put-user-data";
constexpr std::string_view kGetUserData = "/clound-data/get-user-data";
constexpr std::string_view kPutMultiple = "/clound-data/put-multiple-user-data";
constexpr std::string_view kGetMultiple = "/clound-data/get-multiple-user-data";

// Written as Util writes: "[ a, b ]", {"name":value, "name":value}.
std::string Write(const Json& value) {
    if (value.is_string()) return Util::Quote(value.get<std::string>());
    if (value.is_array()) {
        std::string out = "[ ";
        bool first = true;
        for (const Json& item : value) {
            if (!first) out += ", ";
            first = false;
            out += Write(item);
        }
        return out + " ]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [name, item] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += Util::Quote(name) + ":" + Write(item);
        }
        return out + "}";
    }
    return value.dump();
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string Util::Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

std::string Util::ToJson(const std::vector<std::string>& list) {
    if (list.empty()) return "[]";
    std::string out = "[ ";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + Quote(list[i]);
    return out + " ]";
}

std::string Util::ToJson(const std::map<std::string, std::string>& map) {
    return ToJson(ZuCloudDataEntries(map.begin(), map.end()));
}

std::string Util::ToJson(const ZuCloudDataEntries& entries) {
    if (entries.empty()) return "[]";
    std::string out = "[ ";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ", ";
        first = false;
        out += "{" + Quote("key") + ":" + Quote(key) + ", " + Quote("value") + ":" + Quote(value) +
               "}";
    }
    return out + " ]";
}

// ---------------------------------------------------------------------------------------------
// Request

template <class... A>
void ZuCloudDataRequest::LogFormat(std::string_view format, const A&... args) const {
    ZuCloudData* service = Singleton<ZuCloudData>::Instance();
    if (service && service->LogEnabled) log::Info("{}", fmt::format(fmt::runtime(format), args...));
}

ZuCloudDataRequest* ZuCloudDataRequest::CreateRequest(
    ZuCloudDataReceiveDataDelegate onReceiveData,
    ZuCloudDataFailToReceiveDelegate onFailToReceiveData) {
    ZuCloudData* service = Singleton<ZuCloudData>::Instance();
    if (!service) return nullptr;
    ++idx;
    Object& object = service->GetWorld().Create(fmt::format("ZuCloudDataRequest{:05}", idx),
                                                &service->GetObject());
    auto& request = object.Add<ZuCloudDataRequest>();
    request.OnReceiveData = std::move(onReceiveData);
    request.OnFailToReceiveData = std::move(onFailToReceiveData);
    request.ServerApiPath = service->ServerApiPath;
    request.ServerApiKey = service->ServerApiKey;
    return &request;
}

ZuCloudDataRequest* ZuCloudDataRequest::CreateRequest(
    const std::string& key, const std::string& value, ZuCloudDataReceiveDataDelegate onReceiveData,
    ZuCloudDataFailToReceiveDelegate onFailToReceiveData) {
    ZuCloudDataRequest* request =
        CreateRequest(std::move(onReceiveData), std::move(onFailToReceiveData));
    if (request) {
        request->Key = key;
        request->Value = value;
    }
    return request;
}

ZuCloudDataRequest* ZuCloudDataRequest::CreateRequest(
    const std::string& jsonStr, ZuCloudDataReceiveDataDelegate onReceiveData,
    ZuCloudDataFailToReceiveDelegate onFailToReceiveData) {
    ZuCloudDataRequest* request =
        CreateRequest(std::move(onReceiveData), std::move(onFailToReceiveData));
    if (request) request->JsonStr = jsonStr;
    return request;
}

void ZuCloudDataRequest::Finish() {
    GetWorld().Destroy(GetObject());
}

bool ZuCloudDataRequest::IsValueTooLarge(bool multiple) {
    bool tooLarge = false;
    if (!multiple) {
        if (utf8::CountCharacters(Value) > kMaxValueCharacters) {
            tooLarge = true;
            const std::string error = "400 - The value was too large.";
            log::Info("[ZuCloudData] {} response error [ {} ]", GetObject().Name(), error);
            if (OnFailToReceiveData) OnFailToReceiveData(error);
        }
    } else {
        const Json list = Json::parse(JsonStr, nullptr, false);
        if (list.is_array()) {
            for (const Json& entry : list) {
                if (entry.is_object() && entry.contains("value") && entry["value"].is_string() &&
                    utf8::CountCharacters(entry["value"].get<std::string>()) > kMaxValueCharacters)
                    tooLarge = true;
            }
        }
    }
    if (tooLarge) Finish();
    return tooLarge;
}

void ZuCloudDataRequest::PutData() {
    if (!IsValueTooLarge(false))
        StartRoutine(&ZuCloudDataRequest::ServerCoroutine, std::string(kPutUserData));
}

void ZuCloudDataRequest::PutMultipleData() {
    if (!IsValueTooLarge(true))
        StartRoutine(&ZuCloudDataRequest::ServerCoroutine, std::string(kPutMultiple));
}

void ZuCloudDataRequest::GetData() {
    StartRoutine(&ZuCloudDataRequest::ServerCoroutine, std::string(kGetUserData));
}

void ZuCloudDataRequest::GetMultipleData() {
    StartRoutine(&ZuCloudDataRequest::ServerCoroutine, std::string(kGetMultiple));
}

Routine ZuCloudDataRequest::ServerCoroutine(std::string path) {
    const std::string name = GetObject().Name();
    const bool multiple = path == kGetMultiple || path == kPutMultiple;
    if (ServerApiPath.empty()) {
        // Without a server nothing is sent; the caller hears of it as of any failure.
        if (OnFailToReceiveData) OnFailToReceiveData("No server address. ");
        Finish();
        co_return;
    }
    HttpRequest request;
    request.url = ServerApiPath + path;
    HttpFields fields;
    if (multiple) {
        fields.emplace_back("json_str", JsonStr);
    } else {
        fields.emplace_back("key", Key);
        if (path == kPutUserData) fields.emplace_back("value", Value);
    }
    request.body = FormEncode(fields);
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (!ServerApiKey.empty()) request.headers.emplace_back("api_key", ServerApiKey);
    request.sensitiveHeaders = {"api_key"};
    request.timeoutSeconds = kRequestTimeoutSeconds;
    LogFormat("[ZuCloudData] {0} request url [ {1} ]", name, request.url);
    std::shared_ptr<const HttpTransfer> transfer = servicenet::Send(GetWorld(), std::move(request));
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);

    try {
        const HttpReply& reply = transfer->reply;
        if (!reply.error.empty()) {
            const std::string detail =
                reply.body.find("404") != std::string::npos ? "ZuServer not ready." : reply.body;
            LogFormat("[ZuCloudData] {0} response error [ {1} ], text [ {2} ]", name, reply.error,
                      detail);
            if (OnFailToReceiveData) OnFailToReceiveData(reply.error + ". " + detail);
        } else if (reply.body.empty()) {
            LogFormat("[ZuCloudData] {0} response error [ {1} ]", name,
                      "Http Response text empty.");
            if (OnFailToReceiveData) OnFailToReceiveData("Http Response text empty.");
        } else {
            std::string result = reply.body;
            if (path == kGetMultiple) {
                Json reply_json = Json::parse(reply.body);
                const Json& resultSet = reply_json.at("result_set");
                Json failed = Json::array();
                for (const Json& asked : Json::parse(JsonStr)) {
                    bool found = false;
                    for (const Json& item : resultSet) found |= item.at("key") == asked;
                    if (!found) failed.push_back(asked);
                }
                reply_json["fail_key"] = failed;
                result = Write(reply_json);
            }
            if (OnReceiveData) OnReceiveData(result);
            LogFormat("[ZuCloudData] {0} response [ {1} ]", name, result);
        }
    } catch (...) {
        // A reply of another shape reports to nobody.
    }
    Finish();
}

// ---------------------------------------------------------------------------------------------
// Service

void ZuCloudData::Init(const std::string& sku, const std::string& serverApiPath,
                       const std::string& serverApiKey) {
    Sku = sku;
    ServerApiPath = serverApiPath;
    while (!ServerApiPath.empty() && ServerApiPath.back() == '/') ServerApiPath.pop_back();
    ServerApiKey = serverApiKey;
}

void ZuCloudData::PutUserData(const std::string& key, const std::string& value) {
    if (auto* request = ZuCloudDataRequest::CreateRequest(Namespaced(key), value, {}, {}))
        request->PutData();
}

void ZuCloudData::GetUserData(const std::string& key, ZuCloudDataReceiveDataDelegate onReceiveData,
                              ZuCloudDataFailToReceiveDelegate onFailToReceiveData) {
    if (auto* request = ZuCloudDataRequest::CreateRequest(
            Namespaced(key), "", std::move(onReceiveData), std::move(onFailToReceiveData)))
        request->GetData();
}

void ZuCloudData::PutMultipleUserData(const ZuCloudDataEntries& data) {
    ZuCloudDataEntries spaced;
    for (const auto& [key, value] : data) spaced.emplace_back(Namespaced(key), value);
    if (auto* request = ZuCloudDataRequest::CreateRequest(Util::ToJson(spaced), {}, {}))
        request->PutMultipleData();
}

void ZuCloudData::GetMultipleUserData(const std::vector<std::string>& keys,
                                      ZuCloudDataReceiveDataDelegate onReceiveData,
                                      ZuCloudDataFailToReceiveDelegate onFailToReceiveData) {
    std::vector<std::string> spaced;
    for (const std::string& key : keys) spaced.push_back(Namespaced(key));
    if (auto* request = ZuCloudDataRequest::CreateRequest(
            Util::ToJson(spaced), std::move(onReceiveData), std::move(onFailToReceiveData)))
        request->GetMultipleData();
}

namespace {

ZuCloudDataReceiveDataDelegate PanelReply(std::string prefix) {
    return [prefix = std::move(prefix)](const std::string& reply) {
        if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
            backdoor->SetStatus(prefix + reply.substr(0, 80));
    };
}

ZuCloudDataFailToReceiveDelegate PanelFailure() {
    return [](const std::string& error) {
        if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
            backdoor->SetStatus("Failed: " + error.substr(0, 80));
    };
}

}  // namespace

Routine ZuCloudData::PanelPut() {
    auto keyDone = std::make_shared<std::optional<std::string>>();
    ZuNativeHelper* helper = Singleton<ZuNativeHelper>::Instance();
    if (!helper) co_return;
    helper->OpenKeyboard(m_key, [keyDone](std::string text) { *keyDone = std::move(text); });
    auto keyTyped = [keyDone] { return keyDone->has_value(); };
    co_await Until(keyTyped);
    m_key = **keyDone;
    co_await Seconds(0.5f);
    auto valueDone = std::make_shared<std::optional<std::string>>();
    helper = Singleton<ZuNativeHelper>::Instance();
    if (!helper) co_return;
    helper->OpenKeyboard(m_value, [valueDone](std::string text) { *valueDone = std::move(text); });
    auto valueTyped = [valueDone] { return valueDone->has_value(); };
    co_await Until(valueTyped);
    m_value = **valueDone;
    // As PutUserData, but the panel hears the server's answer.
    if (auto* request = ZuCloudDataRequest::CreateRequest(Namespaced(m_key), m_value,
                                                          PanelReply("Put: "), PanelFailure()))
        request->PutData();
}

Routine ZuCloudData::PanelGet() {
    auto keyDone = std::make_shared<std::optional<std::string>>();
    ZuNativeHelper* helper = Singleton<ZuNativeHelper>::Instance();
    if (!helper) co_return;
    helper->OpenKeyboard(m_key, [keyDone](std::string text) { *keyDone = std::move(text); });
    auto keyTyped = [keyDone] { return keyDone->has_value(); };
    co_await Until(keyTyped);
    m_key = **keyDone;
    // The panel shows what came back, so that the button can be seen to work.
    GetUserData(
        m_key,
        [](const std::string& value) {
            if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
                backdoor->SetStatus("Got: " + value.substr(0, 80));
        },
        [](const std::string& error) {
            if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
                backdoor->SetStatus("Failed: " + error.substr(0, 80));
        });
}

void ZuCloudData::_RegisterBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuCloudData ]");
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("ZuCloudData Log Enabled = ") + TrueFalse(LogEnabled));
    });
    backdoor->AddButton("Put Data to Server", [this] { RestartRoutine(&ZuCloudData::PanelPut); });
    backdoor->AddButton("Get Data from Server", [this] { RestartRoutine(&ZuCloudData::PanelGet); });
    backdoor->AddButton("Put Multiple Data from Server", [this] {
        // As PutMultipleUserData, but the panel hears the server's answer. The entries go in
        // the order they are written here, the second key first.
        ZuCloudDataEntries spaced;
        for (const auto& [key, value] :
             ZuCloudDataEntries{{"key2", "319"}, {"key", "Hello from Wimbly!"}})
            spaced.emplace_back(Namespaced(key), value);
        if (auto* request = ZuCloudDataRequest::CreateRequest(
                Util::ToJson(spaced), PanelReply("Put Multiple: "), PanelFailure()))
            request->PutMultipleData();
    });
    backdoor->AddButton("Get Multiple Data from Server", [this, backdoor] {
        GetMultipleUserData(
            {"key4", "key2", "key3", "key"},
            [backdoor](const std::string& result) { backdoor->SetStatus(result.substr(0, 120)); },
            [backdoor](const std::string& error) {
                backdoor->SetStatus("Failed: " + error.substr(0, 80));
            });
    });
}

WIMBLY_COMPONENT(ZuCloudDataRequest);

}  // namespace wimbly
