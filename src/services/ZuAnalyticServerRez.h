#pragma once

#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "services/ZuGeoip.h"

namespace wimbly {

// The game's analytics vocabulary: one operation per kind of event, each turning game state into
// a category, an action, a label and a value for the analytics client. Stage numbers are written
// with at least three digits (007), and capped values stop at 3000. Only callable once the game
// manager and the player record exist; before that nothing is reported.
class ZuAnalyticServerRez : public Singleton<ZuAnalyticServerRez> {
public:
    static constexpr std::string_view kTypeName = "ZuAnalyticServerRez";
    static constexpr int kValueCap = 3000;
    static constexpr std::string_view platform = "Android";

    // Listens for the first geo-IP result.
    void Init();
    void UpdateCountryData(bool isDetectSuccess, const std::string& iso_code,
                           const std::string& geoname_id, const GeoipData::Names& names);
    void UpdateUserData() {}
    void TagUserAsNotBot() {}
    void TagUserIsUpdateVideo(const std::string&) {}
    // The hook that would feed the analytics server; nothing is fed in this build.
    void PostAndUpdateDataToServer() {}

    void LogScreen(const std::string& screenName);
    void LogEnterStageEvent(int stageNum);
    void LogPassStageEvent(int stageNum);
    void LogStarvationEvent();
    void LogRevealClueEvent();
    void LogRevealSolutionEvent();
    void LogUserIQEvent();
    void LogFailSceneReviveEvent(const std::string& action, const std::string& option);
    void LogClickBonusRemindBoxEvent();
    void PaidAdsSceneEvent(const std::string& action);
    void LogFreeCoinSceneEvent(const std::string& btnName, const std::string& action);
    void LogHomeSceneEvent(const std::string& btnName, const std::string& action);
    void LogNotificationAlert_Event(const std::string& action);
    void LogFBLoginEvent(const std::string& loginFrom);
    void LogFBLogoutEvent(const std::string& loginFrom);
    void LogFBInviteEvent();
    void LogAlternativeSolutionBtnShowEvent(int stageNum);
    void LogAlternativeSolutionBtnClickEvent(int stageNum);
    void LogCoinEvent(const std::string& source, const std::string& action, int coin);

    // "007" for 7; "123" stays.
    static std::string StageText(int stageNum);
    // The tier name of a coin source: the coin packs by tier, any other source as it is.
    static std::string CoinTier(const std::string& source);

private:
    void Once(const std::string& uniqueString, const std::string& category,
              const std::string& action, const std::string& label, float value);
    void Basic(const std::string& category, const std::string& action, const std::string& label,
               float value);
    int m_geoipListener = 0;
};

}  // namespace wimbly
