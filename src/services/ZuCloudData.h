#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace wimbly {

using ZuCloudDataReceiveDataDelegate = std::function<void(const std::string& value)>;
using ZuCloudDataFailToReceiveDelegate = std::function<void(const std::string& error)>;
// Keys and values in the order they were added, which is the order they are sent in.
using ZuCloudDataEntries = std::vector<std::pair<std::string, std::string>>;

// The JSON texts that the many-key requests send, written as the server reads them.
struct Util {
    // "[]" for none; else [ "a", "b" ].
    static std::string ToJson(const std::vector<std::string>& list);
    // "[]" for none; else [ {"key":"k", "value":"v"}, ... ] in the map's order.
    static std::string ToJson(const std::map<std::string, std::string>& map);
    // The same in the order of the entries.
    static std::string ToJson(const ZuCloudDataEntries& entries);
    // A string in double quotes with backslash, quote and the usual control escapes.
    static std::string Quote(std::string_view text);
};

// One request of the cloud-data service: one form POST on an object of its own, which hands the
// reply to its callbacks and is then destroyed.
class ZuCloudDataRequest : public Component {
public:
    static constexpr size_t kMaxValueCharacters = 1000000;
    static constexpr float kRequestTimeoutSeconds = 20;
    static inline int idx = 0;

    std::string Key, Value, JsonStr, ServerApiPath, ServerApiKey;
    ZuCloudDataReceiveDataDelegate OnReceiveData;
    ZuCloudDataFailToReceiveDelegate OnFailToReceiveData;

    static ZuCloudDataRequest* CreateRequest(ZuCloudDataReceiveDataDelegate onReceiveData,
                                             ZuCloudDataFailToReceiveDelegate onFailToReceiveData);
    static ZuCloudDataRequest* CreateRequest(const std::string& key, const std::string& value,
                                             ZuCloudDataReceiveDataDelegate onReceiveData,
                                             ZuCloudDataFailToReceiveDelegate onFailToReceiveData);
    static ZuCloudDataRequest* CreateRequest(const std::string& jsonStr,
                                             ZuCloudDataReceiveDataDelegate onReceiveData,
                                             ZuCloudDataFailToReceiveDelegate onFailToReceiveData);

    void PutData();
    void PutMultipleData();
    void GetData();
    void GetMultipleData();
    Routine ServerCoroutine(std::string path);

private:
    // True when refused; then the object is gone.
    bool IsValueTooLarge(bool multiple);
    void Finish();
    template <class... A>
    void LogFormat(std::string_view format, const A&... args) const;
};

// Stores and reads text values under keys on the maker's server, in this product's namespace
// ("sku:key"). Only its developer-panel section sends anything in this build.
class ZuCloudData : public Singleton<ZuCloudData> {
public:
    static constexpr std::string_view kTypeName = "ZuCloudData";

    std::string Sku, ServerApiPath, ServerApiKey;
    bool LogEnabled = false;

    void Init(const std::string& sku, const std::string& serverApiPath,
              const std::string& serverApiKey);
    void PutUserData(const std::string& key, const std::string& value);
    void GetUserData(const std::string& key, ZuCloudDataReceiveDataDelegate onReceiveData = {},
                     ZuCloudDataFailToReceiveDelegate onFailToReceiveData = {});
    // Sends the entries in the order given.
    void PutMultipleUserData(const ZuCloudDataEntries& data);
    void GetMultipleUserData(const std::vector<std::string>& keys,
                             ZuCloudDataReceiveDataDelegate onReceiveData = {},
                             ZuCloudDataFailToReceiveDelegate onFailToReceiveData = {});
    void _RegisterBackdoor();

    std::string Namespaced(const std::string& key) const { return Sku + ":" + key; }

private:
    Routine PanelPut();
    Routine PanelGet();
    std::string m_key = "key", m_value = "value";
};

}  // namespace wimbly
