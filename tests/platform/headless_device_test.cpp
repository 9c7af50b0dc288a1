/*
 * Plays a phone's input, links, clipboard and shaking on a device without hardware, then compares
 * the events it queued. Each PollInput call empties the queue, so an expected list holds just what
 * happened since the call before. Time moves only when a test assigns now_.
 */
#include "platform/headless/HeadlessDevice.h"

#include <gtest/gtest.h>

#include "platform/device_test_util.h"

namespace wimbly {
namespace {

using testing_util::Describe;
using Words = std::vector<std::string>;

class HeadlessDeviceTest : public testing::Test {
protected:
    // Declared before the device, whose clock lambda reads it through this.
    double now_ = 0;
    HeadlessDevice device_{{.now = [this] { return now_; }, .seed = 7}};
};

TEST_F(HeadlessDeviceTest, FingersEndInUpOrCancelAndQuitComesAfterPause) {
    EXPECT_TRUE(device_.Press(0, {10, 20}));
    EXPECT_FALSE(device_.Press(0, {30, 40}));  // already down
    // Finger 3 is not released, so the pause below has a touch to cancel.
    EXPECT_TRUE(device_.Press(3, {50, 60}));
    EXPECT_TRUE(device_.Move(0, {11, 21}));
    EXPECT_TRUE(device_.Release(0));
    EXPECT_FALSE(device_.Release(0));
    EXPECT_FALSE(device_.Move(1, {0, 0}));
    EXPECT_EQ(Describe(device_.PollInput()),
              (Words{"down 0 10,20", "down 3 50,60", "move 0 11,21", "up 0 11,21"}));

    // Leaving the app lets go of the fingers; a paused phone takes no touches.
    device_.Pause();
    // A second pause adds no event.
    device_.Pause();
    EXPECT_FALSE(device_.Press(1, {0, 0}));
    device_.Resume();
    EXPECT_TRUE(device_.Press(1, {5, 5}));
    // Quitting a running app cancels finger 1 and pauses first. The repeated Quit and the late
    // Resume add nothing.
    device_.Quit();
    device_.Quit();
    device_.Resume();
    EXPECT_TRUE(device_.QuitRequested());
    EXPECT_EQ(Describe(device_.PollInput()),
              (Words{"cancel 3 50,60", "pause", "resume", "down 1 5,5", "cancel 1 5,5", "pause",
                     "quit"}));
}

TEST_F(HeadlessDeviceTest, OpensOnlyWebLinksAndRecordsWhatTheGameAsks) {
    for (const std::string& url : testing_util::kRefusedLinks) {
        EXPECT_FALSE(device_.OpenLink(url)) << url;
    }
    EXPECT_TRUE(device_.PollInput().empty());
    EXPECT_TRUE(device_.OpenLink("https://example.org/x"));
    EXPECT_EQ(Describe(device_.PollInput()), (Words{"pause", "resume"}));
    EXPECT_EQ(device_.OpenedLinks(), Words{"https://example.org/x"});

    device_.CopyToClipboard("shared");
    device_.Vibrate(0.2f);
    EXPECT_EQ(device_.Clipboard(), "shared");
    EXPECT_EQ(device_.Vibrations(), std::vector<float>{0.2f});
    EXPECT_EQ(device_.RandomSeed(), 7u);
    device_.SetUtcSeconds(86400);
    EXPECT_EQ(device_.UtcSeconds(), 86400);
}

TEST_F(HeadlessDeviceTest, ShakesOnTheVirtualClockAndTypesKeys) {
    device_.SetAcceleration({0, 0, -1});
    now_ = 5;
    device_.Shake(0.5);
    float strongest = 0;
    // Samples the half second about 30 times, as a game at 60 frames a second would.
    for (; now_ < 5.5; now_ += 1 / 60.0) {
        strongest = std::max(strongest, glm::length(device_.Acceleration()));
    }
    EXPECT_GE(strongest, 2);
    // The loop overshoots, so the clock is set to the exact end, where the shake must already be
    // over.
    now_ = 5.5;
    EXPECT_EQ(device_.Acceleration(), Vec3(0, 0, -1));

    device_.Type("ab\bc\n");
    EXPECT_EQ(Describe(device_.PollInput()), (Words{"text ab", "backspace", "text c", "enter"}));
}

}  // namespace
}  // namespace wimbly
