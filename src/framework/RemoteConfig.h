/*
 * Holds one flat record of tunable values with built-in defaults, and declares its way to XML and
 * back. Visit is the single list of what is serialised: it hands each element name and field to a
 * visitor that either writes the field or fills it, so saving and loading cannot disagree on
 * names. Loading starts from a default record, overwrites the fields whose elements are present,
 * and gives up the whole record on a bad value. A new field therefore needs a declaration with its
 * default and a line in Visit.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/StageData.h"

namespace wimbly {

// The values the maker's server may change without a new build. Its XML form (root
// "RemoteConfig", one element per field in declaration order) is both the server's reply and the
// stored file; an element the reply lacks keeps the default set here. A record is built whole and
// never changed afterwards: the remote service replaces it as a whole.
//
// Many fields serve builds or services this game does not have; they are carried through the XML
// unchanged all the same, so that a record round-trips.
class RemoteConfig {
public:
    // The per-stage like links and the order rows are the stage data's own types.
    using StageRemote = StageData::StageRemote;
    using StageSetting = StageData::StageSetting;
    // One item of likeBtns. Its own Visit lets the XML visitors descend into it, so an item
    // becomes a LikeBtn element with url and btnType children. A child that is missing keeps its
    // default: an item with only a url loads with btnType 0.
    struct LikeBtn {
        std::string url;
        int btnType = 0;
        template <class V>
        void Visit(V& v) {
            v("url", url);
            v("btnType", btnType);
        }
    };
    // Lists the server may leave out altogether, which is not the same as sending them empty.
    using OptionalStageList = std::optional<std::vector<StageSetting>>;

    // The defaults; the play-time limit is the game's, from the player record.
    RemoteConfig();
    // The defaults with a given play-time limit, asking nobody.
    explicit RemoteConfig(int totalTimeLimitMinutes);

    // Identity and review.
    std::string Sku;
    // A record read from XML that lacks this element also says "local", since loading begins with
    // the defaults.
    std::string ConfigSource = "local";
    // InReview does not look at this flag; only the Android one counts there.
    bool IOSInReview = true;
    // True by default, so a fresh record is in review. To end that, the XML must set this to false
    // and also send an InReviewAppVersionsAndroid that does not contain the app's version, because
    // the constructor puts that version in the list.
    bool AndroidInReview = true;
    // The constructor sets this and the Android list to the platform's own version in braces, so
    // version 6.3 gives {6.3}.
    std::string InReviewAppVersionsIOS;
    std::string InReviewAppVersionsAndroid;
    // Framework service tuning.
    int ZuRemoteConfigRefreshRateInHours = 4;
    // This and the other lists in braces are plain text to this class. The loader checks the form
    // of numbers and booleans only, so a malformed list is accepted and reaches whoever splits it.
    std::string ZuCrossSellShowTimingString = "{120,120,-1}";
    int ZuCrossSellDownloadConfigOnlyAfterXHours = 4;
    // The iOS pair is carried separately from the Android pair; the two accessors further down
    // return the Android strings.
    std::string ZuRateUsIOSShowTimingString = "{600,900,1500}";
    std::string ZuRateUsIOSInReviewShowTimingString = "{99999999,-1}";
    std::string ZuRateUsAndroidShowTimingString = "{600,900,1500}";
    std::string ZuRateUsAndroidInReviewShowTimingString = "{30,1800,-1}";
    int ZuRateUsMaxNumOfFeedbackPrompt = 1;
    int ZuRateUsIncentCoins = 150;
    bool EnableIOSZuAdMgr = true;
    bool EnableAndroidZuAdMgr = true;
    std::string ZuAdMgrIOSAdEnableString = "{ZuAdAdmob,ZuAdVandrel}";
    std::string ZuAdMgrAndroidAdEnableString = "{ZuAdAdmob,ZuAdVandrel}";
    int ZuAdMgrInterstitialFirstShowStageNumber = 3;
    std::string ZuAdMgrInterstitialShowTimingString = "{0,90,-1}";
    int ZuFacebookRequestMeGapInHours = 4;
    int ZuFacebookNumOfFriendsRequest = 2000;
    int ZuFacebookNumOfAppRequest = 100;
    // Versions are text, not numbers: 1.10 and 1.1 stay different, and a version of three parts
    // fits.
    std::string ZuUpgradeIOSLatestAppVersion = "1.0";
    std::string ZuUpgradeAndroidLatestAppVersion = "1.0";
    // The default is the two characters of an empty list in braces, which is not the same as an
    // empty string to code that tests for one.
    std::string ZuUpgradeIOSCompulsoryUpgradeAppVersion = "{}";
    std::string ZuUpgradeAndroidCompulsoryUpgradeAppVersion = "{}";
    // The loader checks that the text is a number, not that it lies in a sensible range: 1.5 would
    // load here, just as 150 would in the integer probabilities below.
    float ZuVideoProbability = 1.0f;
    float ZuVideoCacheSizeInMbyte = 50.0f;
    std::string ZuAnalyticsServerAndroidEnableVersion = "{}";
    std::string ZuAnalyticsServerIOSEnableVersion = "{}";
    int OneSignalConditionAfterPassingQuestionNumber = 18;
    int OneSignalConditionAfterMinutesOfAppTime = 20;
    // Game tuning.
    int RewindStageNumAfter15Stage = 5;
    int ShowRateUsStageNum = 15;
    int ShowFullAdsTime = 300;
    int PerStageShowInterstitial = 20;
    int ShowQuickPassTrainingTextStageNum = 7;
    int ShowBannerWaitingTimeInSecond = 60;
    std::string TimingReminderStringInSecond = "{60,300,600,900,-1}";
    // The 0 is never seen, since both constructors end in the one that sets this field. An element
    // in the XML then replaces the constructor's value.
    int TotalTimeLimitMinutes = 0;
    int SeeAdExtendTimeInMinutes = 20;
    // Economy.
    std::string SlashLine3 = "----------------- Economy Fields Start -----------------";
    int IapCoinPack099CoinValue = 100;
    int IapCoinPack199CoinValue = 300;
    int IapCoinPack299CoinValue = 900;
    int VideoCountPerDay = 20;
    std::string DailyBonusCollectTimingStringInMinutes =
        "{3,3,3,5,5,5,8,8,8,10,10,10,30,30,30,60,60,60,120,180,300,600,-1}";
    int DailyBonusCoinNormalValue = 20;
    int FaceBookLoginCoinValue = 100;
    int FacebookLikeUsCoinValue = 100;
    int FacebookLikeUsStageCoinValue = 50;
    int RegisterPushNotificationsCoinValue = 100;
    int WatchVideoCoinValue = 50;
    int PassStage001CoinValue = 100;
    int TwitterFollowUsCoinValue = 50;
    int Gritty2InstalledCoinValue = 150;
    int Stern2InstalledCoinValue = 150;
    int GearboltInstalledCoinValue = 150;
    int ShellkartInstalledCoinValue = 150;
    int RewardSmallPrizeCoinValue = 20;
    int RewardMediumPrizeCoinValue = 50;
    int RewardLargePrizeCoinValue = 100;
    int RewardShowIntervalStage = 10;
    int ProbabilityOfShowBonusAdsWhenMiss = 50;
    int ProbabilityOfShowBonusAdsWhenDouble = 50;
    // Not the same setting as ClueCostCoinsValue further down, a single number under a very
    // similar name. Each has its own element, and changing one leaves the other alone.
    std::string ClueCostCoinValueString = "{0,10,20,20,20,20,20,-1}";
    std::string SolutionCostCoinValueString = "{20,20,30,40,50,60,70,80,90,-1}";
    int ReviveCostCoinsValue = 30;
    // The SlashLine dividers are real fields: they are written and read as elements like any
    // other, so removing one changes the saved XML.
    std::string SlashLine4 = "----------------- Economy Fields End -----------------";
    // Stage data.
    std::string NotShowFreeCoinsGiftStages = "{40,42,48,68,69,76,96}";
    // A plain list, so a missing element and an empty one both load as an empty list, and saving
    // writes the element even when there are no items. The optional lists at the end keep the two
    // cases apart.
    std::vector<StageRemote> StageRemoteData;
    // Deprecated: carried, never read.
    std::string SlashLine1 = "=============== DEPRECATED Fields Start ===============";
    // Set by the constructor to the bare iOS version, without the braces that
    // InReviewAppVersionsIOS has.
    std::string CurrentInReviewIOSAppVersion;
    int ZuRateUsIncentPromptMinimumHighscore = 20;
    float ZuRateUsIncentPromptMinimumHighScorePercent = 0.75f;
    int ZuAdMgrBannerAutoRefreshIntervalInSeconds = 45;
    float ZuParseSamplingProbability = 1.0f;
    float ZuAnalyticsServerSamplingProbability = 1.0f;
    int ZuAdMgrVideoAdIncentCoins = 20;
    int DailyBonusCoinMaxValue = 100;
    // The spelling is part of the XML format, here and in DailyBonusCoinMidiumCount. If Visit
    // asked for another name, a file with the present one would load without complaint and give
    // the default 50.
    int DailyBonusCoinMidiumValue = 50;
    int DailyBonusTimeBySecond = 299;
    int FreeClueStageNumberLimit = 30;
    int ClueCostCoinsValue = 20;
    int DailyBonusCoinValueMaxCount = 1;
    int DailyBonusCoinMidiumCount = 2;
    int DiscountReviveCostCoinsValue = 30;
    int DiscountSolutionStageNumberLimit = 20;
    int ShowPopupStageNum = 10;
    int PerStageShowAds = 15;
    int FullIQPoint = 300;
    int GeniusIQLimit = 140;
    // The default constructor takes its play-time limit from the ZuGameKey function of the same
    // name and not from this field, so changing the 60 does not change TotalTimeLimitMinutes.
    int GeniusTimeLimitInMinute = 60;
    std::vector<LikeBtn> likeBtns;
    std::string StageDataVersion;
    std::string ZuAdMgrInterstitialOrderString = "{ZuAdAdmob}";
    std::string ZuAdMgrVideoOrderString = "{ZuAdVandrel}";
    int RewindStageNumAfter30Stage = 3;
    std::string SlashLine2 = "=============== DEPRECATED Fields End ===============";
    // Trailer.
    int ConfigVersion = 0;
    bool ZuVideoEnable = false;
    bool ZuAnalyticsServerEnable = false;
    int ZuAnalyticsServerUpdateDataAfterNTimesChanges = 0;
    int ZuAnalyticsServerSamplingSize = 0;
    bool IsShowPaidAds = false;
    bool IsShowFreeCoinCrossSellBtn = false;
    bool ZuParseEnable = false;
    // Unset until the element is seen in the XML. Test the optional before using the list: unset
    // means the server said nothing, set and empty means it sent no stages.
    OptionalStageList _StageDataList;
    OptionalStageList _StageDataList_u4;
    OptionalStageList _StageDataList_u6;
    OptionalStageList StageDataList;

    // The app counts as in review while the Android review flag is set or the list of versions in
    // review names this version (a plain substring test, so {16.3} names 6.3 too).
    bool InReview() const;
    // Returns a reference into this record, so it must not be kept after the record has been
    // replaced.
    const std::string& ZuRateUsShowTimingString() const { return ZuRateUsAndroidShowTimingString; }
    // Neither accessor consults InReview; the caller has to choose between the two strings.
    const std::string& ZuRateUsInReviewShowTimingString() const {
        return ZuRateUsAndroidInReviewShowTimingString;
    }

    // The XML of this record, declaration first.
    std::string ToXml() const;
    // A record from XML: nothing, with the reason in `error`, when the text is not well-formed,
    // its root is not RemoteConfig, or any value has the wrong form (text in a number, say).
    static std::optional<RemoteConfig> FromXml(std::string_view text, std::string* error = nullptr);

    // Every field but the private list, in declaration order; the saved lists take the name of
    // their items.
    template <class V>
    void Visit(V& v);

private:
    // Visit leaves it out, so ToXml drops its contents and a record from FromXml has it empty.
    // Copying the record in memory does keep it.
    std::vector<StageSetting> _localStageDataList;  // never serialised
};

// Defined in the header because a template must be visible wherever a visitor type instantiates
// it. It is not const since the same walk also fills the fields when loading. A visitor must
// accept two forms of call: name and value, or name, list and item name. The order of the lines is
// the order of the elements written; loading looks each element up by name, so a reply may order
// them differently.
template <class V>
void RemoteConfig::Visit(V& v) {
    // The quoted name is the file format and the member is only C++. Renaming the member is
    // harmless, but changing the string makes existing files fall back to the default, with no
    // error, because unknown elements are ignored and missing ones are allowed.
    v("Sku", Sku);
    v("ConfigSource", ConfigSource);
    v("IOSInReview", IOSInReview);
    v("AndroidInReview", AndroidInReview);
    v("InReviewAppVersionsIOS", InReviewAppVersionsIOS);
    v("InReviewAppVersionsAndroid", InReviewAppVersionsAndroid);
    v("ZuRemoteConfigRefreshRateInHours", ZuRemoteConfigRefreshRateInHours);
    v("ZuCrossSellShowTimingString", ZuCrossSellShowTimingString);
    v("ZuCrossSellDownloadConfigOnlyAfterXHours", ZuCrossSellDownloadConfigOnlyAfterXHours);
    v("ZuRateUsIOSShowTimingString", ZuRateUsIOSShowTimingString);
    v("ZuRateUsIOSInReviewShowTimingString", ZuRateUsIOSInReviewShowTimingString);
    v("ZuRateUsAndroidShowTimingString", ZuRateUsAndroidShowTimingString);
    v("ZuRateUsAndroidInReviewShowTimingString", ZuRateUsAndroidInReviewShowTimingString);
    v("ZuRateUsMaxNumOfFeedbackPrompt", ZuRateUsMaxNumOfFeedbackPrompt);
    v("ZuRateUsIncentCoins", ZuRateUsIncentCoins);
    v("EnableIOSZuAdMgr", EnableIOSZuAdMgr);
    v("EnableAndroidZuAdMgr", EnableAndroidZuAdMgr);
    v("ZuAdMgrIOSAdEnableString", ZuAdMgrIOSAdEnableString);
    v("ZuAdMgrAndroidAdEnableString", ZuAdMgrAndroidAdEnableString);
    v("ZuAdMgrInterstitialFirstShowStageNumber", ZuAdMgrInterstitialFirstShowStageNumber);
    v("ZuAdMgrInterstitialShowTimingString", ZuAdMgrInterstitialShowTimingString);
    v("ZuFacebookRequestMeGapInHours", ZuFacebookRequestMeGapInHours);
    v("ZuFacebookNumOfFriendsRequest", ZuFacebookNumOfFriendsRequest);
    v("ZuFacebookNumOfAppRequest", ZuFacebookNumOfAppRequest);
    v("ZuUpgradeIOSLatestAppVersion", ZuUpgradeIOSLatestAppVersion);
    v("ZuUpgradeAndroidLatestAppVersion", ZuUpgradeAndroidLatestAppVersion);
    v("ZuUpgradeIOSCompulsoryUpgradeAppVersion", ZuUpgradeIOSCompulsoryUpgradeAppVersion);
    v("ZuUpgradeAndroidCompulsoryUpgradeAppVersion", ZuUpgradeAndroidCompulsoryUpgradeAppVersion);
    v("ZuVideoProbability", ZuVideoProbability);
    v("ZuVideoCacheSizeInMbyte", ZuVideoCacheSizeInMbyte);
    v("ZuAnalyticsServerAndroidEnableVersion", ZuAnalyticsServerAndroidEnableVersion);
    v("ZuAnalyticsServerIOSEnableVersion", ZuAnalyticsServerIOSEnableVersion);
    v("OneSignalConditionAfterPassingQuestionNumber", OneSignalConditionAfterPassingQuestionNumber);
    v("OneSignalConditionAfterMinutesOfAppTime", OneSignalConditionAfterMinutesOfAppTime);
    v("RewindStageNumAfter15Stage", RewindStageNumAfter15Stage);
    v("ShowRateUsStageNum", ShowRateUsStageNum);
    v("ShowFullAdsTime", ShowFullAdsTime);
    v("PerStageShowInterstitial", PerStageShowInterstitial);
    v("ShowQuickPassTrainingTextStageNum", ShowQuickPassTrainingTextStageNum);
    v("ShowBannerWaitingTimeInSecond", ShowBannerWaitingTimeInSecond);
    v("TimingReminderStringInSecond", TimingReminderStringInSecond);
    v("TotalTimeLimitMinutes", TotalTimeLimitMinutes);
    v("SeeAdExtendTimeInMinutes", SeeAdExtendTimeInMinutes);
    v("SlashLine3", SlashLine3);
    v("IapCoinPack099CoinValue", IapCoinPack099CoinValue);
    v("IapCoinPack199CoinValue", IapCoinPack199CoinValue);
    v("IapCoinPack299CoinValue", IapCoinPack299CoinValue);
    v("VideoCountPerDay", VideoCountPerDay);
    v("DailyBonusCollectTimingStringInMinutes", DailyBonusCollectTimingStringInMinutes);
    v("DailyBonusCoinNormalValue", DailyBonusCoinNormalValue);
    v("FaceBookLoginCoinValue", FaceBookLoginCoinValue);
    v("FacebookLikeUsCoinValue", FacebookLikeUsCoinValue);
    v("FacebookLikeUsStageCoinValue", FacebookLikeUsStageCoinValue);
    v("RegisterPushNotificationsCoinValue", RegisterPushNotificationsCoinValue);
    v("WatchVideoCoinValue", WatchVideoCoinValue);
    v("PassStage001CoinValue", PassStage001CoinValue);
    v("TwitterFollowUsCoinValue", TwitterFollowUsCoinValue);
    v("Gritty2InstalledCoinValue", Gritty2InstalledCoinValue);
    v("Stern2InstalledCoinValue", Stern2InstalledCoinValue);
    v("GearboltInstalledCoinValue", GearboltInstalledCoinValue);
    v("ShellkartInstalledCoinValue", ShellkartInstalledCoinValue);
    v("RewardSmallPrizeCoinValue", RewardSmallPrizeCoinValue);
    v("RewardMediumPrizeCoinValue", RewardMediumPrizeCoinValue);
    v("RewardLargePrizeCoinValue", RewardLargePrizeCoinValue);
    v("RewardShowIntervalStage", RewardShowIntervalStage);
    v("ProbabilityOfShowBonusAdsWhenMiss", ProbabilityOfShowBonusAdsWhenMiss);
    v("ProbabilityOfShowBonusAdsWhenDouble", ProbabilityOfShowBonusAdsWhenDouble);
    v("ClueCostCoinValueString", ClueCostCoinValueString);
    v("SolutionCostCoinValueString", SolutionCostCoinValueString);
    v("ReviveCostCoinsValue", ReviveCostCoinsValue);
    v("SlashLine4", SlashLine4);
    v("NotShowFreeCoinsGiftStages", NotShowFreeCoinsGiftStages);
    // The third argument names the items and selects the visitor's list overload. Two entries are
    // written as one StageRemoteData element with two StageRemote children; children of another
    // name are not picked up on loading.
    v("StageRemoteData", StageRemoteData, "StageRemote");
    v("SlashLine1", SlashLine1);
    v("CurrentInReviewIOSAppVersion", CurrentInReviewIOSAppVersion);
    v("ZuRateUsIncentPromptMinimumHighscore", ZuRateUsIncentPromptMinimumHighscore);
    v("ZuRateUsIncentPromptMinimumHighScorePercent", ZuRateUsIncentPromptMinimumHighScorePercent);
    v("ZuAdMgrBannerAutoRefreshIntervalInSeconds", ZuAdMgrBannerAutoRefreshIntervalInSeconds);
    v("ZuParseSamplingProbability", ZuParseSamplingProbability);
    v("ZuAnalyticsServerSamplingProbability", ZuAnalyticsServerSamplingProbability);
    v("ZuAdMgrVideoAdIncentCoins", ZuAdMgrVideoAdIncentCoins);
    v("DailyBonusCoinMaxValue", DailyBonusCoinMaxValue);
    v("DailyBonusCoinMidiumValue", DailyBonusCoinMidiumValue);
    v("DailyBonusTimeBySecond", DailyBonusTimeBySecond);
    v("FreeClueStageNumberLimit", FreeClueStageNumberLimit);
    v("ClueCostCoinsValue", ClueCostCoinsValue);
    v("DailyBonusCoinValueMaxCount", DailyBonusCoinValueMaxCount);
    v("DailyBonusCoinMidiumCount", DailyBonusCoinMidiumCount);
    v("DiscountReviveCostCoinsValue", DiscountReviveCostCoinsValue);
    v("DiscountSolutionStageNumberLimit", DiscountSolutionStageNumberLimit);
    v("ShowPopupStageNum", ShowPopupStageNum);
    v("PerStageShowAds", PerStageShowAds);
    v("FullIQPoint", FullIQPoint);
    v("GeniusIQLimit", GeniusIQLimit);
    v("GeniusTimeLimitInMinute", GeniusTimeLimitInMinute);
    // XML names are case-sensitive: the list is likeBtns, its items are LikeBtn.
    v("likeBtns", likeBtns, "LikeBtn");
    v("StageDataVersion", StageDataVersion);
    v("ZuAdMgrInterstitialOrderString", ZuAdMgrInterstitialOrderString);
    v("ZuAdMgrVideoOrderString", ZuAdMgrVideoOrderString);
    v("RewindStageNumAfter30Stage", RewindStageNumAfter30Stage);
    v("SlashLine2", SlashLine2);
    v("ConfigVersion", ConfigVersion);
    v("ZuVideoEnable", ZuVideoEnable);
    v("ZuAnalyticsServerEnable", ZuAnalyticsServerEnable);
    v("ZuAnalyticsServerUpdateDataAfterNTimesChanges",
      ZuAnalyticsServerUpdateDataAfterNTimesChanges);
    v("ZuAnalyticsServerSamplingSize", ZuAnalyticsServerSamplingSize);
    v("IsShowPaidAds", IsShowPaidAds);
    v("IsShowFreeCoinCrossSellBtn", IsShowFreeCoinCrossSellBtn);
    v("ZuParseEnable", ZuParseEnable);
    // Unset lists are visited too, and the visitor decides what that means. Saving writes no
    // element for an unset list and an empty element for an empty one, and loading turns these
    // back into unset and empty, so the difference survives a round trip.
    v("_StageDataList", _StageDataList, "StageSetting");
    v("_StageDataList_u4", _StageDataList_u4, "StageSetting");
    v("_StageDataList_u6", _StageDataList_u6, "StageSetting");
    v("StageDataList", StageDataList, "StageSetting");
}

}  // namespace wimbly
