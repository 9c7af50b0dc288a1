#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "../GameData.h"
#include "../StageRig.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "game/GameMgr.h"
#include "panels/SolutionStagePanel.h"

// The stages answered by holding the phone in a posture: where each one's threshold lies, which
// of them wait while a pausing screen is up, and the mailbox's pass put off by a further tap.
// The scripts solve them; these hold what a script cannot say, that nothing was answered.

namespace wimbly {
namespace {

using TiltStagePlay = testing::PlayRig;
using testing::kRight;

// Each stage sees its posture at the threshold itself and not a hair short of it. The face-down
// pair wait for the phone to come back; a reading of exactly 0.75 is face down and back at once.
TEST_F(TiltStagePlay, EachPassesAtItsThresholdAndNotJustShortOfIt) {
    const struct {
        const char* sku;
        const char* shortOf;  // script lines that come close
        const char* at;       // and the lines that pass
        double passAfter;     // seconds from the passing reading to the right answer
    } cases[] = {
        {"070", "tilt 0 -0.95 0.29", "tilt 0 -0.95 0.3", 0},
        {"045", "tilt 0.82 -0.5 0", "tilt 0.83 -0.5 0", 0},
        {"059", "tilt 0 -0.7 0.59", "tilt 0 -0.7 0.6", 0},
        {"015", "tilt 0 0 0.74", "tilt 0 0 0.75", 3.5},
        {"051", "tilt 0 0 0.74", "tilt 0 0 0.75", 2},
        {"030", "tilt 0 -0.51 0.6\nwait 0.1\ntap \"Door\"",
         "tilt 0 -0.5 0.5\nwait 0.1\ntap \"Open Door\"", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sku);
        Start(c.sku);
        ASSERT_EQ(Play(std::string(c.shortOf) + "\nwait 5"), "");
        EXPECT_EQ(Answer(), std::nullopt);
        ASSERT_EQ(Play(c.at), "");
        if (c.passAfter > 0) {
            ASSERT_EQ(Play(fmt::format("wait {}", c.passAfter - 0.2)), "");
            EXPECT_EQ(Answer(), std::nullopt);
        }
        ASSERT_EQ(Play("wait 0.4"), "");
        EXPECT_EQ(Answer(), kRight);
    }
}

// Face down and held there, the elephant and the smile wait for the phone to come back.
TEST_F(TiltStagePlay, FaceDownPassesOnlyOnTheWayBack) {
    for (const char* sku : {"015", "051"}) {
        SCOPED_TRACE(sku);
        Start(sku);
        ASSERT_EQ(Play("tilt 0 0.1 0.99\nwait 8"), "");
        EXPECT_EQ(Answer(), std::nullopt);
        ASSERT_EQ(Play("tilt 0 -1 0\nwait 4"), "");
        EXPECT_EQ(Answer(), kRight);
    }
}

// While a pausing screen is up, 045, 051 and 070 do not look at the phone, and still want the
// posture once it closes; 015, 059 and 030 watch on regardless.
TEST_F(TiltStagePlay, APausingScreenHoldsOnlyTheStagesThatWaitForIt) {
    const struct {
        const char* sku;
        const char* posture;
        bool watchesWhilePausing;
    } cases[] = {
        {"045", "tilt 0.95 -0.3 0", false}, {"070", "tilt 0 -0.9 0.4", false},
        {"051", "tilt 0 0 0.95", false},    {"059", "tilt 0 -0.6 0.7", true},
        {"015", "tilt 0 0 0.95", true},     {"030", "tilt 0 -0.4 0.9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sku);
        Start(c.sku);
        Game().Pause();
        ASSERT_EQ(Play(std::string(c.posture) + "\nwait 1"), "");
        // 059 has passed; 015 has seen the phone face down and passes once it is back; the
        // mailbox door follows the phone.
        const std::string sku = c.sku;
        if (!c.watchesWhilePausing) {
            EXPECT_EQ(Answer(), std::nullopt);
        }
        if (sku == "059") {
            EXPECT_EQ(Answer(), kRight);
        }
        if (sku == "030") {
            EXPECT_TRUE(Shown("Open Door"));
        }
        if (sku == "015") {
            ASSERT_EQ(Play("tilt 0 -1 0\nwait 4"), "");
            EXPECT_EQ(Answer(), kRight);
        }
        if (c.watchesWhilePausing) continue;
        // Turned back while paused, the posture was never seen.
        ASSERT_EQ(Play("tilt 0 -1 0\nwait 1"), "");
        Game().Resume();
        ASSERT_EQ(Play("wait 3"), "");
        EXPECT_EQ(Answer(), std::nullopt);
        // Held when the screen closes, it is.
        Game().Pause();
        ASSERT_EQ(Play(std::string(c.posture) + "\nwait 0.5"), "");
        Game().Resume();
        ASSERT_EQ(Play("wait 0.5\ntilt 0 -1 0\nwait 2.5"), "");
        EXPECT_EQ(Answer(), kRight);
    }
}

// Once tapped, the mailbox door stays open whatever the phone does, and every further tap drops
// the key afresh and puts the pass off to a second after it.
TEST_F(TiltStagePlay, AFurtherTapOnTheMailboxPutsThePassOff) {
    Start("030");
    ASSERT_EQ(Play("tap \"Door\"\nwait 0.5"), "");
    EXPECT_FALSE(Shown("Open Door"));
    ASSERT_EQ(Play("tilt 0 -0.4 0.9\nwait 0.1\ntap \"Open Door\"\ntilt 0 -1 0\nwait 0.8"), "");
    EXPECT_TRUE(Shown("Open Door"));
    EXPECT_FALSE(Shown("Door"));
    ASSERT_EQ(Play("tap \"Open Door\"\nwait 0.6"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("wait 0.6"), "");
    EXPECT_EQ(Answer(), kRight);
}

using TiltPanels = testing::GameWorld;

// The pop-up alone loads the panels, and no script opens it: each must load in every language,
// say its own solution there, and run its animation.
TEST_F(TiltPanels, LoadAndSayTheirSolutionInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const std::string sku : {"015", "030", "045", "051", "059", "070"}) {
            std::string error;
            Object* panel = templates->Instantiate("Prefabs/SolutionScene/SolutionPanel" + sku,
                                                   nullptr, &error);
            ASSERT_TRUE(panel) << language << " " << sku << ": " << error;
            auto* solution = panel->Get<SolutionStagePanel>();
            ASSERT_TRUE(solution) << sku;
            const std::string said = solution->GetSolutionText();
            EXPECT_FALSE(said.empty() || said.starts_with("Solution")) << language << " " << sku;
            for (const std::string& term :
                 {"Clue" + sku + "_ClueText", "Stage" + sku + "_QuestionText"})
                EXPECT_TRUE(texts.Has(term)) << language << " " << term;
            solution->PlaySolutionAnimation();
            t.Seconds(6);
            t.world.Destroy(*panel);
        }
    }
    t.Frames(1);
}

}  // namespace
}  // namespace wimbly
