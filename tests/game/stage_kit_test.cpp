#include <gtest/gtest.h>

#include <utility>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GameMgr.h"
#include "game/StageKit.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// A stage that counts the cycles of a poll of each guard.
class PollingStage : public BaseStage {
public:
    PollGuard guard = PollGuard::Guarded;
    bool skipWhilePausing = false;
    PollWait wait = PollWait::EndOfFrame;
    bool startInUpdate = false;
    int cycles = 0;

    void PrepareView() override {}
    Routine Watch() {
        return Poll([this] { ++cycles; }, guard, skipWhilePausing, wait);
    }
    void Update() override {
        if (std::exchange(startInUpdate, false)) StartRoutine(&PollingStage::Watch);
    }
};

// No play screen: a right answer only marks the stage over.
struct StageKitTest : testing::GameRig {
    StageKitTest() { withScreens = false; }
    PollingStage& MakePollingStage() {
        Object& root = t.world.Create("Stage999");
        auto& stage = root.Add<PollingStage>();
        stage.m_view = &t.world.Create("View", &root);
        return stage;
    }
};

Object& Box(World& world, Vec2 at, Vec2 size) {
    Object& box = world.Create("Box");
    box.SetAnchoredPosition(at);
    box.SetSizeDelta(size);
    return box;
}

TEST_F(StageKitTest, ACanvasDragMovesByThePointersPixelsInCanvasUnits) {
    const float k = 2272.f / 1920.f;
    EXPECT_FLOAT_EQ(kit::CanvasUnitsPerPixel(), k);
    PointerEvent event;
    event.delta = {30, 12};

    Object& both = Box(t.world, {100, 100}, {50, 50});
    EXPECT_TRUE(kit::CanvasDrag(both, event));
    EXPECT_FLOAT_EQ(both.AnchoredPosition().x, 100 + 30 * k);
    EXPECT_FLOAT_EQ(both.AnchoredPosition().y, 100 + 12 * k);

    Object& sideways = Box(t.world, {0, 0}, {50, 50});
    kit::CanvasDrag(sideways, event, {.axes = kit::Axes::X});
    EXPECT_EQ(sideways.AnchoredPosition().y, 0);

    Object& clamped = Box(t.world, {0, 0}, {50, 50});
    kit::CanvasDrag(clamped, event, {.clampX = std::pair(-10.f, 20.f)});
    EXPECT_FLOAT_EQ(clamped.AnchoredPosition().x, 20);

    // While a tap bounce plays, a guarded drag holds still.
    Object& bouncing = Box(t.world, {0, 0}, {50, 50});
    bouncing.SetScale(1.1f);
    EXPECT_FALSE(kit::CanvasDrag(bouncing, event, {.scaleGuard = true}));
    EXPECT_EQ(bouncing.AnchoredPosition(), Vec2(0));
}

TEST_F(StageKitTest, ZoneTestsCountTheirEdgesAsTheyShould) {
    Object& zone = Box(t.world, {0, 0}, {200, 100});
    struct Case {
        Vec2 at;
        bool inside;
    };
    // Canvas overlap: a 50-wide object whose edge touches the zone's counts as inside.
    for (const Case& c : {Case{{125, 0}, true}, Case{{125.5f, 0}, false}, Case{{0, 75}, true},
                          Case{{0, -76}, false}}) {
        Object& object = Box(t.world, c.at, {50, 50});
        EXPECT_EQ(kit::CanvasOverlap(zone, object), c.inside) << c.at.x << " " << c.at.y;
    }
    // The half-open point test leaves the right and top edges out.
    for (const Case& c : {Case{{-100, -50}, true}, Case{{100, 0}, false}, Case{{0, 50}, false},
                          Case{{99.9f, 49.9f}, true}}) {
        EXPECT_EQ(kit::HalfOpenContains(zone, c.at), c.inside) << c.at.x << " " << c.at.y;
    }
    // The edge test: at or past 0.4 of the screen's 1080 pixels, either way.
    EXPECT_TRUE(kit::AtEdge(432));
    EXPECT_TRUE(kit::AtEdge(-432));
    EXPECT_FALSE(kit::AtEdge(431));
}

TEST_F(StageKitTest, StartPositionsRecordOnceAndPutBack) {
    Object& ball = Box(t.world, {40, 60}, {10, 10});
    kit::StartPosition start;
    start.Prepare(ball);
    ball.SetAnchoredPosition({300, 300});
    start.Prepare(ball);
    EXPECT_EQ(ball.AnchoredPosition(), Vec2(40, 60));

    // At exactly (0, 0) the zero-sentinel form records anew every time and never moves it.
    Object& centred = Box(t.world, {0, 0}, {10, 10});
    kit::StartPosition atZero;
    atZero.Prepare(centred);
    centred.SetAnchoredPosition({5, 5});
    atZero.Prepare(centred);
    EXPECT_EQ(centred.AnchoredPosition(), Vec2(5, 5));

    // The flag form records at its first call and puts back at every call, the first included.
    bool isInit = false;
    kit::StartPosition a;
    Object& cup = Box(t.world, {0, 0}, {10, 10});
    kit::PrepareStartPositions(isInit, {{&a, &cup}});
    cup.SetAnchoredPosition({9, 9});
    kit::PrepareStartPositions(isInit, {{&a, &cup}});
    EXPECT_TRUE(isInit);
    EXPECT_EQ(cup.AnchoredPosition(), Vec2(0));

    ball.SetAnchoredPosition({0, 0});
    start.TweenBack(ball);
    t.Seconds(0.1);
    EXPECT_EQ(ball.AnchoredPosition(), Vec2(40, 60));
}

