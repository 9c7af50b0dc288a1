#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/LevelComplete.h"
#include "game/LevelScene.h"
#include "game/SceneMgr.h"
#include "platform/sdl/SdlDisplay.h"

namespace wimbly {
namespace {

// The level grid, the level-complete pop-up and the all-completed panel as the real display
// draws them. Set WIMBLY_SHOT_DIR to keep the pictures.
class BetweenLookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void SetUp() override {
        display = SdlDisplay::Offscreen(WIMBLY_BUILD_ASSET_DIR, 540, 960);
        ASSERT_NE(display, nullptr);
        platform = std::make_unique<Platform>(Platform{device, *display, audio, network});
        world = std::make_unique<World>(*platform);
        ASSERT_TRUE(texts.Load(WIMBLY_ASSET_DIR));
        Localization::SetCurrent(&texts);
        templates = std::make_unique<Templates>(*world, WIMBLY_BUILD_ASSET_DIR);
        GameDb::instance = &db;
        game = &world->Create("GameMgr").Add<GameMgr>();
        screens = &world->Create("SceneMgr").Add<SceneMgr>();
    }
    void TearDown() override {
        GameDb::instance = nullptr;
        templates.reset();
        world.reset();
        Localization::SetCurrent(nullptr);
    }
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
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) world->Step();
    }

    testing::FakeDevice device;
    testing::SilentAudio audio;
    testing::OfflineNetwork network;
    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<World> world;
    Localization texts;
    std::unique_ptr<Templates> templates;
    GameDb db;
    GameMgr* game = nullptr;
    SceneMgr* screens = nullptr;
};

TEST_F(BetweenLookTest, TheGridShowsReachedLevelsInBlueTheNewestInOrangeAndLocksTheRest) {
    game->CurStageNum = 12;
    db.totalCoinsEarned = 120;
    ASSERT_NE(screens->PopUpScene<LevelScene>(&world->MainCamera()), nullptr);
    Run(0.5);
    SDL_Surface* shot = Capture("level-grid");
    ASSERT_NE(shot, nullptr);
    // Slot centres: columns 240 apart, rows 250 apart below the header; faces stand 12 up.
    auto slot = [](int level) {
        const int row = (level - 1) / 5, column = (level - 1) % 5;
        return Vec2(float((column - 2) * 240 - 80), 1136 - 230 - 130 - 250 * row + 12 - 70);
    };
    EXPECT_TRUE(Near(At(shot, slot(1)), palette::blue));
    EXPECT_TRUE(Near(At(shot, slot(11)), palette::blue));
    EXPECT_TRUE(Near(At(shot, slot(12)), palette::orange));
    EXPECT_TRUE(Near(At(shot, slot(13)), Color::Bytes(0xEC, 0xE8, 0xDC)));
    EXPECT_TRUE(Near(At(shot, {0, -1100}), palette::paper));
    SDL_FreeSurface(shot);
}

TEST_F(BetweenLookTest, ThePopUpStandsOnADarkGroundWithAGreenNext) {
    ASSERT_NE(screens->PopUpScene<LevelComplete>(&world->MainCamera()), nullptr);
    Run(1.5);
    SDL_Surface* shot = Capture("level-complete");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-200, -200}), palette::green));
    EXPECT_LT(At(shot, {-560, -900}).r, 0.3f);
    SDL_FreeSurface(shot);
}

TEST_F(BetweenLookTest, TheAllCompletedPanelIsAPaperCard) {
    Object& canvas = world->Create("Play");
    canvas.Add<Canvas>().SetCamera(&world->MainCamera());
    world->Create("Stage", &canvas).Add<Image>().SetColor(palette::paper);
    canvas.Child(0)->SetAnchors({0, 0}, {1, 1});
    Object* panel = templates->Instantiate("Prefabs/Scenes/AllLevelsCompleted", &canvas);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Run(1);
    SDL_Surface* shot = Capture("all-completed");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(At(shot, {-500, -400}), palette::paper));
    EXPECT_TRUE(Near(At(shot, {-350, -430}), palette::orange));
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace wimbly
