/*
 * Checks the shaking of an object around its centre: how far it moves, how many frames it lasts
 * and that it comes back exactly. Shake takes its first step within the call and the world's
 * frames take the rest, so a test shakes, steps frames and compares the position with the known
 * centre. ShakeCount shows whether the service still holds records for objects that stopped or
 * were destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/FakePlatform.h"
#include "framework/ZuAnimation.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// Starts a shake of its own object from its start, which runs before the frame's updates.
struct ShakeOnStart : Component {
    void Start() override { Singleton<ZuAnimation>::Instance()->Shake(&GetObject(), 0.3f, 0.09f); }
};

struct ShakeTest : ::testing::Test {
    TestWorld t;
    ZuAnimation& shaker = *Singleton<ZuAnimation>::Instance();
    // The initialiser uses t, and members are built in the order of declaration, so t must stay
    // above it. The centre lies away from the origin so that a return to zero cannot pass for a
    // return to the centre.
    Object& panel = [this]() -> Object& {
        Object& object = t.world.Create("panel");
        object.SetWorldPosition(Vec3(1, 2, 0));
        return object;
    }();
};

TEST_F(ShakeTest, MovesAtOnceStaysInBoundsAndEndsWhereItBegan) {
    shaker.Shake(&panel, 0.3f, 0.5f);
    EXPECT_TRUE(shaker.IsShaking(&panel));
    EXPECT_NE(panel.WorldPosition(), Vec3(1, 2, 0));
    float lateMax = 0;
    // 0.5 s is about 30 frames; the bound of 40 ends the loop if the shake never does.
    for (int frame = 0; frame < 40 && shaker.IsShaking(&panel); ++frame) {
        const Vec3 offset = panel.WorldPosition() - Vec3(1, 2, 0);
        EXPECT_LE(std::abs(offset.x), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.3f + 1e-5f);
        // The last quarter fades out.
        if (frame >= 27) lateMax = std::max(lateMax, std::abs(offset.y));
        t.Frames(1);
    }
    EXPECT_LT(lateMax, 0.1f);
    EXPECT_FALSE(shaker.IsShaking(&panel));
    EXPECT_EQ(panel.WorldPosition(), Vec3(1, 2, 0));
}

TEST_F(ShakeTest, ASecondShakeKeepsTheFirstCentreAndLockedXStaysPut) {
    shaker.Shake(&panel, 0.3f, 0.5f);
    t.Frames(3);
    // Starts while the panel is off its centre. Taking the present position as the new centre
    // would leave the panel displaced at the end.
    shaker.Shake(&panel, 0.5f, 1.f, true);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FLOAT_EQ(panel.WorldPosition().x, 1);
        t.Frames(1);
    }
    shaker.StopShake(&panel);
    EXPECT_EQ(panel.WorldPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(shaker.ShakeCount(), 0u);
    shaker.StopShake(&panel);  // not shaking: nothing
    EXPECT_EQ(panel.WorldPosition(), Vec3(1, 2, 0));
}

TEST_F(ShakeTest, OneStepAFrameWhicheverPartOfTheFrameStartsIt) {
    // 0.09 s is six steps: the first within the call, then one a frame.
    auto framesShaking = [&](Object& object) {
        int frames = 0;
        for (; frames < 20 && shaker.IsShaking(&object); ++frames) t.Frames(1);
        return frames;
    };
    // 0.09 s is 5.4 frames at sixty a second, and the part step counts as a whole one.
    shaker.Shake(&panel, 0.3f, 0.09f);
    EXPECT_EQ(framesShaking(panel), 6);

    // Begun inside a frame, before the updates.
    Object& started = t.world.Create("started");
    started.Add<ShakeOnStart>();
    t.Frames(1);
    ASSERT_TRUE(shaker.IsShaking(&started));
    // The frame that ran Start must not add a second step of its own, or five would be left here.
    EXPECT_EQ(framesShaking(started), 6);
}

TEST_F(ShakeTest, NoDurationOrNoObjectIsHarmless) {
    // NAN is listed because each ordered comparison with it is false, so a check for "zero or
    // less" alone would let it through.
    for (float duration : {0.f, -1.f, NAN}) {
        shaker.Shake(&panel, 0.3f, duration);
        EXPECT_EQ(panel.WorldPosition(), Vec3(1, 2, 0)) << duration;
        EXPECT_EQ(shaker.ShakeCount(), 0u) << duration;
    }
    shaker.Shake(nullptr, 0.3f, 0.5f);
    EXPECT_EQ(shaker.ShakeCount(), 0u);

    // Destroyed while shaking, or already awaiting destruction: the record goes, nothing breaks.
    shaker.Shake(&panel, 0.3f, 0.5f);
    t.world.Destroy(panel);
    // The panel is marked but still exists until a frame runs, so the pointer is valid here. The
    // call must drop the old record and add no new one.
    shaker.Shake(&panel, 0.3f, 0.5f);
    EXPECT_EQ(shaker.ShakeCount(), 0u);
    t.Frames(3);
    EXPECT_EQ(shaker.ShakeCount(), 0u);

    Object& other = t.world.Create("other");
    shaker.Shake(&other, 0.3f, 0.5f);
    t.Frames(1);
    t.world.Destroy(other);
    t.Frames(2);
    EXPECT_EQ(shaker.ShakeCount(), 0u);
}

}  // namespace
}  // namespace wimbly
