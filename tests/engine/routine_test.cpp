/*
 * Runs coroutine routines on components of a test world and checks when their steps happen and
 * when they end. A routine's first step runs inside the call that starts it, and what follows a
 * wait runs as frames go by. The routines write to logs and counters on their component, which the
 * tests compare as they advance time.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace wimbly {
namespace {

using testing::TestWorld;

class Counter : public Component {
public:
    std::vector<std::string> log;
    int ticks = 0;

    // Counts before it waits, so a start adds a tick at once: every 0.1 s for 0.5 s gives 1 + 5.
    // It has no end of its own and runs until it is stopped or its owner goes.
    Routine Tick(float every) {
        for (;;) {
            ++ticks;
            co_await Seconds(every);
        }
    }
    Routine StopsItself() {
        log.push_back("first");
        StopRoutine(&Counter::StopsItself);
        log.push_back("runs on to its wait");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine DestroysOwner() {
        log.push_back("before");
        // The object lives on to the end of the frame, so using the member log on the next line is
        // still valid.
        GetWorld().Destroy(GetObject());
        log.push_back("after");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Inner(int n) {
        log.push_back("inner " + std::to_string(n));
        co_await Seconds(0.5f);
        log.push_back("inner done");
    }
    Routine Outer() {
        log.push_back("outer");
        // Awaited directly, without StartRoutine. Inner runs up to its own wait within this same
        // step.
        co_await Inner(3);
        log.push_back("outer done");
    }
    std::shared_ptr<int> held;
    Routine AwaitsACondition() {
        auto flag = std::make_shared<int>(0);
        held = flag;
        // Captures flag by value, so the condition owns a share of it. As a named local it lives
        // across the wait and counts as a holder.
        auto raised = [flag] { return *flag == 1; };
        co_await Until(raised);
        log.push_back("raised, held " + std::to_string(held.use_count()));
    }
    Routine LandsWithTween() {
        // Tween and wait both last 0.5 s, so the scale logged shows which of them is handled
        // first.
        ScaleTo(GetObject(), 2.f, 0.5f);
        co_await Seconds(0.5f);
        log.push_back(std::to_string(GetObject().Scale().x));
    }
};

// Logs each step of a frame that it takes part in, and a routine's steps among them.
class Phases : public Component {
public:
    std::vector<std::string> log;
    void FixedUpdate() override { log.push_back("physics"); }
    void Update() override { log.push_back("update"); }
    void LateUpdate() override { log.push_back("late update"); }
    Routine Steps() {
        log.push_back("first step");
        co_await NextFrame();
        log.push_back("after next frame");
        co_await EndOfFrame();
        log.push_back("after end of frame");
        co_await FixedStep();
        log.push_back("after physics step");
        co_await Seconds(0.05f);
        log.push_back("after 0.05 s");
    }
};

// A routine that keeps a reference would read its caller's argument after the caller is gone.
struct TakesArguments : Component {
    Routine ByValue(std::string) { co_return; }
    Routine ByReference(const std::string&) { co_return; }
};
// Tells whether such a call compiles. A refused call makes the concept false instead of breaking
// the build, so the refusal can be asserted.
template <class F>
concept Startable = requires(TakesArguments& c, F f) {
    c.StartRoutine(f, std::string("x"));
};
// Without this accepted case, a call that fails for every routine would also satisfy the assertion
// below.
static_assert(Startable<decltype(&TakesArguments::ByValue)>);
static_assert(!Startable<decltype(&TakesArguments::ByReference)>);

struct RoutineTest : ::testing::Test {
    TestWorld t;
    Object& object = t.world.Create("counter");
    Counter& counter = object.Add<Counter>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndCopiesStopTogether) {
    counter.StartRoutine(&Counter::Tick, 0.1f);
    counter.StartRoutine(&Counter::Tick, 0.1f);
    EXPECT_EQ(counter.ticks, 2);
    t.Seconds(0.5);
    EXPECT_EQ(counter.ticks, 2 + 2 * 5);
    t.Seconds(0.5);
    // Two copies for a second at ten a second, and no drift from frames that do not divide 0.1.
    EXPECT_EQ(counter.ticks, 2 + 2 * 10);
    // Names the function and not one running copy, so this single call ends both.
    counter.StopRoutine(&Counter::Tick);
    EXPECT_FALSE(counter.IsRoutineRunning(&Counter::Tick));
    t.Seconds(1);
    EXPECT_EQ(counter.ticks, 22);
}

TEST_F(RoutineTest, StoppingItselfRunsOnToTheNextWaitOnly) {
    counter.StartRoutine(&Counter::StopsItself);
    t.Frames(3);
    EXPECT_EQ(counter.log, (std::vector<std::string>{"first", "runs on to its wait"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsTheRoutineAndEmptiesHandles) {
    Ref<Counter> handle(counter);
    // To be read before the next frames run, as the component that holds the log is destroyed in
    // them.
    std::vector<std::string>* log = &counter.log;
    counter.StartRoutine(&Counter::DestroysOwner);
    EXPECT_EQ(*log, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(handle);  // gone only at the end of the frame
    t.Frames(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(t.world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitsAnotherRoutineToItsEnd) {
    counter.StartRoutine(&Counter::Outer);
    EXPECT_EQ(counter.log, (std::vector<std::string>{"outer", "inner 3"}));
    t.Seconds(0.6);
    EXPECT_EQ(counter.log,
              (std::vector<std::string>{"outer", "inner 3", "inner done", "outer done"}));
}

TEST_F(RoutineTest, AConditionKeepsWhatItCapturesAlive) {
    counter.StartRoutine(&Counter::AwaitsACondition);
    t.Frames(2);
    EXPECT_TRUE(counter.log.empty());
    *counter.held = 1;
    t.Frames(1);
    // The routine's flag and its named condition, the wait's copy of that, and this one.
    EXPECT_EQ(counter.log, (std::vector<std::string>{"raised, held 4"}));
    // With the routine finished, its locals and the wait's copy are released, which leaves held as
    // the last owner.
    t.Frames(1);
    EXPECT_EQ(counter.held.use_count(), 1);
}

TEST_F(RoutineTest, ATweenLandsOnItsTargetBeforeAnEqualWaitResumes) {
    counter.StartRoutine(&Counter::LandsWithTween);
    t.Seconds(0.6);
    ASSERT_EQ(counter.log.size(), 1u);
    EXPECT_EQ(counter.log[0], std::to_string(2.f));
}

TEST_F(RoutineTest, DelayedCallsAndTweensDieWithTheirOwner) {
    int called = 0;
    counter.Delay(0.2f, [&] { ++called; });
    DelayedCall(object, 0.2f, [&] { ++called; });
    // Both delays are still pending here, and the 0.5 s that follow go well past their 0.2 s.
    t.world.Destroy(object);
    t.Seconds(0.5);
    EXPECT_EQ(called, 0);
}

TEST(Routine, WaitsForTheNextFrameTheEndOfTheFrameAndThePhysicsStep) {
    TestWorld t;
    auto& phases = t.world.Create("phases").Add<Phases>();
    // Physics steps every 0.02 s, five in six frames: frames 1, 7, 13, ... have none.
    t.Frames(6);
    phases.log.clear();
    phases.StartRoutine(&Phases::Steps);
    // Clears the log first, so the copy it returns holds the entries of a single frame.
    auto frame = [&] {
        phases.log.clear();
        t.Frames(1);
        return phases.log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(phases.log, (Log{"first step"}));
    // Frame 7: no physics step, so the routine that waits for one waits on.
    EXPECT_EQ(frame(), (Log{"update", "after next frame", "late update", "after end of frame"}));
    EXPECT_EQ(frame(), (Log{"physics", "after physics step", "update", "late update"}));
    // Timed from the physics step of frame 8: 0.05 s is frame 11.
    EXPECT_EQ(frame(), (Log{"physics", "update", "late update"}));
    EXPECT_EQ(frame(), (Log{"physics", "update", "late update"}));
    // Six frames last as long as five physics steps, 0.1 s, so a frame is 1/60 s and 0.05 s is
    // three frames: 8 + 3 = 11.
    EXPECT_EQ(frame(), (Log{"physics", "update", "after 0.05 s", "late update"}));
}

TEST_F(RoutineTest, GameTimeStopsInTheBackground) {
    counter.StartRoutine(&Counter::Tick, 1.f);
    t.world.SetPaused(true);
    t.Seconds(3);
    // The one tick is from the start itself; had the 3 s counted, a wait of 1 s would have brought
    // more.
    EXPECT_EQ(counter.ticks, 1);
    t.world.SetPaused(false);
    t.Seconds(1.05);
    EXPECT_EQ(counter.ticks, 2);
}

}  // namespace
}  // namespace wimbly
