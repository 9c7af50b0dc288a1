#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuYozio : public Singleton<ZuYozio> {
public:
    static constexpr std::string_view kTypeName = "ZuYozio";

    bool LogEnabled = false;
    void Init() {}
};

}  // namespace wimbly
