#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

class ZuDatastore : public Singleton<ZuDatastore> {
public:
    static constexpr std::string_view kTypeName = "ZuDatastore";

    bool LogEnabled = false;
    void Init() {}
    void _OnApplicationPause(bool) {}
    void _RegisterBackdoor() {}
};

}  // namespace wimbly
