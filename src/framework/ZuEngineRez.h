#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

class ZuEngineRez : public Singleton<ZuEngineRez> {
public:
    static constexpr std::string_view kTypeName = "ZuEngineRez";

    void Init() {}
};

}  // namespace wimbly
