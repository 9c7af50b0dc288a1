#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameData.h"
#include "engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "platform/sdl/SdlDisplay.h"

namespace wimbly::testing {

// A world on the real offscreen display with the shipped texts and templates, for tests that look
// at what is drawn. Set WIMBLY_SHOT_DIR to keep the pictures.
class LookWorld : public ::testing::Test {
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
    }
    void TearDown() override {
        templates.reset();
        world.reset();
        Localization::SetCurrent(nullptr);
    }
    // The next frame as a surface, kept as `name`.png when asked.
    SDL_Surface* Capture(const std::string& name) {
        world->Step();
        const std::string png = display->Capture(world->Draw(), 960);
        Keep(name, png);
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return surface;
    }
    // Keeps the frame as it stands as `name`.png when asked; draws nothing otherwise.
    void Keep(const std::string& name) {
        if (std::getenv("WIMBLY_SHOT_DIR")) Keep(name, display->Capture(world->Draw(), 960));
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
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) world->Step();
    }

    FakeDevice device;
    SilentAudio audio;
    OfflineNetwork network;
    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<World> world;
    Localization texts;
    std::unique_ptr<Templates> templates;

private:
    static void Keep(const std::string& name, const std::string& png) {
        if (const char* folder = std::getenv("WIMBLY_SHOT_DIR"))
            std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary) << png;
    }
};

// The same with a game manager, the screen registry and a player record, by default of the whole
// order table: for tests that look at screens, stages and panels as the game shows them.
class LookRig : public LookWorld {
protected:
    void SetUp() override {
        LookWorld::SetUp();
        if (HasFatalFailure()) return;
        if (withOrderTable) {
            AddOrderTable(db);
        }
        GameDb::instance = &db;
        game = &world->Create("GameMgr").Add<GameMgr>();
        screens = &world->Create("SceneMgr").Add<SceneMgr>();
    }
    void TearDown() override {
        GameDb::instance = nullptr;
        LookWorld::TearDown();
    }

    // Cleared before SetUp for a fresh player's empty record.
    bool withOrderTable = true;
    GameDb db;
    GameMgr* game = nullptr;
    SceneMgr* screens = nullptr;
};

}  // namespace wimbly::testing
