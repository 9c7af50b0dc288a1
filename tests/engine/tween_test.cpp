#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

namespace wimbly {
namespace {

using testing::TestWorld;

TEST(Ease, BounceAndElasticFollowTheirCurves) {
    const struct {
        Ease ease;
        float t, value;
    } cases[] = {
        // Out-bounce: a fall that bounces three times, each bounce lower, touching 1 between.
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 2 / 2.75f, 1},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        // Out-elastic: overshoots to 1.25 at once, then swings ever less about 1.
        {Ease::OutElastic, 0.05f, 0.6464466f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutElastic, 0.3f, 0.875f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5) << int(c.ease) << " at " << c.t;
    }
    for (const char* name :
         {"linear", "inSine", "outSine", "inOutSine", "inQuad", "outQuad", "inOutQuad", "inCubic",
          "outCubic", "inOutCubic", "inBack", "outBack", "inOutBack", "outBounce", "outElastic"}) {
        const auto ease = ParseEase(name);
        ASSERT_TRUE(ease) << name;
        EXPECT_NEAR(Evaluate(*ease, 0), 0, 1e-6) << name;
        EXPECT_NEAR(Evaluate(*ease, 1), 1, 1e-6) << name;
    }
}

struct TweenTest : ::testing::Test {
    TestWorld t;
    Object& object = t.world.Create("object");

    float X() const { return object.AnchoredPosition().x; }
};

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    int completed = 0;
    MoveAnchoredX(object, 100, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++completed;
    });
    t.Seconds(0.25);
    EXPECT_EQ(X(), 0);
    // Moved during the delay: the tween starts from here.
    object.SetAnchoredPosition({20, 0});
    t.Seconds(0.75);
    EXPECT_NEAR(X(), 60, 1e-3);
    EXPECT_EQ(completed, 0);
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_EQ(completed, 1);
    t.Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.world.Tweens().Count(), 0u);
}

