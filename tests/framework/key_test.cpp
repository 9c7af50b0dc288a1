#include <gtest/gtest.h>

#include <algorithm>

#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "DataFixture.h"
#include "base/Log.h"
#include "engine/App.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuGameUtil.h"
#include "framework/ZuKey.h"
#include "framework/ZuKeyUtil.h"
#include "framework/ZuPlatform.h"
#include "game/GameMgr.h"

namespace wimbly {
namespace {

// Settings are process-wide: every test leaves them empty again.
struct KeySettings : ::testing::Test {
    void TearDown() override { ZuKey::ClearSettings(); }
};

bool RecentLogMentions(std::string_view text) {
    const auto lines = log::Recent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != line.npos; });
}

TEST_F(KeySettings, InitReadsEverySettingByItsNameAndLeavesTheRestEmpty) {
    testing::TempFolder data;
    testing::TestWorld t;
    t.device.data = data.Path();
    ZuKey::ZuGeoipUrl = "left over from before";
    App::Options options;
    options.settings.Set("ZuServerApiPath", "https://api.example.org/api/v4");
    options.settings.Set("ZuServerApiKey", "k3yThatMustNeverShow");
    options.settings.Set("IOSAppId", "123456");
    App app(t.platform, options);

    ZuKeyUtil::Init();
    EXPECT_TRUE(ZuKey::isPortrait);
    EXPECT_EQ(ZuKey::ZuServerApiPath, "https://api.example.org/api/v4");
    EXPECT_EQ(ZuKey::ZuServerApiKey, "k3yThatMustNeverShow");
    EXPECT_EQ(ZuKey::IOSAppId, "123456");
    EXPECT_EQ(ZuKey::ZuGeoipUrl, "");
    EXPECT_EQ(ZuKey::ZuGeoipLicenseKey, "");
    EXPECT_FALSE(RecentLogMentions("k3yThatMustNeverShow"));
    // Every setting is a field of its own, and only keys and credentials are secret.
    for (const auto& setting : ZuKey::Settings()) {
        EXPECT_EQ(std::count_if(ZuKey::Settings().begin(), ZuKey::Settings().end(),
                                [&](const auto& other) { return other.value == setting.value; }),
                  1)
            << setting.name;
    }
    EXPECT_TRUE(ZuKey::IsSecret("ZuServerApiKey"));
    EXPECT_TRUE(ZuKey::IsSecret("ZuGeoipLicenseKey"));
    EXPECT_FALSE(ZuKey::IsSecret("ZuServerApiPath"));
}

TEST_F(KeySettings, DumpShowsUnsetValuesAndNoCredentials) {
    std::string dump = ZuKeyUtil::PrintZuConstant();
    EXPECT_EQ(dump.rfind("[ Game Info ]\nSku=[ wimble ]\nBundleId=[ com.quillfern.wimble ]\n", 0),
              0u);
    EXPECT_NE(dump.find("AppleAppId=[ NOT_YET_SET ]\n"), dump.npos);
    EXPECT_NE(dump.find("BuildNumber=[ 31 ]\n"), dump.npos);
    EXPECT_NE(dump.find("\n\n[ App Info ]\nTechnology Package=[ ZuEngine-v8.1.0 ]\n"
                        "ZuServerApiPath=[ NOT_YET_SET ]\n\n[ Useful Links ]\n"),
              dump.npos);
    EXPECT_NE(dump.find("GooglePlayLinkForAndroidDevice=[ market://details?id=com.quillfern.wimble "
                        "]\n\n"),
              dump.npos);

    ZuKey::ZuServerApiPath = "https://user:pa55@api.example.org/api/v4?api_key=q";
    ZuKey::ZuServerApiKey = "k3yThatMustNeverShow";
    ZuKey::ZuGeoipLicenseKey = "L1cenceKey12";
    dump = ZuKeyUtil::PrintZuConstant();
    EXPECT_NE(dump.find("ZuServerApiPath=[ https://api.example.org/api/v4 ]"), dump.npos);
    for (std::string_view secret : {"pa55", "api_key=q", "k3yThatMustNeverShow", "L1cenceKey12"})
        EXPECT_EQ(dump.find(secret), dump.npos) << secret;
}

TEST(ZuKeyUtil, RedactKeepsSchemeHostAndPath) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"https://api.example.org/api/v4", "https://api.example.org/api/v4"},
        {"https://me:secret@host:8443/a/b?token=1#frag", "https://host:8443/a/b"},
        {"http://127.0.0.1:8080?k=v", "http://127.0.0.1:8080"},
        {"host/path@x", "host/path@x"},
        {"", ""},
    };
    for (auto [address, shown] : cases) EXPECT_EQ(ZuKeyUtil::Redact(address), shown) << address;
    EXPECT_EQ(ZuKeyUtil::Format(""), "NOT_YET_SET");
    EXPECT_EQ(ZuKeyUtil::Format(-3), "-3");
}

