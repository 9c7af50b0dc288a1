#include <gtest/gtest.h>

#include <stdexcept>

#include "DataFixture.h"
#include "base/Log.h"
#include "framework/Zu.h"
#include "framework/ZuEngine.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "game/GameMgr.h"

namespace wimbly {
namespace {

using testing::DataFixture;

int LinesWith(std::string_view text) {
    int count = 0;
    for (const auto& line : log::Recent()) count += line.find(text) != std::string::npos;
    return count;
}

// The root component starts the framework: the datastore first, then the remote configuration,
// whose defaults read the player record, then the statistics and the native helper.
TEST(ZuEngine, TheRootStartsEveryServiceInOrder) {
    DataFixture f;
    f.Write("GameDb", "<GameDb><userVersionHistory>6.0,6.3,</userVersionHistory></GameDb>");
    f.world().Create("Root").Add<ZuRoot>();

    EXPECT_EQ(Zu::Datastore, Singleton<ZuDatastore>::Instance());
    EXPECT_EQ(Zu::Engine, Singleton<ZuEngine>::Instance());
    EXPECT_TRUE(Zu::Datastore->IsInitialised());
    EXPECT_TRUE(Zu::Remote->InitCompleted());
    // Read from the record while the remote service started: an old player's limit.
    EXPECT_EQ(ZuRemote::Config().TotalTimeLimitMinutes, 60);
    ASSERT_TRUE(Zu::Stats->db());
    EXPECT_EQ(Zu::Stats->db()->numOfSessions, 1);
    EXPECT_TRUE(Zu::NativeHelper->IsInitialized());
    EXPECT_FALSE(ZuNativeHelper::Instance()->screenshotFilePath.empty());
}

// A step that fails is logged and skipped; the steps after it still run.
TEST(ZuEngine, AFailingStepDoesNotStopTheOthers) {
    DataFixture f;
    ZuGameKey::ReadPlayerFacts = []() -> ZuGameKey::PlayerFacts {
        throw std::runtime_error("record unreadable");
    };
    const int before = LinesWith("Exception caught: record unreadable");
    f.world().Create("Root").Add<ZuRoot>();
    ZuGameKey::ReadPlayerFacts = nullptr;
    EXPECT_GE(LinesWith("Exception caught: record unreadable"), before + 1);
    EXPECT_FALSE(Zu::Remote->InitCompleted());
    EXPECT_EQ(ZuRemote::Config().ConfigSource, "local");
    EXPECT_TRUE(Zu::Stats->db());
    EXPECT_TRUE(Zu::NativeHelper->IsInitialized());
}

// A pause saves every model; the statistics' clock stops while the app is away.
TEST(ZuEngine, APauseReachesTheServices) {
    DataFixture f;
    f.world().Create("Root").Add<ZuRoot>();
    Zu::Datastore->GameDb().curStageNum = 9;
    f.Seconds(1);
    f.world().SetPaused(true);
    EXPECT_NE(f.Read("GameDb").find("<curStageNum>9</curStageNum>"), std::string::npos);
    EXPECT_NE(f.Read("ZuStatsDb").find("<accumAppTimeInSeconds>1"), std::string::npos)
        << f.Read("ZuStatsDb");
    const int appTime = ZuStats::AppTimeInSeconds();
    f.Seconds(2);
    EXPECT_EQ(ZuStats::AppTimeInSeconds(), appTime);
    f.world().SetPaused(false);
    f.Seconds(2);
    EXPECT_GT(ZuStats::AppTimeInSeconds(), appTime);
}

TEST(ZuEngine, BannerHidingFollowsTheFrameworkPopUps) {
    DataFixture f;
    GameMgr& game = f.world().Create("GameMgr").Add<GameMgr>();
    f.world().Create("Root").Add<ZuRoot>();
    ZuEngine& engine = *Zu::Engine;
    // Shown: set. Closed while the banner is not ready: the flag stays.
    engine.ZuBackdoor_OnBackdoorShow();
    EXPECT_TRUE(game.IsBannerHiding);
    engine.ZuBackdoor_OnBackdoorHide();
    EXPECT_TRUE(game.IsBannerHiding);
    game.IsBannerReadyToShow = true;
    engine.OnCrossSellCrossButtonClicked();
    EXPECT_FALSE(game.IsBannerHiding);
    // A rate-us answer of yes leaves it set; no clears it.
    engine.OnRateUsAlertShown();
    engine.OnRateUsAlertClosed(true, false);
    EXPECT_TRUE(game.IsBannerHiding);
    engine.OnRateUsAlertClosed(false, false);
    EXPECT_FALSE(game.IsBannerHiding);
}

TEST(ZuEngine, AMissingFrameworkTemplateGivesNothing) {
    DataFixture f;
    f.world().Create("Root").Add<ZuRoot>();
    EXPECT_EQ(Zu::Engine->InstantiateEnginePrefab("NoSuchPrefab"), nullptr);
    EXPECT_GE(LinesWith("[ ZuUtil ] Failed to instantiate prefab (NoSuchPrefab), kindly check "
                        "NoSuchPrefab exist in Resources folder."),
              1);
}

// The hub belongs to the world that filled it, and is empty once that world has ended.
TEST(Zu, TheHubEndsWithItsWorld) {
    {
        DataFixture f;
        f.world().Create("Root").Add<ZuRoot>();
        EXPECT_TRUE(Zu::CrossSell);
    }
    EXPECT_EQ(Zu::Datastore, nullptr);
    EXPECT_EQ(Zu::CrossSell, nullptr);
    EXPECT_EQ(Zu::Engine, nullptr);
}

}  // namespace
}  // namespace wimbly
