#include <gtest/gtest.h>

#include <functional>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "stages/SecondSetStage.h"

namespace wimbly {
namespace {

// Three stages on their real templates, played as a player first tries them: the sun dragged onto
// the owl's tree (0007), a hold on the sleeping pig (097) and the knife of the fruit (041).
struct FairMovesTest : testing::GameRig {
    testing::AnswerCounter answers;

    void SetUp() override {
        GameRig::SetUp();
        t.world.SetPhysics(MakePhysics(t.world));
    }
    // Presses at `from`, moves in even steps, one a frame, to `to`, and lifts there.
    void Swipe(Vec2 from, Vec2 to, int steps = 12, std::function<void(int)> during = nullptr) {
        t.device.Press(0, from);
        t.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            t.device.Move(0, from + (to - from) * (float(i) / float(steps)));
            t.Frames(1);
            if (during) during(i);
        }
        t.device.Release(0, to);
        t.Frames(1);
    }
    void Tap(const Object& object) {
        t.device.Press(0, ScreenAt(object));
        t.device.Release(0, ScreenAt(object));
        t.Frames(2);
    }
    // A point of an object's rectangle, by fraction from its bottom left, on the screen.
    static Vec2 ScreenIn(const Object& object, Vec2 fraction) {
        const Rect r = object.WorldBounds();
        return testing::TestWorld::Screen(r.At(fraction) * Canvas::kUnitsPerWorldUnit);
    }
    static float AlphaOf(const Object& root, const char* name) {
        const Object* object = root.FindDeep(name);
        return object ? object->Get<Graphic>()->Alpha() : -1;
    }
};

// Night stays night until the sun comes onto the tree; then the day the move makes fades in over
// the sky and the hill, hiding the moon, and the owl sleeps.
TEST_F(FairMovesTest, TheSunOnTheTreeMakesItDay) {
    BaseStage* stage = MakeStage("0007");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    Object& sun = *root.FindDeep("Sun");
    const Object& tree = *root.FindDeep("Tree");
    // Dragged about the night sky, away from the tree: still night.
    Swipe(ScreenAt(sun), ScreenIn(tree, {1.3f, 0.9f}));
    t.Seconds(1);
    EXPECT_EQ(AlphaOf(root, "Day"), 0);
    EXPECT_EQ(answers.rights, 0);
    Swipe(ScreenAt(sun), ScreenIn(tree, {0.5f, 0.75f}));
    t.Seconds(1);
    EXPECT_EQ(answers.rights, 1);
    EXPECT_FLOAT_EQ(AlphaOf(root, "Day"), 1);
    EXPECT_FLOAT_EQ(AlphaOf(root, "Day Hill"), 1);
    EXPECT_EQ(root.FindDeep("Owl")->Get<Image>()->PictureName(), "stages/0007/owl-asleep");
}

// The whole pig takes the hold that wakes it: its face, its back, its rump and its belly.
TEST_F(FairMovesTest, AHoldAnywhereOnThePigWakesIt) {
    for (const Vec2 at :
         {Vec2(0.12f, 0.6f), Vec2(0.5f, 0.85f), Vec2(0.9f, 0.5f), Vec2(0.5f, 0.2f)}) {
        BaseStage* stage = MakeStage("097");
        ASSERT_TRUE(stage);
        Object& root = stage->GetObject();
        const Vec2 point = ScreenIn(*root.FindDeep("Pig"), at);
        t.device.Press(0, point);
        t.Seconds(3.1);
        const Object* awake = root.FindDeep("Awake Face");
        EXPECT_TRUE(awake && awake->ActiveInHierarchy()) << at.x << " " << at.y;
        t.device.Release(0, point);
        t.Seconds(1.6);
        EXPECT_TRUE(stage->IsGameOver()) << at.x << " " << at.y;
        stage->EndStage();
        t.world.Destroy(*root.Parent());
        t.Frames(1);
    }
}

// A swipe across an item cuts it as a tap does, a stroke starting on the board; each item is cut
// once, in the order the strokes reach them, and the knife follows the finger through the stroke
// and goes back to its place after.
TEST_F(FairMovesTest, TheKnifeCutsWhatASwipeCrossesAndFollowsTheFinger) {
    BaseStage* stage = MakeStage("041");
    ASSERT_TRUE(stage);
    Object& root = stage->GetObject();
    ASSERT_TRUE(root.FindDeep("Board") && root.FindDeep("Knife"));
    const Object& board = *root.FindDeep("Board");
    Object& knife = *root.FindDeep("Knife");
    const Object& cherry = *root.FindDeep("Cherry");
    const Object& pineapple = *root.FindDeep("Pineapple");
    const Vec2 rest = knife.AnchoredPosition();
    auto number = [&](const Object& item) {
        return item.Child(2)->GetInChildren<Text>()->GetText();
    };

    // From the board's top-left corner across the cherry's halves.
    float followed = 1e9f;
    Swipe(ScreenIn(board, {0.03f, 0.9f}), ScreenIn(cherry, {0.7f, 0.3f}), 12, [&](int step) {
        if (step != 12) return;
        const Vec2 at =
            testing::TestWorld::Screen(Vec2(knife.WorldPosition()) * Canvas::kUnitsPerWorldUnit);
        followed = glm::length(at - ScreenIn(cherry, {0.7f, 0.3f}));
    });
    EXPECT_LT(followed, 150) << "the knife is with the finger";
    EXPECT_EQ(number(cherry), "1");
    t.Seconds(1);
    EXPECT_EQ(knife.AnchoredPosition(), rest);

    // Across the cut cherry again (nothing more) and on over the pineapple.
    Swipe(ScreenIn(cherry, {0.1f, 0.5f}), ScreenIn(pineapple, {0.5f, 0.5f}), 20);
    EXPECT_EQ(number(cherry), "1");
    EXPECT_EQ(number(pineapple), "2");
    t.Seconds(1);
    Tap(*root.FindDeep("OK Button"));
    EXPECT_TRUE(stage->IsGameOver());
}

}  // namespace
}  // namespace wimbly