TEST(ZuKey, DerivedFieldsAndProductIds) {
    EXPECT_EQ(ZuKey::AndroidPackageName, "com.quillfern.wimble");
    EXPECT_EQ(ZuKey::ZuRemoteKey, "wimble");
    EXPECT_EQ(ZuKey::DeepLinkScheme, "comquillfernwimble");
    EXPECT_EQ(ZuKey::DeepLinkSchemeIOS9Index, "comquillfern0005");
    EXPECT_EQ(ZuKey::AppVersion, "6.3");
    EXPECT_EQ(ZuKey::CompulsoryUpgradeMessage, ZuKey::OptionUpgradeMessage);
    EXPECT_EQ(ZuKey::ProductIdName(ZuKey::IapProductID::wimble_coins_300_ad),
              "wimble_coins_300_ad");
    EXPECT_EQ(static_cast<int>(ZuKey::IapProductID::wimble_coins_900_ad), 6);
    EXPECT_EQ(ZuKey::ProductIdName(static_cast<ZuKey::IapProductID>(9)), "");
}

TEST(ZuKey, EditionIsTheBuildsAndTestsCanSwitchIt) {
    EXPECT_EQ(ZuKey::IsPaidVersion, ZuKey::kBuiltAsPaidEdition);
    ZuKey::IsPaidVersion = !ZuKey::kBuiltAsPaidEdition;
    EXPECT_NE(ZuKey::IsPaidVersion, ZuKey::kBuiltAsPaidEdition);
    ZuKey::IsPaidVersion = ZuKey::kBuiltAsPaidEdition;
}

TEST(ZuPlatform, TheDesktopIsAnAndroidDeviceAndNeverTheEditor) {
    static_assert(!ZuPlatform::IsEditor && ZuPlatform::IsAndroid && !ZuPlatform::IsIOS);
    EXPECT_EQ(ZuPlatform::DeviceName(), "Android");
    EXPECT_FALSE(ZuPlatform::IsRAMLessThan1G());
    EXPECT_TRUE(ZuPlatform::IsRAMLessThan1G("iPad2,7"));
    EXPECT_TRUE(ZuPlatform::IsRAMLessThan1G("iPod1,1"));
    EXPECT_FALSE(ZuPlatform::IsRAMLessThan1G("iPad3,1"));
}

TEST(ZuGameKey, GeniusTimeLimit) {
    struct Case {
        const char* history;
        float passedSeconds;
        int curStage, minutes;
    };
    const Case cases[] = {
        {"6.3,", 0, 0, 120},     {"6.3,", 9999, 49, 120},   {"6.0,6.3,", 0, 0, 60},
        {"6.0,6.3,", 0, 50, 10}, {"6.0,6.3,", 125, 13, 40}, {"5.2,6.3,", 0, 45, 10},
        {"6.0,", 0, 55, 10},     {"6.0,", 0, 20, 40},
    };
    for (const Case& c : cases) {
        ZuGameKey::PlayerFacts facts{c.history, c.passedSeconds, 50, c.curStage};
        EXPECT_EQ(ZuGameKey::GeniusTimeLimitFor(facts), c.minutes)
            << c.history << " " << c.passedSeconds << " " << c.curStage;
    }
    // A plain substring test, as stored records have always been read.
    EXPECT_TRUE(ZuGameKey::IsOldUser("16.0,", {"6.0"}));
    EXPECT_FALSE(ZuGameKey::IsOldUser("6.1,6.3,", {"6.0", "5."}));
}

// The limit reads the stored record, the order table and the game manager's progress.
TEST(ZuGameKey, GeniusTimeLimitReadsThePlayerRecord) {
    testing::DataFixture f;
    f.Write("GameDb",
            "<GameDb><userVersionHistory>6.0,6.3,</userVersionHistory>"
            "<startNewRulePassedTimeInSecond>125</startNewRulePassedTimeInSecond></GameDb>");
    // The datastore has no folder yet: the player counts as new, and nothing empty is cached
    // in place of the file.
    ZuDatastore& store = *Singleton<ZuDatastore>::Instance();
    EXPECT_EQ(ZuGameKey::GeniusTimeLimitInMinute(), 120);
    store.Init();
    EXPECT_EQ(ZuGameKey::GeniusTimeLimitInMinute(), 60);  // 50 + 2 - 0
    GameMgr& game = f.world().Create("GameMgr").Add<GameMgr>();
    game.CurStageNum = 13;
    EXPECT_EQ(ZuGameKey::GeniusTimeLimitInMinute(), 40);  // 50 + 2 - 13
    store.GameDb().userVersionHistory = "6.3,";
    EXPECT_EQ(ZuGameKey::GeniusTimeLimitInMinute(), 120);
}

TEST(ZuGameUtil, ColoursAndOrdinals) {
    EXPECT_EQ(ZuGameUtil::HexToColor("FF000080"), Color::Bytes(255, 0, 0, 128));
    EXPECT_EQ(ZuGameUtil::HexToColor("00FF00"), Color::Bytes(0, 255, 0, 255));
    for (std::string_view bad : {"", "FFF", "GG0000", "-10000", "#FF0000"})
        EXPECT_FALSE(ZuGameUtil::HexToColor(bad)) << bad;
    EXPECT_EQ(ZuGameUtil::ColorToHex(Color::Bytes(0x2C, 0xAB, 0x07, 3)), "2CAB07");
    const std::pair<int, std::string_view> ordinals[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {111, "111th"}, {112, "112th"}, {-1, "-1th"}, {0, "0th"}};
    for (auto [number, text] : ordinals) EXPECT_EQ(ZuGameUtil::Ordinal(number), text);
}

}  // namespace
}  // namespace wimbly
