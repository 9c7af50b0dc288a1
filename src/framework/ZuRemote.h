#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// The remote configuration record.
struct RemoteConfig {
    int ZuCrossSellDownloadConfigOnlyAfterXHours = 24;
    int ZuRateUsMaxNumOfFeedbackPrompt = 1;
    std::string ConfigSource = "Default";
    int ConfigVersion = 0;
};

class ZuRemote : public Singleton<ZuRemote> {
public:
    static const RemoteConfig& Config() {
        static RemoteConfig config;
        return config;
    }
    static constexpr std::string_view kTypeName = "ZuRemote";

    bool LogEnabled = false;
    void Init(const std::string&, const std::string&) {}
    void _OnApplicationPause(bool) {}
    void _RegisterBackdoor() {}

    Event<bool> onRemoteConfigRefreshedDelegate;  // isNewVersion
};

}  // namespace wimbly
