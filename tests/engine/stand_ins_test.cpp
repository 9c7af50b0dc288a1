/*
 * Runs a StandInOverlay in a small world on a headless device whose clock is the fixture's own
 * counter. SetUp creates the overlay and steps one frame. The test then sets the phone's
 * acceleration, steps again, and looks up the overlay's objects by name to see what shows and
 * where.
 */
#include "engine/ui/StandIns.h"

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "platform/headless/HeadlessDevice.h"

namespace wimbly {
namespace {

// The overlay on a phone without sensors of its own, as a desktop is.
struct StandInTest : ::testing::Test {
    // The device's clock reads this member through the captured this, so moving it on moves the
    // time the world sees.
    double now = 0;
    HeadlessDevice device{{.now = [this] { return now; }}};
    testing::FakeDisplay display;
    testing::SilentAudio audio;
    testing::OfflineNetwork network;
    Platform platform{device, display, audio, network};
    World world{platform};

    void SetUp() override {
        StandInOverlay::Create(world);
        Step();
    }
    void Step() {
        // The clock moves on first, so that the step finds one whole frame gone by.
        now += World::kFrameSeconds;
        world.Step();
    }
    bool Shown(const char* name) {
        Object* object = world.Find(name);
        return object && object->ActiveInHierarchy();
    }
    std::string Reading() { return world.Find("Tilt Reading Text")->Get<Text>()->GetText(); }
};

TEST_F(StandInTest, TheReadingShowsBesideThePhoneWhileItIsTurned) {
    EXPECT_FALSE(Shown("Tilt Phone"));
    EXPECT_FALSE(Shown("Tilt Reading"));

    // Each number is rounded to one decimal, and one that rounds to zero loses its sign: -0.04
    // reads 0.0, while -0.96 reads -1.0 and 0.26 reads 0.3.
    const std::pair<Vec3, const char*> cases[] = {
        {{-0.8f, 0.1f, -0.6f}, "x -0.8 y 0.1 z -0.6"},
        {{0, 0, 1}, "x 0.0 y 0.0 z 1.0"},  // face down
        {{-0.04f, -0.96f, 0.26f}, "x 0.0 y -1.0 z 0.3"},
        {{2.83f, -1, 0}, "x 2.8 y -1.0 z 0.0"},
    };
    for (const auto& [g, expected] : cases) {
        device.SetAcceleration(g);
        Step();
        EXPECT_TRUE(Shown("Tilt Phone")) << expected;
        EXPECT_TRUE(Shown("Tilt Reading")) << expected;
        EXPECT_EQ(Reading(), expected);
    }
    // It sits just above the glyph, clear of it and of the controls hint.
    const Object& phone = *world.Find("Tilt Phone");
    const Object& reading = *world.Find("Tilt Reading");
    const Object& hint = *world.Find("Controls Hint");
    const float phoneTop = phone.AnchoredPosition().y + phone.SizeDelta().y / 2;
    EXPECT_GT(reading.AnchoredPosition().y, phoneTop);
    EXPECT_LT(reading.AnchoredPosition().y, phoneTop + 60);
    EXPECT_GT(reading.AnchoredPosition().y, hint.AnchoredPosition().y + hint.SizeDelta().y / 2);

    // At rest nothing shows.
    device.SetAcceleration({0, -1, 0});
    Step();
    EXPECT_FALSE(Shown("Tilt Phone"));
    EXPECT_FALSE(Shown("Tilt Reading"));
}

}  // namespace
}  // namespace wimbly
