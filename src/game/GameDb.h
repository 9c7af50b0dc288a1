/*
 * Holds what is remembered of a player as plain fields with their starting values, and lists the
 * stored ones a second time in the Visit methods, which hand a visitor each name with its field.
 * Those names are the stored format, so a field left out of Visit is not kept between runs, and a
 * changed name no longer matches what is already on disk. Other code reads and writes the fields
 * directly through `instance`, then asks for a save.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wimbly {

// The player record: settings, progress, coins, one-time flags, daily counters and one record per
// row of the stage-order table. Stored by the datastore as "Datastores/GameDb.xml"; the element
// names are those of files already on players' devices, misspellings included.
struct GameDb {
    static constexpr std::string_view kModelName = "GameDb";
    // The schema that a new record gets and that upgrades reach.
    static constexpr int LatestGameDbSchemaVersion = 6;
    // The live record, set by the game manager at start-up; the same object as the datastore's.
    static inline GameDb* instance = nullptr;

    // One stage's results, looked up by order. The sku is a value of its own: playing a stage by
    // its sku can put another sku into the record at an order.
    struct Stage {
        static constexpr std::string_view kModelName = "Stage";

        int order = -1;
        // Text and not a number, so that leading zeros stay; it ends the name of the stage's
        // template.
        std::string sku = "000";
        int numOfWrong = 0;
        bool isSolved = false;
        bool hasUsedClue = false;
        bool hasUsedSolution = false;
        bool isStageRepeated = false;
        float accumTimeInSecond = 0;
        // Never stored.
        bool isOldStage = false;

        // The fields are passed as they are, not as copies, so one list can serve a visitor that
        // fills them and one that only reads them.
        template <class V>
        void Visit(V& v) {
            v("order", order);
            v("sku", sku);
            v("numOfWrong", numOfWrong);
            v("isSolved", isSolved);
            v("hasUsedClue", hasUsedClue);
            v("hasUsedSolution", hasUsedSolution);
            v("isStageRepeated", isStageRepeated);
            v("accumTimeInSecond", accumTimeInSecond);
        }
    };

    GameDb();

    bool isVirginDb = true;
    // One text for all the versions; GameHelper::IsOldUser has it searched for the ones it is
    // given.
    std::string userVersionHistory;
    // Empty until a language is stored; the game manager then uses "English" without writing it
    // here.
    std::string language;
    // A number and not a flag: at start-up only exactly 100 turns the effects on, so 99 is off
    // just as 0 is. The music's number works the same way.
    int soundEnabled = 100;
    int musicEnabled = 100;
    bool enableShowFriends = true;
    int lives = 5;
    // The videos left, which the screens between stages read as RewardRules::videosLeft.
    int videoDailyQuatus = 8;
    // XML date-times (see ZuDateTime): today at local midnight, and now, when made.
    std::string lastWatchVideoDateTime;
    std::string startTimerGameRuleDateTime;
    std::string stageDataVersion;
    std::vector<Stage> stages;
    std::string OneSignalPlayerID;
    std::string OneSignalPushToken;
    int testingSetIdx = -1;
    int iq = 300;
    // Starts below LatestGameDbSchemaVersion, so a record is not up to date merely by being made.
    int gameDbSchemaVersion = 0;
    bool hasSelectEnglishLocale = false;
    // Spending raises this total and leaves the earned one alone: 120 earned and 50 spent give a
    // balance of 70, and spending more than was earned gives a negative one.
    int totalCoinsSpent = 0;
    int totalCoinsEarned = 0;
    bool hasShownClueTraining = false;
    // Set and saved the first time the solution screen is popped up; later times change nothing
    // and save nothing.
    bool hasShownSolutionTraining = false;
    bool hasShownPrevSolutionTraining = false;
    bool hasShownBuyClueWithCoinAlert = false;
    bool hasShownBuySolutionWithCoinAlert = false;
    bool hasShownNoCoinAlert = false;
    bool hasShownStageRepeatedAlert = false;
    bool hasShownBannerTimeCountAnimation = false;
    bool hasShownTestFriendsModeAlert = false;
    bool hasShownFacebookLikeAlertInStage = false;
    bool hasShownPushNotificationsAlert = false;
    bool hasShownNewRulesAlert = false;
    // The progress, as an order; at 0 there is nothing to rewind. A rewind lowers it, so it can
    // lie below highestStageNum.
    int curStageNum = 0;
    // Raised together with the progress but not lowered with it: at 30, a rewind to 25 leaves 30
    // here.
    int highestStageNum = 0;
    int lastShowFullAdStageNum = 0;
    int numOfWorng = 0;
    float gameTimeInSecond = 0;
    float startNewRulePassedTimeInSecond = 0;
    int dailyBonusTimeInSecond = 0;
    int numOfClueRemain = 0;
    int numOfSolutionRemain = 0;
    int dailyBonusBtnClickCount = 0;
    bool hasFacebookLogInGetCoins = false;
    bool hasFacebookLikeUsGetCoins = false;
    bool hasRegisterPushNotificationsGetCoins = false;
    bool hasTwitterFollowUsGetCoins = false;
    bool hasGritty2InstalledGetCoins = false;
    bool hasStern2InstalledGetCoins = false;
    bool hasGearboltInstalledGetCoins = false;
    bool hasShellkartInstalledGetCoins = false;
    int currentPassTimeIntervalsIndex = 0;
    // Filled from the remote configuration at start-up while it is 0 or less; once above 0, a
    // changed configuration no longer reaches it there.
    int totalTimeLimitMinutes = 0;
    // While false, the banner strip is asked for at start-up.
    bool hasBoughtCoin = false;
    int numOfDie = 0;
    bool IsShow104Alert = false;
    bool IsShowWhatsNewAlert = false;

    // The balance; never stored, never clamped.
    int TotalCoins() const { return totalCoinsEarned - totalCoinsSpent; }
    // The deferred, coalesced save of the datastore.
    void SaveDb();
    // Called by the datastore after reading a file: a stored progress below 0 counts as 0, so
    // that no lookup or grid ever sees a negative order.
    void OnLoaded();

    template <class V>
    void Visit(V& v) {
        v("isVirginDb", isVirginDb);
        v("userVersionHistory", userVersionHistory);
        v("language", language);
        v("soundEnabled", soundEnabled);
        v("musicEnabled", musicEnabled);
        v("enableShowFriends", enableShowFriends);
        v("lives", lives);
        v("videoDailyQuatus", videoDailyQuatus);
        v("lastWatchVideoDateTime", lastWatchVideoDateTime);
        v("startTimerGameRuleDateTime", startTimerGameRuleDateTime);
        v("stageDataVersion", stageDataVersion);
        // The list takes a third argument, the element name of a single record within it.
        v("stages", stages, "Stage");
        v("OneSignalPlayerID", OneSignalPlayerID);
        v("OneSignalPushToken", OneSignalPushToken);
        v("testingSetIdx", testingSetIdx);
        v("iq", iq);
        v("gameDbSchemaVersion", gameDbSchemaVersion);
        v("hasSelectEnglishLocale", hasSelectEnglishLocale);
        v("totalCoinsSpent", totalCoinsSpent);
        v("totalCoinsEarned", totalCoinsEarned);
        v("hasShownClueTraining", hasShownClueTraining);
        v("hasShownSolutionTraining", hasShownSolutionTraining);
        v("hasShownPrevSolutionTraining", hasShownPrevSolutionTraining);
        v("hasShownBuyClueWithCoinAlert", hasShownBuyClueWithCoinAlert);
        v("hasShownBuySolutionWithCoinAlert", hasShownBuySolutionWithCoinAlert);
        v("hasShownNoCoinAlert", hasShownNoCoinAlert);
        v("hasShownStageRepeatedAlert", hasShownStageRepeatedAlert);
        v("hasShownBannerTimeCountAnimation", hasShownBannerTimeCountAnimation);
        v("hasShownTestFriendsModeAlert", hasShownTestFriendsModeAlert);
        v("hasShownFacebookLikeAlertInStage", hasShownFacebookLikeAlertInStage);
        v("hasShownPushNotificationsAlert", hasShownPushNotificationsAlert);
        v("hasShownNewRulesAlert", hasShownNewRulesAlert);
        v("curStageNum", curStageNum);
        v("highestStageNum", highestStageNum);
        v("lastShowFullAdStageNum", lastShowFullAdStageNum);
        v("numOfWorng", numOfWorng);
        v("gameTimeInSecond", gameTimeInSecond);
        v("startNewRulePassedTimeInSecond", startNewRulePassedTimeInSecond);
        v("dailyBonusTimeInSecond", dailyBonusTimeInSecond);
        v("numOfClueRemain", numOfClueRemain);
        v("numOfSolutionRemain", numOfSolutionRemain);
        v("dailyBonusBtnClickCount", dailyBonusBtnClickCount);
        v("hasFacebookLogInGetCoins", hasFacebookLogInGetCoins);
        v("hasFacebookLikeUsGetCoins", hasFacebookLikeUsGetCoins);
        v("hasRegisterPushNotificationsGetCoins", hasRegisterPushNotificationsGetCoins);
        v("hasTwitterFollowUsGetCoins", hasTwitterFollowUsGetCoins);
        v("hasGritty2InstalledGetCoins", hasGritty2InstalledGetCoins);
        v("hasStern2InstalledGetCoins", hasStern2InstalledGetCoins);
        v("hasGearboltInstalledGetCoins", hasGearboltInstalledGetCoins);
        v("hasShellkartInstalledGetCoins", hasShellkartInstalledGetCoins);
        v("currentPassTimeIntervalsIndex", currentPassTimeIntervalsIndex);
        v("totalTimeLimitMinutes", totalTimeLimitMinutes);
        v("hasBoughtCoin", hasBoughtCoin);
        v("numOfDie", numOfDie);
        v("IsShow104Alert", IsShow104Alert);
        v("IsShowWhatsNewAlert", IsShowWhatsNewAlert);
    }
};

}  // namespace wimbly
