#include <gtest/gtest.h>

#include <string>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/GameMgr.h"

namespace wimbly {
namespace {

// The stages whose templates give their answers, on their real templates and texts, with a game
// manager of our own, driven through the fingers of the test world.
struct BoundStagesTest : testing::GameRig {
    void Tap(const Object& object) {
        t.device.Press(0, ScreenAt(object));
        t.Frames(1);
        t.device.Release(0, ScreenAt(object));
        t.Frames(2);
    }
    static bool Shown(const Object& root, const char* name) {
        const Object* object = root.FindDeep(name);
        return object && object->ActiveInHierarchy();
    }
};

// Every press of a picture is wrong and so is every release, so one tap costs two; a dragged
// picture goes home on release. Only coming back from the background passes, once, and not
// when a rewarded video sent the game away.
TEST_F(BoundStagesTest, TheOwlVanishesOnlyWhenTheGameComesBack) {
    BaseStage* stage = MakeStage("084");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    testing::AnswerCounter answers;
    Tap(*root.FindDeep("Owl"));
    EXPECT_EQ(answers.wrongs, 2);

    Object& book = *root.FindDeep("Book");
    const Vec2 home = book.AnchoredPosition();
    t.device.Press(0, ScreenAt(book));
    t.Frames(12);  // past the tap bounce, which holds the drag
    t.device.Move(0, ScreenAt(book) + Vec2(-150, 200));
    t.Frames(1);
    t.device.Move(0, ScreenAt(book) + Vec2(-300, 400));
    t.Frames(1);
    EXPECT_NE(book.AnchoredPosition(), home);
    t.device.Release(0, ScreenAt(book));
    t.Frames(1);
    EXPECT_EQ(book.AnchoredPosition(), home);
    EXPECT_EQ(answers.wrongs, 4);

    game->isWatchingVideo = true;
    stage->ResumeStage();
    EXPECT_EQ(answers.rights, 0);
    game->isWatchingVideo = false;
    stage->ResumeStage();
    stage->ResumeStage();
    EXPECT_EQ(answers.rights, 1);
}

// The patches drop off on their own clock (the shorts' first one half a second after the
// second), and the right button passes whenever it is pressed, once.
TEST_F(BoundStagesTest, ThePatchesFallOffOnTimeAndTheRightButtonStillPasses) {
    struct Case {
        const char* sku;
        const char* late;   // the patch that starts falling last
        const char* early;  // the one that starts at 1 s
        const char* answer;
    };
    for (const Case& c :
         {Case{"019", "Tear", "Tear", "Answer 4"}, Case{"024", "Tear A", "Tear B", "Answer 5"}}) {
        BaseStage* stage = MakeStage(c.sku);
        ASSERT_TRUE(stage);
        Object& root = stage->GetObject();
        const float start = root.FindDeep(c.late)->LocalPosition().y;
        EXPECT_EQ(start, c.sku == std::string("019") ? 135 : 70) << c.sku;
        t.Seconds(1.3);
        EXPECT_LT(root.FindDeep(c.early)->LocalPosition().y, start) << c.sku;
        if (c.late != std::string(c.early)) {
            EXPECT_EQ(root.FindDeep(c.late)->LocalPosition().y, start) << c.sku;
        }
        t.Seconds(3);
        EXPECT_FALSE(Shown(root, c.late)) << c.sku;
        EXPECT_FALSE(Shown(root, c.early)) << c.sku;

        testing::AnswerCounter answers;
        Object& button = *root.FindDeep(c.answer);
        Tap(button);
        Tap(button);
        EXPECT_EQ(answers.rights, 1) << c.sku;
        EXPECT_FALSE(button.Get<Button>()->Interactable()) << c.sku;
        t.world.Destroy(*root.Parent());
        t.Frames(1);
    }
}

// Tom draws the family tree from the mother down; the explanation shows once it is full and the
// pass comes a second later. A second press during the drawing starts nothing over. The
// question starts a little narrow.
TEST_F(BoundStagesTest, TomDrawsTheTreeOnceAndPassesASecondAfterIt) {
    BaseStage* stage = MakeStage("082");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    EXPECT_FLOAT_EQ(root.FindDeep("Question")->Scale().x, 0.95f);
    testing::AnswerCounter answers;
    Object& tom = *root.FindDeep("Choice Tom");
    Tap(tom);
    EXPECT_FALSE(Shown(root, "Choices"));
    Image& tree = *root.FindDeep("Family Tree")->Get<Image>();
    int frames = 0;
    while (tree.FillAmount() < 1 && frames < 120) {
        t.Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 44);  // 0.2 s, then 0.02 a frame from 0.12
    EXPECT_LE(frames, 60);
    t.Frames(1);
    EXPECT_TRUE(Shown(root, "m_explainText"));
    EXPECT_EQ(answers.rights, 0);
    root.FindDeep("Choices")->SetActive(true);
    Tap(tom);  // a further press, made possible by hand
    t.Seconds(1);
    EXPECT_EQ(answers.rights, 1);
}

}  // namespace
}  // namespace wimbly
