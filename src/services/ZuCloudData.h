#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuCloudData : public Singleton<ZuCloudData> {
public:
    static constexpr std::string_view kTypeName = "ZuCloudData";

    void Init(const std::string&, const std::string&, const std::string&) {}
    void _RegisterBackdoor() {}
};

}  // namespace wimbly
