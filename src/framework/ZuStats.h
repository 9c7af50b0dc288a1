#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

class ZuStats : public Singleton<ZuStats> {
public:
    static constexpr std::string_view kTypeName = "ZuStats";

    bool LogEnabled = false;
    void Init() {}
    void _OnApplicationPause(bool) {}

    Event<int> onEveryMinuteDelegate;
};

}  // namespace wimbly
