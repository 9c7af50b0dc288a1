#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/BaseStage.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageData.h"

namespace wimbly::testing {

// What tests of the game take from the shipped data.

// Lets a stand-in display know every picture the build gathered, as the real one would.
inline void KnowBuiltPictures(FakeDisplay& display) {
    namespace fs = std::filesystem;
    const fs::path pictures = fs::path(WIMBLY_BUILD_ASSET_DIR) / "pictures";
    for (const auto& entry : fs::recursive_directory_iterator(pictures)) {
        if (!entry.is_regular_file()) continue;
        const std::string name =
            fs::relative(entry.path(), pictures).replace_extension().generic_string();
        display.pictures[name.starts_with("set/") ? "set:" + name.substr(4) : name] = {64, 64};
    }
}

// Gives a player record a fresh entry for every row of the order table.
inline void AddOrderTable(GameDb& db) {
    for (const auto& row : StageData::Table().StagesSetting) {
        GameDb::Stage stage;
        stage.order = row.order;
        stage.sku = row.sku;
        db.stages.push_back(stage);
    }
}

// A test world with the shipped texts, made current, and the built templates, whose display knows
// every picture the build gathered: for tests that make stages, panels and screens from their
// templates without looking at what is drawn.
struct GameWorld : ::testing::Test {
    TestWorld t;
    Localization texts;
    std::unique_ptr<Templates> templates;

    void SetUp() override {
        KnowBuiltPictures(t.display);
        ASSERT_TRUE(texts.Load(WIMBLY_ASSET_DIR));
        Localization::SetCurrent(&texts);
        templates = std::make_unique<Templates>(t.world, WIMBLY_BUILD_ASSET_DIR);
    }
    void TearDown() override { Localization::SetCurrent(nullptr); }

    // A stage made from its template on a canvas of its own, prepared and started as the play
    // screen would.
    template <class T = BaseStage>
    T* MakeStage(const std::string& sku) {
        Object& canvas = t.world.Create("Play");
        canvas.Add<Canvas>();
        std::string error;
        Object* root = templates->Instantiate("Prefabs/Stages/Stage" + sku, &canvas, &error);
        EXPECT_TRUE(root) << error;
        if (!root) return nullptr;
        T* stage = root->GetInChildren<T>(true);
        stage->PrepareView();
        stage->StartStage();
        t.Frames(1);
        return stage;
    }
    // Makes the template at `path` in `language` and takes it away again; a missing picture,
    // term, field or handler fails the test.
    void ExpectLoads(const std::string& path, const char* language) {
        std::string error;
        Object* made = templates->Instantiate(path, nullptr, &error);
        EXPECT_NE(made, nullptr) << language << " " << path << ": " << error;
        if (made) t.world.Destroy(*made);
    }
    // The same for the stage of `sku` and then its solution panel.
    void ExpectStageAndPanelLoad(const std::string& sku, const char* language) {
        ExpectLoads("Prefabs/Stages/Stage" + sku, language);
        ExpectLoads("Prefabs/SolutionScene/SolutionPanel" + sku, language);
    }
    // Where a finger lands on an object of a root canvas.
    static Vec2 ScreenAt(const Object& object) {
        return TestWorld::Screen(Vec2(object.WorldPosition()) * Canvas::kUnitsPerWorldUnit);
    }
};

// Takes every stage's answers in the play screen's place while it lives, and counts them.
class AnswerCounter {
public:
    int rights = 0, wrongs = 0;

    AnswerCounter()
        : previous_(
              PlayScreenAnswers::SetListener({[this] { ++rights; }, [this](Vec2) { ++wrongs; }})) {}
    ~AnswerCounter() { PlayScreenAnswers::SetListener(previous_); }
    AnswerCounter(const AnswerCounter&) = delete;
    AnswerCounter& operator=(const AnswerCounter&) = delete;

private:
    PlayScreenAnswers::Listener previous_;
};

// The same with a player record of the whole order table, made the game's, a game manager and,
// unless cleared before SetUp, the screen registry.
struct GameRig : GameWorld {
    bool withScreens = true;
    GameDb db;
    GameMgr* game = nullptr;
    SceneMgr* screens = nullptr;

    void SetUp() override {
        GameWorld::SetUp();
        if (HasFatalFailure()) return;
        AddOrderTable(db);
        GameDb::instance = &db;
        game = &t.world.Create("GameMgr").Add<GameMgr>();
        if (withScreens) screens = &t.world.Create("SceneMgr").Add<SceneMgr>();
    }
    void TearDown() override {
        GameDb::instance = nullptr;
        GameWorld::TearDown();
    }
};

}  // namespace wimbly::testing