TEST_F(StageKitTest, TheSidewaysTiltMovesOnlyPastItsThresholdAndStaysOnTheWayBack) {
    Object& wall = Box(t.world, {0, 50}, {10, 10});
    kit::SidewaysTilt tilt;
    tilt.filtered = -0.1f;
    EXPECT_FALSE(tilt.Drive(wall, 0.1f));
    tilt.filtered = -0.4f;
    EXPECT_TRUE(tilt.Drive(wall, 0.1f));
    EXPECT_FLOAT_EQ(wall.AnchoredPosition().x, -900);
    EXPECT_EQ(wall.AnchoredPosition().y, 50);
    tilt.filtered = 0;
    EXPECT_FALSE(tilt.Drive(wall, 0.1f));
    EXPECT_FLOAT_EQ(wall.AnchoredPosition().x, -900);

    // From rest, a steady full tilt passes -0.45 in the sixth frame.
    kit::SidewaysTilt sudden;
    int frames = 0;
    while (sudden.filtered >= -0.45f) {
        sudden.Feed(-1);
        ++frames;
    }
    EXPECT_EQ(frames, 6);
}

TEST_F(StageKitTest, PollsEndWithTheirGuardAndSkipWhilePausing) {
    struct Case {
        BaseStage::PollGuard guard;
        bool hideView, endStage;
        bool runsOn;
    };
    using G = BaseStage::PollGuard;
    const Case cases[] = {
        {G::Guarded, true, false, false},       {G::Guarded, false, true, false},
        {G::ViewGuarded, false, true, true},    {G::ViewGuarded, true, false, false},
        {G::GuardedAtStart, true, false, true}, {G::Unguarded, true, false, true},
    };
    for (const Case& c : cases) {
        PollingStage& stage = MakePollingStage();
        stage.guard = c.guard;
        stage.StartStage();
        stage.StartRoutine(&PollingStage::Watch);
        t.Frames(3);
        const int before = stage.cycles;
        EXPECT_GE(before, 3);
        if (c.hideView) stage.m_view->SetActive(false);
        // A flag, not EndStage, so that the routine is not simply stopped.
        if (c.endStage) stage.AnswerRight();
        t.Frames(3);
        EXPECT_EQ(stage.cycles > before + 1, c.runsOn) << int(c.guard);
        t.world.Destroy(stage.GetObject());
    }

    PollingStage& pausing = MakePollingStage();
    pausing.skipWhilePausing = true;
    pausing.StartStage();
    pausing.StartRoutine(&PollingStage::Watch);
    ++game->pauseCount;
    t.Frames(1);
    const int held = pausing.cycles;
    t.Frames(3);
    EXPECT_EQ(pausing.cycles, held);
    --game->pauseCount;
    t.Frames(3);
    EXPECT_GT(pausing.cycles, held);
}

// Started during an update, as StartStage is, a poll that waits to the end of the frame runs
// twice in that frame; one that waits for the next frame, once a frame from the first.
TEST_F(StageKitTest, APollWaitsToTheEndOfTheFrameOrForTheNextOne) {
    using W = BaseStage::PollWait;
    for (const W wait : {W::EndOfFrame, W::NextFrame}) {
        PollingStage& stage = MakePollingStage();
        stage.StartStage();
        stage.wait = wait;
        stage.startInUpdate = true;
        t.Frames(1);
        const int extra = wait == W::EndOfFrame ? 1 : 0;
        EXPECT_EQ(stage.cycles, 1 + extra) << int(wait);
        t.Frames(2);
        EXPECT_EQ(stage.cycles, 3 + extra) << int(wait);
        t.world.Destroy(stage.GetObject());
        t.Frames(1);
    }
}

TEST_F(StageKitTest, TheDelayedPassAnswersOnceItsWaitIsOverUnlessStoppedOrHidden) {
    PollingStage& stage = MakePollingStage();
    stage.StartStage();
    stage.DelayPass(1);
    t.Seconds(0.5);
    stage.DelayPass(1);  // a further call starts the wait again
    t.Seconds(0.8);
    EXPECT_FALSE(stage.IsGameOver());
    t.Seconds(0.3);
    EXPECT_TRUE(stage.IsGameOver());

    PollingStage& hidden = MakePollingStage();
    hidden.StartStage();
    hidden.DelayPass(0.5f, true);
    hidden.m_view->SetActive(false);
    t.Seconds(1);
    EXPECT_FALSE(hidden.IsGameOver());

    // EndStage stops the wait; StartStage again does not bring it back.
    PollingStage& ended = MakePollingStage();
    ended.StartStage();
    ended.DelayPass(0.5f);
    ended.EndStage();
    ended.StartStage();
    t.Seconds(1);
    EXPECT_FALSE(ended.IsGameOver());
}

TEST_F(StageKitTest, TheBaseTapBounceIsBoundForEveryTemplate) {
    // Stage 023 binds no bounce of its own: a template may still name the base's.
    Object& canvas = t.world.Create("Play");
    canvas.Add<Canvas>();
    std::string error;
    Object* root = templates->Instantiate("Prefabs/Stages/Stage023", &canvas, &error);
    ASSERT_TRUE(root) << error;
    struct Probe : Binder {
        bool found = false;
        Component* target;
        Component& Target() override { return *target; }
        void BindValue(std::string_view, Setter) override {}
        void BindObject(std::string_view, ObjectSetter, bool) override {}
        void BindObjects(std::string_view, std::function<std::string(Object*)>, bool) override {}
        void BindHandler(std::string_view name, HandlerCall) override {
            found = found || name == "OnPointerDownStageItem";
        }
    } probe;
    probe.target = root->GetInChildren<BaseStage>(true);
    probe.target->BindAll(probe);
    EXPECT_TRUE(probe.found);
}

}  // namespace
}  // namespace wimbly
