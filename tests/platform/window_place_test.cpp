#include "platform/desktop/WindowPlace.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "../base/TempFolder.h"

namespace wimbly {
namespace {

using Box = WindowPlace::Box;
using testing::TempFolder;

constexpr Box kMinimum{0, 0, 270, 480};
// A 1920 x 1050 desktop with a second 1280 x 1000 display to its left.
const std::vector<Box> kDisplays{{0, 30, 1920, 1050}, {-1280, 0, 1280, 1000}};

// What the window was left as comes back at the next start: its normal rectangle, and whether it
// was maximised over it. Minimising changes nothing kept.
TEST(WindowPlace, KeepsTheLastNormalRectangleAcrossRuns) {
    TempFolder folder;
    const auto file = folder.Path() / "Window.json";
    {
        WindowPlace place(file);
        place.Load();
        EXPECT_FALSE(place.Restore(kDisplays, kMinimum)) << "a first run opens at the default";
        place.Follow({300, 120, 400, 700}, false, false);
        place.Follow({310, 130, 420, 740}, false, false);
        place.Follow({0, 30, 1920, 1050}, true, false);  // maximised: its normal place stays
        place.Follow({0, 0, 0, 0}, false, true);         // minimised
        ASSERT_TRUE(place.Save());
    }
    WindowPlace next(file);
    next.Load();
    EXPECT_EQ(next.Restore(kDisplays, kMinimum), (Box{310, 130, 420, 740}));
    EXPECT_TRUE(next.Maximized());
    next.Follow({310, 130, 420, 740}, false, false);
    ASSERT_TRUE(next.Save());
    WindowPlace third(file);
    third.Load();
    EXPECT_FALSE(third.Maximized());
}

// A kept place that no longer suits the desktop (a monitor gone, a file edited or damaged) gives
// way to the default.
TEST(WindowPlace, APlaceThatNoLongerFitsOrReadsIsDropped) {
    const struct {
        Box box;
        bool kept;
    } cases[] = {
        {{100, 100, 540, 960}, true},     // on the main display
        {{-1000, 20, 540, 960}, true},    // on the display to the left
        {{1850, 100, 540, 960}, false},   // only 70 pixels of its top edge on a display
        {{1700, 100, 540, 960}, true},    // hanging off the right, its title bar reachable
        {{100, 10, 540, 960}, false},     // its top edge above the usable area
        {{100, 1200, 540, 960}, false},   // below every display
        {{100, 100, 200, 300}, false},    // smaller than the window may be
        {{100, 100, 540, 1200}, false},   // taller than the display it is on
        {{3000, 3000, 540, 960}, false},  // on a monitor since unplugged
    };
    TempFolder folder;
    for (const auto& c : cases) {
        WindowPlace place(folder.Path() / "Window.json");
        place.Follow(c.box, false, false);
        ASSERT_TRUE(place.Save());
        WindowPlace read(folder.Path() / "Window.json");
        read.Load();
        EXPECT_EQ(read.Restore(kDisplays, kMinimum).has_value(), c.kept)
            << c.box.x << "," << c.box.y << " " << c.box.width << "x" << c.box.height;
    }
    for (const char* damaged : {"", "{", "[]", R"({"x": 1, "y": 2, "width": 540})",
                                R"({"x": 1, "y": 2, "width": "540", "height": 960})",
                                R"({"x": 1, "y": 2, "width": -540, "height": 960})"}) {
        std::ofstream(folder.Path() / "Window.json") << damaged;
        WindowPlace read(folder.Path() / "Window.json");
        read.Load();
        EXPECT_FALSE(read.Restore(kDisplays, kMinimum)) << damaged;
        EXPECT_FALSE(read.Save()) << damaged;
    }
}

// Following a real window reads its place and state from SDL.
TEST(WindowPlace, FollowsAWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 200, 150, 360, 640, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    TempFolder folder;
    WindowPlace place(folder.Path() / "Window.json");
    SDL_SetWindowSize(window, 450, 800);
    SDL_SetWindowPosition(window, 240, 160);
    place.Follow(window);
    ASSERT_TRUE(place.Save());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    WindowPlace read(folder.Path() / "Window.json");
    read.Load();
    EXPECT_EQ(read.Restore(kDisplays, kMinimum), (Box{240, 160, 450, 800}));
}

}  // namespace
}  // namespace wimbly
