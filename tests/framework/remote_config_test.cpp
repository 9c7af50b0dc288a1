#include <gtest/gtest.h>

#include <string>

#include "CommaLocale.h"
#include "framework/RemoteConfig.h"

namespace wimbly {
namespace {

std::string Reply(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<RemoteConfig>" + body + "</RemoteConfig>";
}

TEST(RemoteConfig, DefaultsAndTheirXml) {
    const RemoteConfig config;
    EXPECT_EQ(config.Sku, "wimble");
    EXPECT_EQ(config.ConfigSource, "local");
    EXPECT_EQ(config.InReviewAppVersionsAndroid, "{6.3}");
    EXPECT_EQ(config.CurrentInReviewIOSAppVersion, "6.3");
    EXPECT_EQ(config.TotalTimeLimitMinutes, 120);
    EXPECT_TRUE(config.InReview());

    const std::string xml = config.ToXml();
    EXPECT_NE(xml.find("<SlashLine3>----------------- Economy Fields Start "
                       "-----------------</SlashLine3>"),
              std::string::npos);
    EXPECT_NE(xml.find("<SlashLine2>=============== DEPRECATED Fields End "
                       "===============</SlashLine2>"),
              std::string::npos);
    // Absent lists stay absent, empty ones are written; the private list never is.
    for (const char* absent : {"<_StageDataList", "<StageDataList", "_localStageDataList"})
        EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
    EXPECT_NE(xml.find("<StageRemoteData />"), std::string::npos);
    EXPECT_LT(xml.find("<Sku>"), xml.find("<ConfigVersion>"));
}

TEST(RemoteConfig, AReplyOfOneFieldKeepsEveryOtherDefault) {
    auto parsed = RemoteConfig::FromXml(Reply("<ConfigVersion>7</ConfigVersion>"));
    ASSERT_TRUE(parsed);
    RemoteConfig expected;
    expected.ConfigVersion = 7;
    EXPECT_EQ(parsed->ToXml(), expected.ToXml());
    EXPECT_EQ(parsed->ConfigSource, "local");
}

TEST(RemoteConfig, RoundTripsListsAndEveryKindOfValue) {
    RemoteConfig config;
    config.ConfigSource = "live";
    config.AndroidInReview = false;
    config.ZuVideoProbability = 0.25f;
    config.StageRemoteData = {{"017", "https://example.org/like?a=1&b=<2>"}, {"0003", ""}};
    config.likeBtns = {{"https://example.org", 2}};
    config.StageDataList = std::vector<RemoteConfig::StageSetting>{{"001", 1}};
    config._StageDataList_u4 = std::vector<RemoteConfig::StageSetting>{};
    auto parsed = RemoteConfig::FromXml(config.ToXml());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToXml(), config.ToXml());
    ASSERT_EQ(parsed->StageRemoteData.size(), 2u);
    EXPECT_EQ(parsed->StageRemoteData[0].likeUrl, "https://example.org/like?a=1&b=<2>");
    EXPECT_TRUE(parsed->_StageDataList_u4 && parsed->_StageDataList_u4->empty());
    EXPECT_FALSE(parsed->_StageDataList);
}

TEST(RemoteConfig, InReviewIsASubstringTestOrTheFlag) {
    struct Case {
        bool flag;
        const char* versions;
        bool inReview;
    };
    for (const Case& c : {Case{false, "{6.2}", false}, Case{false, "{16.3}", true},
                          Case{true, "{}", true}, Case{false, "{6.2,6.3}", true}}) {
        RemoteConfig config;
        config.AndroidInReview = c.flag;
        config.InReviewAppVersionsAndroid = c.versions;
        EXPECT_EQ(config.InReview(), c.inReview) << c.versions;
    }
}

TEST(RemoteConfig, AValueOfTheWrongFormRejectsTheWholeRecord) {
    for (const char* body :
         {"<ConfigVersion>seven</ConfigVersion>", "<ConfigVersion></ConfigVersion>",
          "<ConfigVersion>99999999999</ConfigVersion>", "<AndroidInReview>maybe</AndroidInReview>",
          "<ZuVideoProbability>1,5</ZuVideoProbability>",
          "<StageRemoteData><StageRemote><sku>1</sku></StageRemote></StageRemoteData>"
          "<likeBtns><LikeBtn><btnType>x</btnType></LikeBtn></likeBtns>"}) {
        std::string error;
        EXPECT_FALSE(RemoteConfig::FromXml(Reply(body), &error)) << body;
        EXPECT_FALSE(error.empty());
    }
    for (const char* text : {"", "abc", "<Other/>", "<RemoteConfig>"})
        EXPECT_FALSE(RemoteConfig::FromXml(text)) << text;
}

// A server's numbers mean the same wherever the phone is: the decimal point is always ".".
TEST(RemoteConfig, NumbersReadTheSameInACommaLocale) {
    std::optional<RemoteConfig> parsed;
    std::string xml;
    {
        testing::CommaLocale comma;
        ASSERT_TRUE(comma.Active()) << comma.Why();
        parsed = RemoteConfig::FromXml(Reply("<ZuVideoProbability>0.5</ZuVideoProbability>"));
        xml = RemoteConfig().ToXml();
    }
    ASSERT_TRUE(parsed);
    EXPECT_FLOAT_EQ(parsed->ZuVideoProbability, 0.5f);
    EXPECT_NE(xml.find("<ZuRateUsIncentPromptMinimumHighScorePercent>0.75<"), std::string::npos);
}

}  // namespace
}  // namespace wimbly
