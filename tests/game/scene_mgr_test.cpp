/*
 * Checks how SceneMgr shows, replaces and hides screens, and which screen the back key reaches.
 * Each test builds a world over a temporary asset folder holding one small template per screen.
 * The screens append a line to one shared log when shown, hidden or sent back, and the tests
 * compare that log with the expected order of events.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/AndroidBackBtn.h"
#include "game/SceneMgr.h"

namespace wimbly {
namespace {

using testing::TestWorld;

struct Log {
    // The list outlives each test, so SetUp must empty it or lines from an earlier test would leak
    // in.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

template <int N>
class TestScreen : public BaseScene {
public:
    void OnViewEnable() override { Log::Lines().push_back(Name() + " shown"); }
    void OnViewDisable() override { Log::Lines().push_back(Name() + " hidden"); }
    void OnBackBtnClick() override { Log::Lines().push_back(Name() + " back"); }
    static std::string Name() { return "Screen" + std::to_string(N); }
};
using ScreenA = TestScreen<1>;
using ScreenB = TestScreen<2>;
using FakeTotalCoinScene = TestScreen<3>;
// Runs during static initialisation, before any test. The names must match the elements that
// Screen() writes into the templates.
[[maybe_unused]] const bool registered =
    ComponentTypes::Add<ScreenA>("ScreenA") && ComponentTypes::Add<ScreenB>("ScreenB") &&
    ComponentTypes::Add<FakeTotalCoinScene>("FakeTotalCoinScene");

struct SceneMgrTest : ::testing::Test {
    TestWorld t;
    // The process id keeps test processes running side by side out of each other's folders.
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("wimbly-scenes-" + std::to_string(::getpid()));
    std::unique_ptr<Templates> templates;
    SceneMgr* registry = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(assets / "Prefabs/Scenes");
        Screen("ScreenA", 5);
        Screen("ScreenB", 5);
        Screen("FakeTotalCoinScene", 50);
        templates = std::make_unique<Templates>(t.world, assets);
        registry = &t.world.Create("SceneMgr").Add<SceneMgr>();
        t.world.Create("Back").Add<AndroidBackBtn>();
        Log::Lines().clear();
    }
    void TearDown() override { std::filesystem::remove_all(assets); }
    // The screen component sits on the child "Logic", so its object's parent is the template's
    // root; the first test reads the screen's name there.
    void Screen(const std::string& name, int order) {
        std::ofstream(assets / "Prefabs/Scenes" / (name + ".xml"))
            << "<Object><Canvas id=\"m_canvas\" order=\"" << order
            << "\"><Image stretch=\"all\"/></Canvas><Object name=\"Logic\"><" << name
            << "/></Object></Object>";
    }
};

TEST_F(SceneMgrTest, ShowsOncePinsAndReleases) {
    auto* a = registry->PopUpScene<ScreenA>(&t.world.TopCamera());
    ASSERT_TRUE(a);
    // Popping up a screen already shown must not enable it again, so the log still holds one line.
    registry->PopUpScene<ScreenA>(&t.world.TopCamera());
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"Screen1 shown"}));
    EXPECT_EQ(a->GetObject().Parent()->Name(), "ScreenA");

    // Going to a shown screen that is not pinned makes a new one.
    Ref<ScreenA> first(a);
    auto* again = registry->GoToScene<ScreenA>(&t.world.MainCamera());
    t.Frames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(again);
    EXPECT_EQ(Log::Lines().back(), "Screen1 shown");

    // A pinned screen is hidden by CloseAllScene and stays registered.
    again->SetKeepInScene(true);
    registry->CloseAllScene();
    t.Frames(1);
    EXPECT_EQ(Log::Lines().back(), "Screen1 hidden");
    EXPECT_EQ(registry->GetScene<ScreenA>(), again);
}

TEST_F(SceneMgrTest, BackKeyGoesToTheTopmostScreenSkippingTheCoinCounter) {
    registry->PopUpScene<ScreenA>(&t.world.MainCamera());
    registry->PopUpScene<ScreenB>(&t.world.MainCamera());
    // With order 50 against 5, the counter would win on sorting order alone if it were not
    // skipped.
    registry->PopUpScene<FakeTotalCoinScene>(&t.world.MainCamera());
    t.Frames(1);
    // Drops the lines logged while the screens opened, leaving just the back key's effect.
    Log::Lines().clear();
    t.device.Back();
    t.Frames(1);
    // Same sorting order: the later one in the hierarchy wins; the coin counter never does.
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"Screen2 back"}));
}

}  // namespace
}  // namespace wimbly
