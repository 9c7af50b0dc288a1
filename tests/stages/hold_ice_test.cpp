#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>

#include <fmt/format.h>

#include "../StageRig.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAnimation.h"
#include "game/GameMgr.h"

// The hold, ice, toast and plug stages in the real game: what their scripts cannot say (that
// nothing was answered, where a thing stopped), releases that have no dragged object, and work
// still running when the player leaves the stage.

namespace wimbly {
namespace {

using testing::kNone;
using testing::kRight;
using testing::kWrong;

using HoldIceStages = testing::PlayRig;

// A plain tap on something that takes no drags leaves the release without a dragged object.
// 113: before the ice pop any release is wrong and sends the items back; after it the sun's
// release judges nothing, while a tap on the parasol is still wrong. 115: the toaster's release
// is wrong and moves no slice; a slice let go away from the other goes back.
TEST_F(HoldIceStages, ReleasesWithoutADraggedObjectJudgeNoItem) {
    Start("113");
    const Vec3 pistol = Named("Water Pistol").LocalPosition();
    ASSERT_EQ(Play("drag \"Water Pistol\" to 0 0\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);
    EXPECT_EQ(Named("Water Pistol").LocalPosition(), pistol);
    ASSERT_EQ(Play("tap \"Sun\"\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);
    ASSERT_EQ(Play("drag \"Umbrella 02\" to \"Ice\"\nwait 0.5\ntap \"Sun\"\nwait 2"), "");
    EXPECT_EQ(Answer(), kNone);
    ASSERT_EQ(Play("tap \"Parasol 01\"\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);

    Start("115");
    const Vec3 thick = Named("Toast Thick Group").LocalPosition();
    const Vec3 thin = Named("Toast Thin Group").LocalPosition();
    ASSERT_EQ(Play("tap \"Toaster\"\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);
    EXPECT_EQ(Named("Toast Thick Group").LocalPosition(), thick);
    EXPECT_EQ(Named("Toast Thin Group").LocalPosition(), thin);
    ASSERT_EQ(Play("drag \"Thin Slice\" to 300 300\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);
    EXPECT_EQ(Named("Toast Thin Group").LocalPosition(), thin);
}

// Shakes, bounces, delays and pass routines still running when the player leaves end with the
// stage: nothing is answered afterwards, and no shake is left behind.
TEST_F(HoldIceStages, WorkStillRunningDiesWithTheStage) {
    const struct {
        const char* sku;
        const char* start;    // leaves work running
        const char* running;  // shown while it runs (made visible only by that work)
    } cases[] = {
        {"095", "press 0 \"Bulb 3\"\nwait 1.55", "Heat"},
        {"111", "press 0 \"Candy Panel\"\nwait 1", "Caught"},
        {"113", "drag \"Umbrella 02\" to \"Ice\"\nwait 0.3\ntap \"Poopoo\"", "Hearts 01"},
        {"115",
         "tap \"Thin Slice\"\nwait 0.5\ndrag \"Thin Slice\" to \"Thick Slice\"\n"
         "tap \"Left Lever\"\ntap \"Toaster\"",
         "Thin Crumbs"},  // grown to full size
        {"116", "press 0 \"Plug\"\nmove 0 0 -900 0.5\nwait 0.8\nmove 0 0 -800 0.3\nwait 1.2",
         "Skeleton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sku);
        Start(c.sku);
        ASSERT_EQ(Play(c.start), "");
        Answer();
        // Crumbs are always there, at no size until a slice leaves them behind.
        const auto marked = [&] { return Shown(c.running) && Named(c.running).Scale().x == 1; };
        EXPECT_TRUE(marked()) << c.running;
        // Home closes the stage and prepares a fresh one of the same sku behind it.
        Game().GoToHomeScene();
        ASSERT_EQ(Play("wait 6"), "");
        EXPECT_EQ(Answer(), kNone);
        EXPECT_FALSE(marked()) << c.running;
        if (auto* shaker = GetWorld().FindComponent<ZuAnimation>()) {
            EXPECT_EQ(shaker->ShakeCount(), 0u);
        }
    }
}

// The count runs only while the candy is held and out of reach: it reads seconds, a colon and
// hundredths, goes back to "05" on letting go after 4.9 s, starts from 5 s again, and passes half
// a second after it reaches "0:00". The candy stays within its border.
TEST_F(HoldIceStages, Stage111CountsOnlyAnUnbrokenHold) {
    Start("111");
    EXPECT_EQ(TextOf("Count"), "05");
    Object& ghost = Named("Ghost");
    const Vec2 ghostHome = ghost.AnchoredPosition();
    // So far away, the ghost takes longer than the count to come.
    const auto sendGhostAway = [&] { ghost.SetAnchoredPosition({0, 100000}); };
    sendGhostAway();
    ASSERT_EQ(Play("press 0 \"Candy Panel\"\nwait 0.63"), "");
    EXPECT_TRUE(std::regex_match(TextOf("Count"), std::regex(R"(4:3\d)"))) << TextOf("Count");
    ASSERT_EQ(Play("wait 4.27\nrelease 0"), "");
    EXPECT_EQ(TextOf("Count"), "05");
    EXPECT_EQ(ghost.AnchoredPosition(), ghostHome);
    EXPECT_EQ(Answer(), kNone);
    sendGhostAway();
    ASSERT_EQ(Play("press 0 \"Candy Panel\"\nwait 0.05"), "");
    EXPECT_TRUE(std::regex_match(TextOf("Count"), std::regex(R"(4:9\d)"))) << TextOf("Count");
    // Past the right edge, the candy stops at x 550.
    ASSERT_EQ(Play("move 0 620 -300 0.1\nwait 0.1"), "");
    EXPECT_EQ(Named("Candy Panel").AnchoredPosition().x, 550);
    ASSERT_EQ(Play("wait 4.9"), "");
    EXPECT_EQ(TextOf("Count"), "0:00");
    EXPECT_EQ(Answer(), kNone);
    ASSERT_EQ(Play("wait 0.5"), "");
    EXPECT_EQ(Answer(), kRight);
}

// Only a hold of a second and a half finds the heat; before that an answer is wrong with the
// hint, after it A is wrong without the hint and C is right.
TEST_F(HoldIceStages, Stage095FindsTheHeatOnlyByAFullHold) {
    Start("095");
    Text& hint = *Named("Hint").Get<Text>();
    ASSERT_EQ(Play("press 0 \"Bulb 3\"\nwait 1.4\nrelease 0\nwait 0.5"), "");
    EXPECT_FALSE(Shown("Heat"));
    ASSERT_EQ(Play("tap \"Button C\"\nwait 0.7"), "");
    EXPECT_EQ(Answer(), kWrong);
    EXPECT_GT(hint.Alpha(), 0.9f);
    ASSERT_EQ(Play("wait 5\npress 0 \"Bulb 3\"\nwait 1.55"), "");
    EXPECT_EQ(hint.Alpha(), 0);
    EXPECT_TRUE(Shown("Heat"));
    ASSERT_EQ(Play("release 0"), "");
    EXPECT_FALSE(Shown("Heat"));
    ASSERT_EQ(Play("tap \"Button A\"\nwait 0.7"), "");
    EXPECT_EQ(Answer(), kWrong);
    EXPECT_EQ(hint.Alpha(), 0);
    ASSERT_EQ(Play("tap \"Button C\""), "");
    EXPECT_EQ(Answer(), kRight);
}

// The plug is held in its socket until the finger is 100 pixels from its press, never goes
// below -1099, and after a break takes drags again 1.1 s later.
TEST_F(HoldIceStages, Stage116PlugKeepsItsLimits) {
    Start("116");
    Object& plug = Named("Plug");
    // 100 screen pixels are 118 canvas units on the player's screen.
    ASSERT_EQ(Play("press 0 \"Plug\"\nmove 0 0 -780 0.3\nwait 0.3"), "");
    EXPECT_EQ(plug.AnchoredPosition().y, -671);
    ASSERT_EQ(Play("move 0 0 -800 0.1\nwait 0.7"), "");
    EXPECT_LT(plug.AnchoredPosition().y, -800);
    ASSERT_EQ(Play("move 0 0 -1130 0.3\nwait 0.3"), "");
    EXPECT_EQ(plug.AnchoredPosition().y, -1099);
    ASSERT_EQ(Play("release 0\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kNone);

    Start("116");
    Object& again = Named("Plug");
    // The break comes about 0.12 s into this push, and the finger lifts at 0.2 s.
    ASSERT_EQ(Play("press 0 \"Plug\"\nmove 0 0 -380 0.2\nrelease 0"), "");
    EXPECT_EQ(Answer(), kWrong);
    EXPECT_TRUE(Shown("Broken Plug"));
    const auto pushUp = [&](double after) {
        EXPECT_EQ(
            Play(fmt::format("wait {}\npress 0 \"Plug\"\nmove 0 0 -620 0.03\nwait 0.03", after)),
            "");
        const float y = again.AnchoredPosition().y;
        EXPECT_EQ(Play("release 0"), "");
        again.SetAnchoredPosition({again.AnchoredPosition().x, -671});
        return y;
    };
    EXPECT_EQ(pushUp(0.95), -671);
    EXPECT_GT(pushUp(0.2), -671);
    EXPECT_EQ(Answer(), kNone);
}

// The pass keeps only the things named with "01", "02" or "Poopoo", a hidden one included; the
// slice put into the other slot stands 50 units beside and behind the one there.
TEST_F(HoldIceStages, WhatTheIcePopAndTheSharedSlotLeaveStanding) {
    Start("113");
    EXPECT_FALSE(Shown("Hearts 01"));
    ASSERT_EQ(Play("drag \"Umbrella 02\" to \"Ice\"\nwait 0.3\ntap \"Umbrella 02\"\nwait 0.1"), "");
    for (const char* kept : {"Hearts 01", "Parasol 01", "Umbrella 02", "Poopoo"})
        EXPECT_TRUE(Shown(kept)) << kept;
    for (const char* gone : {"Fan", "Water Pistol", "Sunglasses", "Sweat"})
        EXPECT_FALSE(Shown(gone)) << gone;

    Start("115");
    ASSERT_EQ(Play("drag \"Thick Slice\" to \"Thin Slice\"\nwait 0.3"), "");
    EXPECT_EQ(Answer(), kNone);
    Object& thin = Named("Toast Thin Group");
    ASSERT_EQ(thin.ChildCount(), 3u);
    EXPECT_EQ(thin.Child(0)->Name(), "Thick Slice");
    EXPECT_EQ(thin.Child(0)->LocalPosition(), Vec3(50, 0, 0));
    EXPECT_EQ(Named("Thick Crumbs").Scale(), Vec3(1));
    // The other slot's lever toasts one slice only.
    ASSERT_EQ(Play("tap \"Left Lever\"\nwait 0.5"), "");
    EXPECT_EQ(Answer(), kWrong);
    ASSERT_EQ(Play("tap \"Right Lever\"\nwait 1"), "");
    EXPECT_EQ(Answer(), kRight);
}

}  // namespace
}  // namespace wimbly
