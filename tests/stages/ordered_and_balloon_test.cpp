#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "stages/Stage094.h"
#include "stages/Stage096.h"

namespace wimbly {
namespace {

using testing::TestWorld;

struct StageTest : ::testing::Test {
    TestWorld t;
    Object& canvas = t.world.Create("Canvas");
    StageTest() { canvas.Add<Canvas>(); }

    Object& Make(const std::string& name, Object& parent, Vec2 at = Vec2(0),
                 Vec2 size = Vec2(100)) {
        Object& object = t.world.Create(name, &parent);
        object.SetSizeDelta(size);
        object.SetAnchoredPosition(at);
        return object;
    }
};

TEST_F(StageTest, BoxesGoInOrderWithTheGiftFourthAndNothingCountsAfterTheFifth) {
    Object& root = Make("Stage096", canvas);
    auto& stage = root.Add<Stage096>();
    std::vector<Object*> boxes;
    for (const char* name :
         {"Box 01 Group", "Box 02 Group", "Box 03 Group", "Gift 2 Group", "Box 05 Group"})
        boxes.push_back(&Make(name, root));
    stage.m_box01Group = boxes[0];
    stage.m_box02Group = boxes[1];
    stage.m_box03Group = boxes[2];
    stage.m_box04Group = boxes[3];
    stage.m_box05Group = boxes[4];

    // Three right, then the fifth box in the gift's place: everything comes back.
    for (int i = 0; i < 3; ++i) stage.PressBox(*boxes[size_t(i)]);
    EXPECT_FALSE(boxes[2]->ActiveSelf());
    stage.PressBox(*boxes[4]);
    EXPECT_EQ(stage.m_ansIndex, 0);
    for (Object* box : boxes) EXPECT_TRUE(box->ActiveSelf());
    EXPECT_FALSE(stage.IsGameOver());

    for (Object* box : boxes) stage.PressBox(*box);
    EXPECT_TRUE(stage.IsGameOver());
    EXPECT_EQ(stage.m_ansIndex, 5);
    // A press after the fifth has no sixth name to compare with and changes nothing.
    boxes[0]->SetActive(true);
    stage.PressBox(*boxes[0]);
    EXPECT_EQ(stage.m_ansIndex, 5);
    EXPECT_TRUE(boxes[0]->ActiveSelf());
}

// Four balloons over a bed of pins, as the template lays them out.
struct BalloonTest : StageTest {
    Object& root = Make("Stage094", canvas, Vec2(0), Vec2(1278, 2272));
    Stage094& stage = root.Add<Stage094>();
    std::vector<Object*> groups;

    BalloonTest() {
        Object& view = Make("m_view", root, Vec2(0), Vec2(1278, 2272));
        stage.m_view = &view;
        // Anchored to the bottom edge, where the stage keeps it.
        Object& pins = Make("Pins", view, Vec2(0), Vec2(1278, 140));
        pins.SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 0));
        stage.m_acupuncturePanel = &pins;
        stage.m_cornerImage = &Make("Corner", view).Add<Image>();
        stage.m_showAlertText = &Make("Hint", view).Add<Text>();
        stage.m_explainText = &Make("Explain", view).Add<Text>();
        int i = 0;
        for (const char* colour : {"Red", "Yellow", "Orange", "Blue"}) {
            Object& group = Make(std::string(colour) + " Balloon Group", view,
                                 Vec2(-450 + 300 * i++, 300), Vec2(300, 480));
            Make("Picture", group);
            Make("Burst", group).SetActive(false);
            Make("Detect Panel", group, Vec2(0, 60), Vec2(240, 260));
            groups.push_back(&group);
        }
        stage.m_redBalloonGroup = groups[0];
        stage.m_yellowBalloonGroup = groups[1];
        stage.m_orangeBalloonGroup = groups[2];
        stage.m_blueBalloonGroup = groups[3];
        stage.PrepareView();
        stage.StartStage();
        t.Frames(2);
    }

    void PopThree() {
        for (int i = 0; i < 3; ++i) {
            stage.DragBalloonTo(*groups[size_t(i)], Vec2(0, -1000));
            t.Seconds(0.4);
        }
    }
};

TEST_F(BalloonTest, ThreeBurstsFloatTheLastToTheCentreAndPassASecondLater) {
    // Let go away from the pins: a wrong answer, and the balloon goes home.
    stage.DragBalloonTo(*groups[0], Vec2(100, 0));
    stage.LetGoOf(*groups[0]);
    EXPECT_EQ(groups[0]->AnchoredPosition(), Vec2(-450, 300));
    EXPECT_EQ(stage.m_brokenBalloonCount, 0);

    PopThree();
    EXPECT_EQ(stage.m_brokenBalloonCount, 3);
    EXPECT_FALSE(groups[0]->ActiveSelf());
    EXPECT_TRUE(stage.m_isPassGame);
    EXPECT_FALSE(stage.IsGameOver());
    t.Seconds(0.8);
    EXPECT_TRUE(stage.IsGameOver());
    EXPECT_EQ(groups[3]->LocalPosition(), Vec3(0));
}

TEST_F(BalloonTest, TheDelayedPassGoesWithTheStage) {
    testing::AnswerCounter answers;
    PopThree();
    ASSERT_TRUE(stage.m_isPassGame);
    t.world.Destroy(root);
    // Nothing of the stage is left to run, and the pass it had pending never comes.
    t.Frames(2);
    EXPECT_EQ(t.world.Tweens().Count(), 0u);
    t.Seconds(2);
    EXPECT_EQ(answers.rights, 0);
    EXPECT_EQ(answers.wrongs, 0);
}

using TiltTapBulbBalloonTemplates = testing::GameWorld;

// The tilt, ordered-tap, bulb and balloon stages with their panels, on the real templates and
// texts: each loads in every language, and has its question, clue and solution text there (029's
// panel says its own words).
TEST_F(TiltTapBulbBalloonTemplates, EveryStageAndPanelLoadsInEveryLanguage) {
    namespace fs = std::filesystem;
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const std::string sku : {"036", "029", "005", "096", "077", "094"}) {
            ExpectStageAndPanelLoad(sku, language);
            for (const std::string& term :
                 {"Stage" + sku + "_QuestionText", "Clue" + sku + "_ClueText"})
                EXPECT_TRUE(texts.Has(term)) << language << " " << term;
            if (sku != "029") {
                EXPECT_TRUE(texts.Has("Solution" + sku + "_SolutionText")) << language << sku;
            }
        }
    }
    t.Frames(1);
}

}  // namespace
}  // namespace wimbly
