#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuCrossSell : public Singleton<ZuCrossSell> {
public:
    static constexpr std::string_view kTypeName = "ZuCrossSell";

    bool LogEnabled = false;
    struct CsApp {
        std::string sku, androidPackage;
    };
    void Init(const std::string&, const std::string&, const std::string&, const std::string&, int) {
    }
    void _OnApplicationPause(bool) {}
    bool ShowFullAdIfConditionsAndTimingOk() { return false; }
    void DisableFullAd() {}
    // Closes the full-page ad as its close button does.
    void CloseFullAd() {}
    void _RegisterBackdoor() {}

    Event<> onAdPopupDelegate, onCrossButtonClickedDelegate, onTickButtonClickedDelegate;
    Event<const std::vector<CsApp>&> onAppInstalledDelegate;
};

}  // namespace wimbly
