/*
 * Drives two stages through simulated time and checks which answers reach the rig's rights and
 * wrongs. The pan test replays scripted entries, exits and waits against a sensor, building a
 * fresh stage for each case; the button test compares the same click before and after a piece has
 * left a sensor. Pieces are moved by setting their positions, so frames must run after a move
 * before its effect is checked. A last test loads templates and looks up their texts for three
 * languages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../GameData.h"
#include "../StageRig.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "stages/components/Sensors.h"
#include "stages/components/YolkSensor.h"
#include "stages/nStage14.h"
#include "stages/nStage22.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// A stage under a canvas with physics, its answers caught in the play screen's place.
using SecondSetMovesTest = testing::CanvasRig;

// Steps of a pan scene: a piece goes in or out, or time passes.
struct Step {
    // In puts the piece at the pan's centre and Out returns it to its own starting place; both
    // ignore seconds. Wait uses only seconds, so its piece name is left empty.
    enum Kind { In, Out, Wait } kind;
    const char* piece;
    double seconds = 0;
};

TEST_F(SecondSetMovesTest, ThePanPassesOnlyTheYolkAlone) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool passes;
    };
    // The yolk starts 900 above the pan and the egg 900 below, so neither begins at the centre and
    // they don't share a resting place.
    const Vec2 away(0, 900);
    const std::vector<Case> cases{
        {"the yolk alone", {{Step::In, "Yolk"}, {Step::Wait, "", 0.6}}, true},
        {"the egg alone", {{Step::In, "Egg"}, {Step::Wait, "", 0.6}}, false},
        {"the egg follows within half a second",
         {{Step::In, "Yolk"}, {Step::Wait, "", 0.2}, {Step::In, "Egg"}, {Step::Wait, "", 0.6}},
         false},
        {"the egg comes and goes again in time",
         {{Step::In, "Yolk"},
          {Step::In, "Egg"},
          {Step::Wait, "", 0.1},
          {Step::Out, "Egg"},
          {Step::Wait, "", 0.6}},
         true},
        {"the yolk comes in after the egg, which then leaves",
         {{Step::In, "Egg"},
          {Step::Wait, "", 0.1},
          {Step::In, "Yolk"},
          {Step::Wait, "", 0.1},
          {Step::Out, "Egg"},
          {Step::Wait, "", 0.8}},
         false},
        // Counting alone would pass here: the yolk is gone and one other thing is inside.
        {"the yolk swaps with the egg before the check",
         {{Step::In, "Yolk"},
          {Step::Wait, "", 0.1},
          {Step::Out, "Yolk"},
          {Step::In, "Egg"},
          {Step::Wait, "", 0.6}},
         false},
    };
    for (const auto& c : cases) {
        // The fixture lives through the whole loop, so a pass from the previous case would
        // otherwise be counted in this one.
        rights = 0;
        Object& root = t.world.Create("Stage00014", &canvas);
        root.Add<nStage14>();
        Object& pan = BoxPiece("Pan", Vec2(0), root, true);
        auto& sensor = pan.Add<YolkSensor>();
        Object& yolk = BoxPiece("Yolk", away, root);
        Object& egg = BoxPiece("Egg", -away, root);
        t.Frames(3);
        for (const Step& step : c.steps) {
            // A Wait's empty name picks the egg here, which is harmless because that step moves
            // nothing.
            Object& piece = std::string(step.piece) == "Yolk" ? yolk : egg;
            if (step.kind == Step::In) piece.SetAnchoredPosition(Vec2(0));
            if (step.kind == Step::Out) piece.SetAnchoredPosition(&piece == &yolk ? away : -away);
            if (step.kind == Step::Wait) t.Seconds(step.seconds);
            // Two frames follow every step, waits included, so an Out and the In after it are
            // never merged into one frame.
            t.Frames(2);
        }
        // An exact count also catches a pass that is told twice.
        EXPECT_EQ(rights, c.passes ? 1 : 0) << c.name << ", count " << sensor.Counter();
        t.world.Destroy(root);
        t.Frames(2);
    }
}

TEST_F(SecondSetMovesTest, TheRightButtonCountsOnlyOnceSomethingLeftTheSensor) {
    Object& root = t.world.Create("Stage00022", &canvas);
    auto& stage = root.Add<nStage22>();
    Object& decoy = t.world.Create("Decoy", &root);
    decoy.Add<Image>();
    decoy.Add<Button>();
    // The decoy joins the list before any frame of the stage has run.
    stage.wrongClicks.emplace_back(&decoy);
    BoxPiece("Area", Vec2(0), root, true).Add<TapSensor>();
    Object& cap = BoxPiece("Cap", Vec2(0), root);
    // The cap starts on the area and stays there for three frames, so the first clicks come before
    // anything has left.
    t.Frames(3);

    decoy.Get<Button>()->Click();
    stage.CorrectClick();
    // One wrong comes from the decoy and one from the correct click made too early.
    EXPECT_EQ(wrongs.size(), 2u);
    EXPECT_EQ(rights, 0);

    cap.SetAnchoredPosition(Vec2(0, 800));
    // Without these frames the cap would be back before any frame had run with it outside.
    t.Frames(3);
    // Back over the area, the cap does not take the permission away.
    cap.SetAnchoredPosition(Vec2(0));
    t.Frames(3);
    stage.CorrectClick();
    EXPECT_EQ(rights, 1);
    decoy.Get<Button>()->Click();
    // The earlier two wrongs are still counted, so the decoy's second click makes three: it stays
    // wrong even after the right answer.
    EXPECT_EQ(wrongs.size(), 3u);
}

using SecondSetMovesTemplates = testing::GameWorld;

// Each of these stages and panels is made from its template in every language, with every term
// its pop-ups ask for.
TEST_F(SecondSetMovesTemplates, LoadInEveryLanguage) {
    namespace fs = std::filesystem;
    const char* skus[] = {"00014", "00016", "00017", "00018", "00021",
                          "00022", "00023", "00024", "00025"};
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        // Stops the test if the language can't be set, since the lookups below would then not be
        // testing it.
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const std::string sku : skus) {
            ExpectStageAndPanelLoad(sku, language);
            for (const std::string& term :
                 {"Clue" + sku + "_ClueText", "Solution" + sku + "_SolutionText",
                  "Stage" + sku + "_QuestionText"})
                EXPECT_TRUE(texts.Has(term)) << language << " " << term;
        }
    }
    t.Frames(1);
}

}  // namespace
}  // namespace wimbly
