#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/widgets/Animator.h"
#include "framework/ZuSplashAnimationEvents.h"

namespace wimbly {
namespace {

struct SplashTest : ::testing::Test, testing::GameFixture {
    Object* Root(std::string_view name) { return GetWorld().Root().Find(name); }
    bool Played(std::string_view sound) const {
        for (const auto& [voice, state] : audio.voices) {
            if (state.sound == sound) return true;
        }
        return false;
    }
};

TEST_F(SplashTest, LoadsTheGameBehindTheSplashWakesItOnCueAndLeaves) {
    std::string error;
    ASSERT_TRUE(Start("Prefabs/Scenes/Start").Start(&error)) << error;
    ASSERT_TRUE(Root("ZuSplash"));
    EXPECT_FALSE(Root("Game"));

    // Built while the card plays, but asleep: the framework has not started.
    Frames(36);
    Object* loading = Root("~Loading");
    ASSERT_TRUE(loading && loading->Find("Game"));
    EXPECT_FALSE(loading->Find("Game")->ActiveInHierarchy());
    EXPECT_FALSE(Root("ReZuzivarirozi"));
    EXPECT_TRUE(Played("click"));

    // Woken when the animation asks, with the splash still over it.
    Frames(80);
    ASSERT_TRUE(Root("Game"));
    EXPECT_TRUE(Root("Game")->ActiveInHierarchy());
    EXPECT_TRUE(Root("ReZuzivarirozi"));
    EXPECT_TRUE(Root("ZuSplash"));
    EXPECT_FALSE(Root("~Loading"));
    EXPECT_TRUE(Played("collect-coins"));

    Frames(70);
    EXPECT_FALSE(Root("ZuSplash"));
    EXPECT_TRUE(Root("Game"));
}

TEST_F(SplashTest, ActivatingBeforeLoadingChangesNothing) {
    Start("Prefabs/Scenes/Start");
    Object& splash = GetWorld().Create("splash");
    auto& animator = splash.Add<Animator>();
    auto& events = splash.Add<ZuSplashAnimationEvents>();
    events.animator = &animator;
    events.ActivateScene();
    EXPECT_FLOAT_EQ(animator.speed, 1);
    EXPECT_FALSE(events.async);
}

}  // namespace
}  // namespace wimbly
