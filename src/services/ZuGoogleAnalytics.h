#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuGoogleAnalytics : public Singleton<ZuGoogleAnalytics> {
public:
    static constexpr std::string_view kTypeName = "ZuGoogleAnalytics";

    void _RegisterBackdoor() {}
};

}  // namespace wimbly
