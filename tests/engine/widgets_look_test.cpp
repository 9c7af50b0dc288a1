#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "FakePlatform.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/widgets/Overlays.h"
#include "platform/sdl/SdlDisplay.h"

namespace wimbly {
namespace {

// The overlays as the real display draws them. Set WIMBLY_SHOT_DIR to keep the pictures.
class OverlayLookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void SetUp() override {
        display = SdlDisplay::Offscreen(WIMBLY_ASSET_DIR, 540, 960);
        ASSERT_NE(display, nullptr);
        platform = std::make_unique<Platform>(Platform{device, *display, audio, network});
        world = std::make_unique<World>(*platform);
        ASSERT_TRUE(texts.Load(WIMBLY_ASSET_DIR));
        Localization::SetCurrent(&texts);
        templates = std::make_unique<Templates>(*world, WIMBLY_ASSET_DIR);
        overlays = std::make_unique<Overlays>(*world, *templates);
    }
    void TearDown() override {
        overlays.reset();
        templates.reset();
        world.reset();
        Localization::SetCurrent(nullptr);
    }
    // The frame as a surface, kept as a file when asked.
    SDL_Surface* Capture(const std::string& name) {
        world->Step();
        const std::string png = display->Capture(world->Draw(), 960);
        if (const char* folder = std::getenv("WIMBLY_SHOT_DIR"))
            std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary) << png;
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return surface;
    }
    // The colour at a canvas point (origin at the centre, 2272 units high).
    static Color At(SDL_Surface* surface, Vec2 canvas) {
        const Vec2 screen = canvas * (1920.f / 2272.f) + Vec2(540, 960);
        const int x = int(screen.x / 1080 * float(surface->w));
        const int y = int((1 - screen.y / 1920) * float(surface->h));
        const uint32_t pixel = static_cast<const uint32_t*>(surface->pixels)[y * surface->w + x];
        return Color::Bytes(int(pixel >> 16) & 255, int(pixel >> 8) & 255, int(pixel) & 255);
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.08f;
    }

    testing::FakeDevice device;
    testing::SilentAudio audio;
    testing::OfflineNetwork network;
    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<World> world;
    Localization texts;
    std::unique_ptr<Templates> templates;
    std::unique_ptr<Overlays> overlays;
};

TEST_F(OverlayLookTest, TheAlertIsAPaperCardWithAnOrangeBandOverADimmedGame) {
    overlays->ShowAlert("Leave the level?", "Your coins stay with you, and the level waits.",
                        "Cancel", "Leave", nullptr);
    SDL_Surface* shot = Capture("alert");
    ASSERT_NE(shot, nullptr);
    const Color dimmed = At(shot, {0, -1000});
    EXPECT_LT(dimmed.r, palette::paper.r - 0.4f);  // the game's paper under the dim
    EXPECT_TRUE(Near(At(shot, {-480, 0}), palette::paper));
    EXPECT_TRUE(Near(At(shot, {-480, 250}), palette::orange));
    SDL_FreeSurface(shot);
}

TEST_F(OverlayLookTest, TheHelpCardListsTheControls) {
    overlays->ShowHelp();
    SDL_Surface* shot = Capture("help");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-530, 0}), palette::paper));
    EXPECT_TRUE(Near(At(shot, {-530, 520}), palette::orange));
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace wimbly
