#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "GameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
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

// The card lies over the home screen that wakes under it (the same camera, a higher order) until
// it fades, and its logo has gone before the paper lets the home screen's own logo through: never
// two logos at once.
TEST_F(SplashTest, TheCardCoversHomeAndFadesWithOneLogoShowing) {
    std::string error;
    ASSERT_TRUE(Start("Prefabs/Scenes/Start").Start(&error)) << error;
    Object* card = Root("ZuSplash")->Find("Splash Canvas");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Get<Canvas>()->GetCamera(), &GetWorld().TopCamera());
    std::stringstream home;
    home << std::ifstream(WIMBLY_ASSET_DIR "/Prefabs/Scenes/HomeScene.xml").rdbuf();
    std::smatch order;
    const std::string xml = home.str();
    ASSERT_TRUE(std::regex_search(xml, order,
                                  std::regex("<Canvas id=\"m_canvas\" order=\"([0-9]+)\" "
                                             "camera=\"top\"")));
    EXPECT_GT(card->Get<Canvas>()->SortingOrder(), std::stoi(order[1]));

    Object* logo = card->Find("Logo");
    ASSERT_TRUE(logo && logo->Get<CanvasGroup>());
    bool logoSeen = false, throughPaper = false;
    for (int frame = 0; frame < 300 && Root("ZuSplash"); ++frame) {
        Frames(1);
        if (!Root("ZuSplash")) break;
        logoSeen = logoSeen || logo->Get<CanvasGroup>()->alpha == 1;
        if (card->Get<CanvasGroup>()->alpha < 1) {
            throughPaper = true;
            EXPECT_FLOAT_EQ(logo->Get<CanvasGroup>()->alpha, 0) << frame;
        }
    }
    EXPECT_TRUE(logoSeen);
    EXPECT_TRUE(throughPaper);
    EXPECT_FALSE(Root("ZuSplash"));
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