TEST_F(TweenTest, DurationsBelowAFrameLandOnTheNextFrame) {
    for (const float seconds : {0.f, 0.005f, 0.016f}) {
        SCOPED_TRACE(seconds);
        object.SetScale(1);
        int completed = 0;
        ScaleTo(object, 2, seconds).OnComplete([&] { ++completed; });
        t.Frames(1);
        EXPECT_FLOAT_EQ(object.Scale().x, 2);
        EXPECT_EQ(completed, 1);
        t.Frames(2);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, ATurnByGoesPastWholeTurnsFromTheRotationAtItsStart) {
    object.SetRotation(30);
    RotateBy(object, 450, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    t.Seconds(0.25);
    object.SetRotation(-10);  // the turn counts from the rotation when it starts
    t.Seconds(0.75);
    EXPECT_NEAR(object.Rotation(), -10 + 225, 1e-3);
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(object.Rotation(), 440);
    // A turn back by a negative angle is clockwise, and a turn to an angle is absolute.
    RotateBy(object, -720, 0.5f);
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(object.Rotation(), -280);
    RotateTo(object, 90, 0.5f);
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(object.Rotation(), 90);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOfOneValueWinsFromWhereItFindsIt) {
    MoveAnchoredX(object, 100, 1).SetEase(Ease::Linear);
    // Made now, started half a second later: it reads the 50 that the first tween wrote.
    MoveAnchoredX(object, -100, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    t.Seconds(0.25);
    EXPECT_NEAR(X(), 25, 1e-3);
    t.Seconds(0.5);
    EXPECT_NEAR(X(), 50 + (-100 - 50) * 0.5f, 1e-3);
    t.Seconds(0.25);
    // Both end in this frame; the later one writes last.
    EXPECT_FLOAT_EQ(X(), -100);
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(X(), -100);
}

TEST_F(TweenTest, FadingTheTextsOfAnObjectReachesEveryTextUnderIt) {
    object.Add<Text>().SetAlpha(0.5f);
    Object& child = t.world.Create("child", &object);
    child.Add<Text>().SetAlpha(1);
    Object& hidden = t.world.Create("hidden", &child);
    hidden.Add<Text>().SetAlpha(1);
    hidden.SetActive(false);
    Object& picture = t.world.Create("picture", &object);
    picture.Add<Image>().SetAlpha(1);

    FadeTexts(object, 0, 1).SetEase(Ease::Linear);
    t.Seconds(0.5);
    // Each text from its own alpha at the start.
    EXPECT_NEAR(object.Get<Text>()->Alpha(), 0.25f, 1e-3);
    EXPECT_NEAR(child.Get<Text>()->Alpha(), 0.5f, 1e-3);
    EXPECT_NEAR(hidden.Get<Text>()->Alpha(), 0.5f, 1e-3);
    t.Seconds(0.5);
    for (Object* faded : {&object, &child, &hidden}) EXPECT_EQ(faded->Get<Text>()->Alpha(), 0);
    EXPECT_EQ(picture.Get<Image>()->Alpha(), 1);
    // A plain fade touches only the object's own graphic.
    FadeTo(object, 1, 0.1f);
    t.Seconds(0.1);
    EXPECT_EQ(object.Get<Text>()->Alpha(), 1);
    EXPECT_EQ(child.Get<Text>()->Alpha(), 0);
}

// Cancelling an object's tweens stops what moves it, not the calls it merely owns: those are
// timers that die with the object, and a stage that stops a bounce still wants its delayed pass.
TEST_F(TweenTest, CancellingByObjectSparesItsDelayedCalls) {
    struct Owner : Component {};
    auto& owner = object.Add<Owner>();
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        object.SetAnchoredPosition({0, 0});
        std::vector<std::string> log;
        MoveAnchoredX(object, 100, 1).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("moved");
        });
        DelayedCall(object, 0.5f, [&] { log.push_back("called"); });
        owner.Delay(0.5f, [&] { log.push_back("delayed"); });
        t.Seconds(0.25);
        EXPECT_EQ(KillTweens(object, complete), 1);
        EXPECT_FLOAT_EQ(X(), complete ? 100 : 25);
        EXPECT_EQ(log, complete ? std::vector<std::string>{"moved"} : std::vector<std::string>{});
        t.Seconds(0.25);
        EXPECT_FLOAT_EQ(X(), complete ? 100 : 25);
        ASSERT_EQ(log.size(), complete ? 3u : 2u);
        EXPECT_EQ(log.back(), "delayed");
    }
}

// Where the call is made must not matter: a delayed call and a wait of one second take the same
// sixty frames, whether made between frames, in Start, in Update or in a routine.
TEST(DelayedCall, TakesAsManyFramesAsAnEqualWait) {
    enum class Where { BetweenFrames, Start, Update, Routine };
    struct Timer : Component {
        Where where = Where::BetweenFrames;
        int64_t calledAt = -1, resumedAt = -1;
        bool armed = false;
        void Arm() {
            armed = true;
            Delay(1, [this] { calledAt = GetWorld().FrameCount(); });
            StartRoutine(&Timer::Wait);
        }
        Routine Wait() {
            co_await Seconds(1);
            resumedAt = GetWorld().FrameCount();
        }
        Routine ArmInRoutine() {
            co_await NextFrame();
            Arm();
        }
        void Start() override {
            if (where == Where::Start) Arm();
            if (where == Where::Routine) StartRoutine(&Timer::ArmInRoutine);
        }
        void Update() override {
            if (where == Where::Update && !armed) Arm();
        }
    };
    for (const Where where : {Where::BetweenFrames, Where::Start, Where::Update, Where::Routine}) {
        SCOPED_TRACE(int(where));
        TestWorld t;
        t.Frames(3);
        auto& timer = t.world.Create("timer").Add<Timer>();
        timer.where = where;
        if (where == Where::BetweenFrames) timer.Arm();
        int64_t armedAt = t.world.FrameCount();
        while (!timer.armed) {
            t.Frames(1);
            armedAt = t.world.FrameCount();
        }
        t.Seconds(2);
        EXPECT_EQ(timer.resumedAt - armedAt, 60);
        EXPECT_EQ(timer.calledAt - armedAt, 60);
    }
}

}  // namespace
}  // namespace wimbly
