#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../GameData.h"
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
struct SecondSetMovesTest : ::testing::Test {
    TestWorld t;
    int rights = 0, wrongs = 0;
    PlayScreenAnswers::Listener previous;
    Object& canvas = t.world.Create("Canvas");

    SecondSetMovesTest() {
        t.world.SetPhysics(MakePhysics(t.world));
        canvas.Add<Canvas>();
        previous =
            PlayScreenAnswers::SetListener({[this] { ++rights; }, [this](Vec2) { ++wrongs; }});
    }
    ~SecondSetMovesTest() override { PlayScreenAnswers::SetListener(previous); }

    Object& Box(const std::string& name, Vec2 at, Object& parent, bool trigger = false) {
        Object& object = t.world.Create(name, &parent);
        object.SetSizeDelta(Vec2(100));
        object.SetAnchoredPosition(at);
        object.Add<BoxCollider>().SetTrigger(trigger);
        return object;
    }
};

// Steps of a pan scene: a piece goes in or out, or time passes.
struct Step {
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
        rights = 0;
        Object& root = t.world.Create("Stage00014", &canvas);
        root.Add<nStage14>();
        Object& pan = Box("Pan", Vec2(0), root, true);
        auto& sensor = pan.Add<YolkSensor>();
        Object& yolk = Box("Yolk", away, root);
        Object& egg = Box("Egg", -away, root);
        t.Frames(3);
        for (const Step& step : c.steps) {
            Object& piece = std::string(step.piece) == "Yolk" ? yolk : egg;
            if (step.kind == Step::In) piece.SetAnchoredPosition(Vec2(0));
            if (step.kind == Step::Out) piece.SetAnchoredPosition(&piece == &yolk ? away : -away);
            if (step.kind == Step::Wait) t.Seconds(step.seconds);
            t.Frames(2);
        }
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
    stage.wrongClicks.emplace_back(&decoy);
    Box("Area", Vec2(0), root, true).Add<TapSensor>();
    Object& cap = Box("Cap", Vec2(0), root);
    t.Frames(3);

    decoy.Get<Button>()->Click();
    stage.CorrectClick();
    EXPECT_EQ(wrongs, 2);
    EXPECT_EQ(rights, 0);

    cap.SetAnchoredPosition(Vec2(0, 800));
    t.Frames(3);
    // Back over the area, the cap does not take the permission away.
    cap.SetAnchoredPosition(Vec2(0));
    t.Frames(3);
    stage.CorrectClick();
    EXPECT_EQ(rights, 1);
    decoy.Get<Button>()->Click();
    EXPECT_EQ(wrongs, 3);
}

using SecondSetMovesTemplates = testing::GameWorld;

// Each of these stages and panels is made from its template in every language, with every term
// its pop-ups ask for.
TEST_F(SecondSetMovesTemplates, LoadInEveryLanguage) {
    namespace fs = std::filesystem;
    const char* skus[] = {"00014", "00016", "00017", "00018", "00021",
                          "00022", "00023", "00024", "00025"};
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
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
