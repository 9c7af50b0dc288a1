#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuGeoip : public Singleton<ZuGeoip> {
public:
    static constexpr std::string_view kTypeName = "ZuGeoip";

    void Init(const std::string&, const std::string&, const std::string&) {}
    void DetectCountry() {}
    void _RegisterBackdoor() {}
};

}  // namespace wimbly
