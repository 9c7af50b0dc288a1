#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

class ZuNativeHelper : public Singleton<ZuNativeHelper> {
public:
    static constexpr std::string_view kTypeName = "ZuNativeHelper";

    bool LogEnabled = false;
    void Init() {}
    void _OnApplicationPause(bool) {}
    void _RegisterBackdoor() {}
};

}  // namespace wimbly
