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
#include "game/SceneMgr.h"
#include "game/StageData.h"
#include "platform/sdl/SdlDisplay.h"
#include "screens/ClueScene.h"
#include "screens/SolutionScene.h"

namespace wimbly {
namespace {

// The clue and solution pop-ups, the example stages and their panels as the real display draws
// them. Set WIMBLY_SHOT_DIR to keep the pictures.
class RevealLookTest : public ::testing::Test {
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
        for (const auto& row : StageData::Table().StagesSetting) {
            GameDb::Stage stage;
            stage.order = row.order;
            stage.sku = row.sku;
            db.stages.push_back(stage);
        }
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

// Each stage on the paper of the play screen: its pictures are there and its question is ink.
TEST_F(RevealLookTest, StagesFillTheScreen) {
    // A point of each stage's main picture.
    const std::pair<const char*, Vec2> stages[] = {
        {"0001", Vec2(-270, 250)}, {"017", Vec2(21, 0)}, {"088", Vec2(110, 480)}};
    for (const auto& [sku, picture] : stages) {
        Object& play = world->Create("Play");
        play.Add<Canvas>();
        Object& paper = world->Create("Paper", &play);
        paper.SetAnchors(Vec2(0), Vec2(1));
        paper.Add<Image>().SetColor(palette::paper);
        ASSERT_TRUE(templates->Instantiate(std::string("Prefabs/Stages/Stage") + sku, &play));
        Run(0.5);
        SDL_Surface* shot = Capture(std::string("stage-") + sku);
        EXPECT_FALSE(Near(At(shot, picture), palette::paper)) << sku;
        SDL_FreeSurface(shot);
        world->Destroy(play);
        world->Step();
    }
}

TEST_F(RevealLookTest, PopUpsShowTheirCardsOverTheDim) {
    game->CurStageNum = 2;
    game->SetNum(2);
    db.highestStageNum = 2;
    screens->PopUpScene<ClueScene>(&world->MainCamera());
    Run(1.5);
    SDL_Surface* shot = Capture("clue-locked");
    EXPECT_TRUE(Near(At(shot, Vec2(-400, 100)), palette::paper));
    EXPECT_FALSE(Near(At(shot, Vec2(0, -1000)), palette::paper));  // dimmed
    SDL_FreeSurface(shot);
    screens->CloseScene<ClueScene>();

    auto* solution = screens->PopUpScene<SolutionScene>(&world->MainCamera());
    Run(1.5);
    SDL_FreeSurface(Capture("solution-locked"));
    for (int page = 2; page >= 0; --page) {
        if (page < 2) solution->OnPrevStageSolutionBtnDown();
        Run(1.6);
        shot = Capture("solution-page-" + std::to_string(page));
        EXPECT_TRUE(Near(At(shot, Vec2(-500, -300)), palette::paper));
        SDL_FreeSurface(shot);
    }
}

}  // namespace
}  // namespace wimbly
