#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "../GameData.h"
#include "../StageRig.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {
namespace {

using testing::kUnitsPerPixel;

// The real game on one stage, driven by script lines, with the answers read straight from the
// play screen's hooks.
using StagePlay = testing::PlayRig;

TEST_F(StagePlay, Stage004PartsTheFightersOnceTheFingersHaveTravelled145Pixels) {
    Start("004", 0.5);
    // One finger only stops the trembling.
    ASSERT_EQ(Play("drag -60 -40 to 300 -40 0.3\nwait 0.5"), "");
    EXPECT_FLOAT_EQ(Named("Cat").LocalPosition().x, 0);
    // 72 pixels each: 144, which pulls them 248 units apart but not free.
    const float step = 72 * kUnitsPerPixel;
    ASSERT_EQ(Play(fmt::format("press 1 -60 -40\npress 2 60 -40\nmove 1 {} -40 0.2\n"
                               "move 2 {} -40 0.2\nwait 0.3",
                               -60 - step, 60 + step)),
              "");
    EXPECT_NEAR(Named("Cat").LocalPosition().x, -248, 0.5f);
    EXPECT_NEAR(Named("Dog").LocalPosition().x, 248, 0.5f);
    EXPECT_FALSE(Stage().IsGameOver());
    // Lifting either finger snaps both back.
    ASSERT_EQ(Play("release 2\nwait 0.1"), "");
    EXPECT_FLOAT_EQ(Named("Cat").LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(Named("Dog").LocalPosition().x, 0);
    ASSERT_EQ(Play("release 1"), "");
    // A pixel more passes.
    const float further = 73 * kUnitsPerPixel;
    ASSERT_EQ(Play(fmt::format("press 1 -60 -40\npress 2 60 -40\nmove 1 {} -40 0.2\n"
                               "move 2 {} -40 0.2\nwait 0.3\nrelease 1\nrelease 2\nexpect right",
                               -60 - further, 60 + further)),
              "");
}

TEST_F(StagePlay, Stage008IsWrongForOneHandRaisedAndRightForBoth) {
    Start("008", 0.5);
    // The mother's hand rests with its centre at (-110, -270); how far up it is pulled alone.
    const struct {
        float dy;
        bool wrong;
    } cases[] = {{5, false}, {-40, false}, {50, true}, {160, true}};
    for (const auto& c : cases) {
        ASSERT_EQ(Play(fmt::format("drag \"Mum Hand\" to -110 {} 0.3", -270 + c.dy)), "");
        // Back to its resting height once let go, until its wave starts again.
        EXPECT_FLOAT_EQ(Named("Mum Hand").Size().y, 300) << c.dy;
        ASSERT_EQ(Play("wait 1.5"), "");
        EXPECT_EQ(Answer(), c.wrong ? std::optional<std::string>("wrong") : std::nullopt) << c.dy;
    }
    ASSERT_EQ(Play("press 1 \"Mum Hand\"\npress 2 \"Fiance Hand\"\nmove 1 -110 -200 0.3\n"
                   "move 2 110 -200 0.3\nwait 0.4\nrelease 2\nwait 0.25"),
              "");
    // The pass fades the two figures in (from 0.85) linearly: halfway after a quarter second.
    EXPECT_NEAR(Named("Mum").Get<Image>()->Alpha(), 0.925f, 0.01f);
    ASSERT_EQ(Play("expect right"), "");
}

TEST_F(StagePlay, Stage073ShrinksOnlyUnderAPinchOfTwoFingers) {
    Start("073", 0.5);
    Object& phone = Named("Phone");
    // One finger and three fingers leave it alone.
    ASSERT_EQ(Play("drag -200 0 to 200 0 0.5\nwait 0.2"), "");
    EXPECT_FLOAT_EQ(phone.Scale().x, 1);
    ASSERT_EQ(Play("press 1 -300 0\npress 2 300 0\npress 3 0 300\nmove 1 -30 0 0.5\n"
                   "move 2 30 0 0.5\nwait 0.6\nrelease 1\nrelease 2\nrelease 3"),
              "");
    EXPECT_FLOAT_EQ(phone.Scale().x, 1);
    ASSERT_EQ(Play("press 1 -300 0\npress 2 300 0\nmove 1 -30 0 0.8\nmove 2 30 0 0.8\n"
                   "wait 0.9\nrelease 1\nrelease 2\nexpect right\nwait 0.3"),
              "");
    EXPECT_NEAR(phone.Scale().x, 0.2f, 1e-3f);
}

TEST_F(StagePlay, Stage002CountsShakingOnlyOnceTheBottleHasBeenUpsideDown) {
    Start("002", 0.5);
    ASSERT_EQ(Play("shake 2\nwait 0.5"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    // Upside down for a moment; the strong frames of each short shake add up over 0.5 s, and a
    // shake at exactly the threshold of 2 g adds nothing.
    ASSERT_EQ(Play("tilt 0 1 0\nwait 0.1\ntilt 0 -1 0\nshake 0.3\nshake 1 2\nwait 1"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("shake 0.3\nexpect right"), "");
}

TEST_F(StagePlay, Stage078PoursOnlyWhatIsInTheBox) {
    Start("078", 0.5);
    ASSERT_EQ(Play("tilt 0 1 0\nwait 0.5\ntilt 0 -1 0"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    // Dropped beside the box, the word stays where it was let go.
    ASSERT_EQ(Play("drag \"Water\" to -400 300 0.4\nwait 0.5"), "");
    EXPECT_NEAR(Named("Water Group").AnchoredPosition().x, -400, 2);
    EXPECT_NEAR(Named("Water Group").AnchoredPosition().y, 300, 2);
    ASSERT_EQ(Play("drag \"Water\" to 0 -140 0.6\nwait 1.5\ntilt 0 1 0\nexpect right"), "");
}

TEST_F(StagePlay, Stage078BoxWarningGoesAfterItsEntranceAndFourTurns) {
    Start("078", 0.5);
    // Pops in over 0.3 s, then four turns whose waits add up to 0.8 s.
    ASSERT_EQ(Play("drag \"Box\" to 100 -200 0.3\nwait 0.6"), "");
    EXPECT_TRUE(Named("Empty").ActiveInHierarchy());
    ASSERT_EQ(Play("wait 0.5"), "");
    EXPECT_FALSE(Named("Empty").ActiveInHierarchy());
}

using FingersAndTiltPanels = testing::GameWorld;

// The panels are loaded only by the solution pop-up, which no script opens: each must load in
// every language and say its own solution there.
TEST_F(FingersAndTiltPanels, LoadAndSayTheirSolutionInEveryLanguage) {
    namespace fs = std::filesystem;
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* sku : {"002", "004", "008", "073", "078"}) {
            std::string error;
            Object* panel = templates->Instantiate(
                std::string("Prefabs/SolutionScene/SolutionPanel") + sku, nullptr, &error);
            ASSERT_TRUE(panel) << language << " " << sku << ": " << error;
            auto* solution = panel->Get<SolutionStagePanel>();
            ASSERT_TRUE(solution) << sku;
            const std::string said = solution->GetSolutionText();
            EXPECT_FALSE(said.empty() || said.starts_with("Solution")) << language << " " << sku;
            for (const std::string& term : {std::string("Clue") + sku + "_ClueText",
                                            std::string("Stage") + sku + "_QuestionText"})
                EXPECT_TRUE(texts.Has(term)) << language << " " << term;
            solution->PlaySolutionAnimation();
            t.Seconds(2);
            t.world.Destroy(*panel);
        }
    }
    t.Frames(1);
}

}  // namespace
}  // namespace wimbly
