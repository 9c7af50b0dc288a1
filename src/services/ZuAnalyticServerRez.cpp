/*
 * Turns game moments into analytics events with a category, action, label and value. Methods read
 * their figures from the game's database or manager, build the names, and send them through Once
 * or Basic. Once adds a unique string as the key for events meant to be counted a single time,
 * while Basic sends on repeated calls too. Missing game data makes a method that needs it return
 * early, and a missing analytics client drops the event. The keys are put together by hand from
 * category, action and label, so changing one part means checking the others.
 */
#include "services/ZuAnalyticServerRez.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/ZuPlatform.h"
#include "framework/ZuStats.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageData.h"
#include "services/ZuGoogleAnalytics.h"

namespace wimbly {

namespace {

ZuGoogleAnalytics* Client() {
    return Singleton<ZuGoogleAnalytics>::Instance();
}

// Bounds the value from above only; a negative one passes through. The comparison is done in 64
// bits, before the narrowing to int.
int Capped(int64_t value) {
    return int(std::min<int64_t>(value, ZuAnalyticServerRez::kValueCap));
}

int Progress() {
    GameMgr* game = GM::GameMgr();
    // Without a game manager the stage is 0, which appears in event names as "000".
    return game ? game->CurStageNum : 0;
}

}  // namespace

// Pads to at least three digits so that names sort by stage: 7 gives "007", while 1234 stays
// "1234".
std::string ZuAnalyticServerRez::StageText(int stageNum) {
    return fmt::format("{:03d}", stageNum);
}

// Replaces the known coin pack ids with tier names; another source is used in the event name as it
// is.
std::string ZuAnalyticServerRez::CoinTier(const std::string& source) {
    if (source == "wimble_coins_100") return "IapTier1";
    if (source == "wimble_coins_300") return "IapTier2";
    if (source == "wimble_coins_900") return "IapTier3";
    return source;
}

// The client gets uniqueString as the key, so two events sharing it count as one, whatever their
// label or value.
void ZuAnalyticServerRez::Once(const std::string& uniqueString, const std::string& category,
                               const std::string& action, const std::string& label, float value) {
    if (ZuGoogleAnalytics* client = Client())
        client->BasicEventOnlyOnce(uniqueString, category, action, label, value);
}

void ZuAnalyticServerRez::Basic(const std::string& category, const std::string& action,
                                const std::string& label, float value) {
    if (ZuGoogleAnalytics* client = Client()) client->BasicEvent(category, action, label, value);
}

void ZuAnalyticServerRez::Init() {
    ZuGeoip* geoip = Singleton<ZuGeoip>::Instance();
    // A handle that is not 0 means a subscription is held, so calling Init again does not add a
    // second one.
    if (!geoip || m_geoipListener) return;
    m_geoipListener = geoip->OnCountryDetect.Subscribe(
        [this](bool isDetectSuccess, const std::string& iso_code, const std::string& geoname_id,
               const GeoipData::Names& names) {
            UpdateCountryData(isDetectSuccess, iso_code, geoname_id, names);
        });
}

// The first report ends the subscription, whether the detection succeeded or not.
void ZuAnalyticServerRez::UpdateCountryData(bool, const std::string&, const std::string&,
                                            const GeoipData::Names&) {
    if (m_geoipListener) {
        if (ZuGeoip* geoip = Singleton<ZuGeoip>::Instance())
            geoip->OnCountryDetect.Unsubscribe(m_geoipListener);
        // Cleared even if the geoip service is gone, which lets a later Init subscribe again.
        m_geoipListener = 0;
    }
}

void ZuAnalyticServerRez::LogScreen(const std::string& screenName) {
    if (ZuGoogleAnalytics* client = Client()) client->LogScreen(screenName, screenName);
}

void ZuAnalyticServerRez::LogEnterStageEvent(int) {
    const GameDb* db = GameMgr::Db();
    if (!db) return;
    // The stage in the name is the manager's current one, not the argument. The value sent is the
    // death count so far.
    const std::string n = StageText(Progress());
    Once("GameScene_EnterStage" + n + "_none", "GameScene", "EnterStage" + n, "none",
         float(db->numOfDie));
}

void ZuAnalyticServerRez::LogPassStageEvent(int) {
    GameDb* db = GameMgr::Db();
    if (!db) return;
    const std::string n = StageText(Progress());
    // Past the last stage there is no stage record: its own figures are then 0.
    const GameDb::Stage* stage = StageData::Get(*db, Progress());
    // Stages on which a clue or solution was used, over the whole game and not just the stage
    // passed.
    int clues = 0, solutions = 0;
    for (const GameDb::Stage& s : db->stages) {
        clues += s.hasUsedClue ? 1 : 0;
        solutions += s.hasUsedSolution ? 1 : 0;
    }
    const std::pair<const char*, float> rows[] = {
        {"numOfMistake", stage ? float(stage->numOfWrong) : 0.f},
        {"timeInSecond", stage ? stage->accumTimeInSecond : 0.f},
        {"accumNumOfMistake", float(db->numOfWorng)},
        {"accumTimeInSecond", db->gameTimeInSecond},
        {"accumNumOfDie", float(db->numOfDie)},
        {"accumNumOfClue", float(clues)},
        {"accumNumOfSolution", float(solutions)},
        {"totalCoinsEarned", float(Capped(db->totalCoinsEarned))},
        {"totalCoinsSpent", float(Capped(db->totalCoinsSpent))},
    };
    // The label is part of the key, so the rows of one stage do not shut each other out: stage 12
    // gives "GameScene_PassStage012_numOfMistake", then "GameScene_PassStage012_timeInSecond" and
    // so on.
    for (const auto& [label, value] : rows)
        Once("GameScene_PassStage" + n + "_" + label, "GameScene", "PassStage" + n, label, value);
}

void ZuAnalyticServerRez::LogStarvationEvent() {
    const GameDb* db = GameMgr::Db();
    if (!db) return;
    const std::string n = StageText(Progress());
    // The stage is in the key, so running short of coins is logged separately for different
    // stages.
    Once("GameScene_StarvationStage" + n + "_totalCoinBalance", "GameScene", "StarvationStage" + n,
         "totalCoinBalance", float(Capped(db->TotalCoins())));
}

void ZuAnalyticServerRez::LogRevealClueEvent() {
    const std::string n = StageText(Progress());
    // Needs no database: the stage number is the only game data here, and its fallback is 0.
    Once("ClueScene_RevealStage" + n + "_none", "ClueScene", "RevealStage" + n, "none", 0);
}

void ZuAnalyticServerRez::LogRevealSolutionEvent() {
    const std::string n = StageText(Progress());
    Once("SolutionScene_RevealStage" + n + "_none", "SolutionScene", "RevealStage" + n, "none", 0);
}

void ZuAnalyticServerRez::LogUserIQEvent() {
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    const int iq = game->curIq();
    // Integer division rounds down to a step of 30: 95 gives "Bucket90", with the exact 95 as the
    // value. The bucket is not in the key, so a later, different IQ counts as the same event.
    Once("StageScene_SendIQ", "StageScene", "SendIQ", "Bucket" + std::to_string(iq / 30 * 30),
         float(iq));
}

void ZuAnalyticServerRez::LogFailSceneReviveEvent(const std::string& action,
                                                  const std::string& option) {
    // Goes through Basic, because a player can fail and choose again many times.
    Basic("FailScene", action, option, 0);
}

void ZuAnalyticServerRez::LogClickBonusRemindBoxEvent() {
    Once("GameScene_ClickBox_none", "GameScene", "ClickBox", "none", 0);
}

void ZuAnalyticServerRez::PaidAdsSceneEvent(const std::string& action) {
    Once("PaidAdsScene_" + action + "_none", "PaidAdsScene", action, "none", 0);
}

void ZuAnalyticServerRez::LogFreeCoinSceneEvent(const std::string& btnName,
                                                const std::string& action) {
    // The key has the action before the button, the reverse of the parameter order.
    Once("FreeCoinScene_" + action + "_" + btnName, "FreeCoinScene", action, btnName, 0);
}

void ZuAnalyticServerRez::LogHomeSceneEvent(const std::string& btnName, const std::string& action) {
    Once("HomeScene_" + action + "_" + btnName, "HomeScene", action, btnName, 0);
}

void ZuAnalyticServerRez::LogNotificationAlert_Event(const std::string& action) {
    // The notification prompt is not an Android thing.
    if (ZuPlatform::IsAndroid) return;
    Once("NotificationAlert_" + action + "_none", "NotificationAlert", action, "none", 0);
}

void ZuAnalyticServerRez::LogFBLoginEvent(const std::string& loginFrom) {
    // The key leaves out loginFrom, so logins from different places share one event, labelled with
    // the place that was logged first.
    Once("ZuFacebook_Login", "ZuFacebook", "Login", loginFrom, 0);
}

void ZuAnalyticServerRez::LogFBLogoutEvent(const std::string& loginFrom) {
    Once("ZuFacebook_Logout", "ZuFacebook", "Logout", loginFrom, 0);
}

void ZuAnalyticServerRez::LogFBInviteEvent() {
    Once("ZuFacebook_Invite", "ZuFacebook", "Invite", "none", 0);
}

void ZuAnalyticServerRez::LogAlternativeSolutionBtnShowEvent(int stageNum) {
    const std::string s = StageText(stageNum);
    // Here the stage comes from the caller, not from the current progress, and it goes into the
    // label as well as the key.
    Once("AlternativeSolutionScene_Shown_Stage" + s, "AlternativeSolutionScene", "Shown",
         "Stage" + s, 0);
}

void ZuAnalyticServerRez::LogAlternativeSolutionBtnClickEvent(int stageNum) {
    const std::string s = StageText(stageNum);
    Once("AlternativeSolutionScene_Clicked_Stage" + s, "AlternativeSolutionScene", "Clicked",
         "Stage" + s, 0);
}

void ZuAnalyticServerRez::LogCoinEvent(const std::string& source, const std::string& action,
                                       int coin) {
    const GameDb* db = GameMgr::Db();
    if (!db) return;
    const std::string act = action + "_" + CoinTier(source);
    // Widened before subtracting, so that the difference is worked out in 64 bits and then capped.
    const int64_t balance = int64_t(db->totalCoinsEarned) - int64_t(db->totalCoinsSpent);
    // The rows describe one transaction and share one action name: action "Spend" with source
    // "wimble_coins_300" gives "Spend_IapTier2".
    Basic("CoinTransaction", act, "transactionCoin", float(coin));
    // The balance is read at the time of the call, so it is the one before the transaction only if
    // the caller logs before changing the totals.
    Basic("CoinTransaction", act, "beforeCoinBalance", float(Capped(balance)));
    Basic("CoinTransaction", act, "highestStageNum", float(db->highestStageNum));
    Basic("CoinTransaction", act, "appTimeInSeconds", float(ZuStats::AppTimeInSeconds()));
}

}  // namespace wimbly
