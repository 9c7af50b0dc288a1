#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameData.h"
#include "engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/PlayHooks.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/GameMgr.h"
#include "play/Player.h"
#include "play/Script.h"

namespace wimbly::testing {

// What a press came to, as the play screen's hooks tell it.
inline const std::optional<std::string> kRight = "right", kWrong = "wrong", kNone = std::nullopt;

// Canvas units per screen pixel: the stages measure fingers in pixels.
inline constexpr float kUnitsPerPixel = 2272.f / 1920.f;

// The rigs of the stage tests: the real game on one stage, played by script lines; a stage made
// from its template alone, played with a test world's finger; and a bare canvas for stages and
// components made in code.

// The real game from its first scene, headless, on one stage, driven by script lines: for what a
// stage's script cannot say (that nothing was answered, where a thing stopped, what a text
// reads) and for what needs the play screen around the stage.
struct PlayRig : ::testing::Test {
    std::unique_ptr<play::Player> player;

    // Starts the game on the stage of `sku`, in `language` (the phone's own when empty), and plays
    // it for `seconds`: 3.5 are past the count-down, so that the stage is playing. What was
    // answered meanwhile is dropped, and so is anything carried over from another test.
    void Start(const std::string& sku, double seconds = 3.5, const std::string& language = {}) {
        player.reset();
        play::Player::Setup setup;
        setup.assetFolder = WIMBLY_BUILD_ASSET_DIR;
        setup.firstScene = "Prefabs/Scenes/Start";
        setup.stage = sku;
        setup.language = language;
        setup.expectSeconds = 3;
        setup.print = [](const std::string&) {};
        player = std::make_unique<play::Player>(std::move(setup));
        std::string error;
        ASSERT_TRUE(player->Start(&error)) << error;
        ASSERT_EQ(Play(fmt::format("wait {}", seconds)), "");
        Answer();
    }
    void TearDown() override { player.reset(); }

    // Runs script lines; what went wrong, or empty.
    std::string Play(const std::string& text) {
        std::string error;
        auto script = play::Script::Parse(text, "test.play", &error);
        if (!script) return error;
        player->Run(*script, &error);
        return error;
    }
    // The answer given since the last look, if any.
    std::optional<std::string> Answer() {
        const auto& probe = PlayHooks::Answers();
        return probe ? probe() : std::nullopt;
    }

    World& GetWorld() { return player->GetWorld(); }
    GameMgr& Game() { return *GetWorld().FindComponent<GameMgr>(); }
    // The stage being played.
    template <class T = BaseStage>
    T& Stage() {
        return *GetWorld().FindComponent<T>();
    }
    // The object of this name anywhere in the game; a missing one fails the test.
    Object& Named(const std::string& name) {
        Object* found = GetWorld().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool Shown(const std::string& name) {
        Object* found = GetWorld().Find(name);
        return found && found->ActiveInHierarchy();
    }
    // What the named object's text reads; "<none>" without one, and a missing object fails the
    // test.
    std::string TextOf(const std::string& name) {
        Object* found = GetWorld().Find(name);
        EXPECT_NE(found, nullptr) << name;
        const Text* text = found ? found->Get<Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
};

// A stage made from its template on a canvas of its own, prepared and started as the play screen
// would, and played with the test world's finger.
struct StageRig : GameWorld {
    BaseStage* stage = nullptr;
    Object* root = nullptr;

    void Make(const std::string& sku) {
        stage = MakeStage(sku);
        ASSERT_TRUE(stage);
        root = &stage->GetObject();
    }
    // Takes the stage away with its canvas, as leaving the play screen does.
    void Leave() {
        t.world.Destroy(*root->Parent());
        t.Frames(2);
        stage = nullptr;
        root = nullptr;
    }
    // The object of this name in the stage; a missing one fails the test.
    Object& Find(const char* name) const {
        Object* found = root->FindDeep(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    Vec2 At(const char* name) const { return ScreenAt(Find(name)); }
    void Tap(Vec2 at, int finger = 0) {
        t.device.Press(finger, at);
        t.Frames(1);
        t.device.Release(finger, at);
        t.Frames(2);
    }
    void Tap(const char* name) { Tap(At(name)); }
    // A finger carries what lies under `a` to `b` in ten steps, as a hand would, lets go, and
    // the stage has `settleFrames` to take it.
    void Drag(Vec2 a, Vec2 b, int settleFrames = 20) {
        t.device.Press(0, a);
        t.Frames(1);
        for (int step = 1; step <= 10; ++step) {
            t.device.Move(0, a + (b - a) * (step / 10.f));
            t.Frames(1);
        }
        t.device.Release(0, b);
        t.Frames(settleFrames);
    }
    void Drag(const char* from, const char* to, int settleFrames = 20) {
        Drag(At(from), At(to), settleFrames);
    }
};

// A scene as the play screen holds one: stages under a canvas, in canvas units (100 to a world
// unit), with physics, and the answers caught in the play screen's place. For the second set's
// stages and the components they are built from, made in code.
struct CanvasRig : ::testing::Test {
    TestWorld t;
    int rights = 0;
    std::vector<Vec2> wrongs;  // where each wrong answer was told
    PlayScreenAnswers::Listener previous;
    Object& canvas = t.world.Create("Canvas");

    CanvasRig() {
        t.world.SetPhysics(MakePhysics(t.world));
        canvas.Add<Canvas>();
        previous = PlayScreenAnswers::SetListener(
            {[this] { ++rights; }, [this](Vec2 at) { wrongs.push_back(at); }});
    }
    ~CanvasRig() override { PlayScreenAnswers::SetListener(previous); }

    template <class Stage>
    Stage& MakeStage(const std::string& name = "Stage") {
        return t.world.Create(name, &canvas).Add<Stage>();
    }
    Object& Piece(const std::string& name, Vec2 at, Object& parent, Vec2 size = Vec2(100)) {
        Object& object = t.world.Create(name, &parent);
        object.SetSizeDelta(size);
        object.SetAnchoredPosition(at);
        return object;
    }
    Object& BoxPiece(const std::string& name, Vec2 at, Object& parent, bool trigger = false) {
        Object& object = Piece(name, at, parent);
        object.Add<BoxCollider>().SetTrigger(trigger);
        return object;
    }
};

}  // namespace wimbly::testing
