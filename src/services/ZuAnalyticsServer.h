#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuAnalyticsServer : public Singleton<ZuAnalyticsServer> {
public:
    static constexpr std::string_view kTypeName = "ZuAnalyticsServer";

    bool LogEnabled = false;
    void Init() {}
    void _RegisterBackdoor() {}
};

}  // namespace wimbly
