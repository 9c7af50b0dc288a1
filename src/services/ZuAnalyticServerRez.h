#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuAnalyticServerRez : public Singleton<ZuAnalyticServerRez> {
public:
    static constexpr std::string_view kTypeName = "ZuAnalyticServerRez";

    void LogScreen(const std::string&) {}
    void LogCoinEvent(const std::string&, const std::string&, int) {}
    void LogStarvationEvent() {}
    void LogEnterStageEvent(int) {}
    void LogPassStageEvent(int) {}
    void LogUserIQEvent() {}
    void LogClickBonusRemindBoxEvent() {}
    void LogRevealClueEvent() {}
    void LogRevealSolutionEvent() {}
    void LogFreeCoinSceneEvent(const std::string&, const std::string&) {}
    void LogFailSceneReviveEvent(const std::string&, const std::string&) {}
    void PaidAdsSceneEvent(const std::string&) {}
    void PostAndUpdateDataToServer() {}
};

}  // namespace wimbly
