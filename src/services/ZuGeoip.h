#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// The geo-IP service's model: the detected country, "US" until a detection succeeds.
struct GeoipDb {
    struct Country {
        std::string iso_code = "US";
    } country;
};

// Stands in until the service is built: it takes its calls and does nothing.
class ZuGeoip : public Singleton<ZuGeoip> {
public:
    static constexpr std::string_view kTypeName = "ZuGeoip";

    void Init(const std::string&, const std::string&, const std::string&) {}
    void DetectCountry() {}
    // The model once the service has loaded it; none while the service was not started.
    const GeoipDb* StoredGeoipDb() const { return nullptr; }
    void _RegisterBackdoor() {}
};

}  // namespace wimbly
