#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuRateUs : public Singleton<ZuRateUs> {
public:
    static constexpr std::string_view kTypeName = "ZuRateUs";

    bool LogEnabled = false;
    void Init(const std::string&, const std::string&, const std::string&, const std::string&, int) {
    }
    void _OnApplicationPause(bool) {}
    void _RegisterBackdoor() {}

    Event<> onRateUsAlertShownDelegate, onRateUsTutorialClosedDelegate;
    Event<bool, bool> onRateUsAlertClosedDelegate;  // isYes, isIncent
};

}  // namespace wimbly
