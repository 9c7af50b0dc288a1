/*
 * Checks what UI objects draw and what a pointer hits on them. Some tests call Draw on a single
 * graphic and inspect its items in the object's own units; others draw the whole world into a
 * Frame, where sizes are in screen pixels and parents' masks and fades have been applied. The
 * fixture supplies a test world with one canvas, and time moves only when a test runs frames or
 * seconds on it.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Render.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// The fake display measures every character as half the font size, so a 100-unit font puts 50
// units to a character.
struct GraphicsTest : ::testing::Test {
    // Has to be declared before canvas, whose initialiser creates an object in this world.
    TestWorld t;
    Object& canvas = t.world.Create("Canvas");
    void SetUp() override { canvas.Add<Canvas>(); }

    // Makes a text under the canvas in a box of the given size. The font size is fixed at 100, so
    // an expected width is the character count times 50.
    Text& MakeText(const std::string& text, Vec2 size) {
        Object& object = t.world.Create("Text", &canvas);
        object.SetSizeDelta(size);
        auto& label = object.Add<Text>();
        label.SetFontSize(100);
        label.SetText(text);
        return label;
    }
    // Draws one graphic on its own, with a default transform and a white tint. Rects and fans
    // therefore come back around the object's centre, and the colours are the graphic's own.
    std::vector<DrawItem> Items(Graphic& graphic) {
        std::vector<DrawItem> items;
        graphic.Draw(items, Affine{}, palette::white);
        return items;
    }
};

TEST_F(GraphicsTest, TextWrapsAtSpacesAndBetweenWideCharacters) {
    // A width of 200 holds four characters of 50, so the text without spaces breaks after its
    // fourth character. A newline breaks the line however much room is left.
    const struct {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 400, {"one two", "three"}},  // "one two " fits 8 characters
        {"one two three", 1000, {"one two three"}},
        {"蘋果比西瓜重", 200, {"蘋果比西", "瓜重"}},
        {"first\nsecond", 1000, {"first", "second"}},
    };
    for (const auto& c : cases) {
        auto& text = MakeText(c.text, {c.width, 1000});
        std::vector<std::string> lines;
        // Starts above any real item, so the first item opens a line and lines.back() below never
        // meets an empty vector.
        float lastTop = 1e9f;
        for (const auto& item : Items(text)) {
            const auto& words = std::get<DrawItem::Words>(item.content);
            // Items do not carry a line number. The y axis points up, so a lower top edge means a
            // new line, and items at the same height are joined to the current one.
            if (item.rect.max.y < lastTop) lines.emplace_back();
            lastTop = item.rect.max.y;
            lines.back() += words.text;
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(GraphicsTest, TextFitsByShrinkingAndColourTagsMakeRuns) {
    auto& fitted = MakeText("a long line of words", {500, 100});
    fitted.SetWrap(false);
    fitted.SetFit(true, 10);
    // The text has 20 characters of half the font size each, so 500 units allow a size of at most
    // 50. The lower bound below catches a fit that shrinks much further than it needs to.
    EXPECT_LE(fitted.DrawnSize() * 20 / 2, 500.f);
    EXPECT_GT(fitted.DrawnSize(), 40.f);

    auto& tagged = MakeText("tap <color=#CF2A11>red</color> now", {2000, 200});
    const auto items = Items(tagged);
    // The tag splits the text into three runs: before, inside and after it.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(std::get<DrawItem::Words>(items[1].content).text, "red");
    EXPECT_EQ(items[1].color, palette::red);
    EXPECT_EQ(items[0].color, palette::white);
    // Only the 11 characters of "tap red now" count; the tags themselves take no width.
    EXPECT_FLOAT_EQ(tagged.PreferredWidth(), 11 * 50.f);
    const auto word = tagged.WordRect("red");
    ASSERT_TRUE(word);
    EXPECT_FLOAT_EQ(word->Size().x, 150);
}

TEST_F(GraphicsTest, FilledImagesDrawOnlyTheirShare) {
    Object& object = t.world.Create("Fill", &canvas);
    object.SetSizeDelta({200, 100});
    auto& image = object.Add<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.25f);
    auto items = Items(image);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].fan.size(), 4u);
    // A quarter of the 200 units of width is 50, and the four points of the fan are the corners of
    // that strip.
    EXPECT_FLOAT_EQ(items[0].fan[1].x - items[0].fan[0].x, 50);

    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillAmount(0.5f);
    items = Items(image);
    // From the centre, the fan sweeps from the top clockwise to the bottom.
    EXPECT_EQ(items[0].fan.front(), Vec2(0));
    // The rect is 100 tall and centred on zero, so its top is at 50 and its bottom at -50.
    EXPECT_NEAR(items[0].fan[1].y, 50, 1e-3);
    EXPECT_NEAR(items[0].fan.back().y, -50, 1e-3);
    // Both ends of a half turn look the same in either direction; the middle point lying to the
    // right is what shows it runs clockwise.
    EXPECT_GT(items[0].fan[items[0].fan.size() / 2].x, 0);
}

TEST_F(GraphicsTest, FillsAreClampedAndGoEitherWay) {
    Object& object = t.world.Create("Fill", &canvas);
    object.SetSizeDelta({200, 100});
    auto& image = object.Add<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.FillAmount(), 0);
    // The tween aims beyond the range, and its end value must be clamped just like a direct call.
    FillTo(object, 2, 0.1f);
    t.Seconds(0.1);
    EXPECT_EQ(image.FillAmount(), 1);

    // The object spans -100 to 100 by -50 to 50. A horizontal quarter is 50 units wide, from the
    // left edge for origin 0 and from the right for origin 1; vertical fills start at the bottom
    // for 0 and at the top for 1.
    const struct {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 min, max;  // of the fan's points
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.25f, {-100, -50}, {-50, 50}},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, {50, -50}, {100, 50}},
        {Image::FillMethod::Vertical, 0, true, 0.5f, {-100, -50}, {100, 0}},
        {Image::FillMethod::Vertical, 1, true, 0.5f, {-100, 0}, {100, 50}},
        // A quarter from the top: clockwise to the right edge, the other way to the left.
        {Image::FillMethod::Radial360, 0, true, 0.25f, {0, 0}, {100, 50}},
        {Image::FillMethod::Radial360, 0, false, 0.25f, {-100, 0}, {0, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.method) << " " << c.origin << " " << c.clockwise);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const auto items = Items(image);
        ASSERT_EQ(items.size(), 1u);
        // Inverted bounds, so the first point replaces both. The fan is compared by its bounds
        // because its point count and order differ between methods.
        Vec2 min(1e9f), max(-1e9f);
        for (Vec2 p : items[0].fan) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        EXPECT_NEAR(min.x, c.min.x, 1e-3);
        EXPECT_NEAR(min.y, c.min.y, 1e-3);
        EXPECT_NEAR(max.x, c.max.x, 1e-3);
        EXPECT_NEAR(max.y, c.max.y, 1e-3);
    }
}

TEST_F(GraphicsTest, TagAlphaMultipliesTheTextsAndAFaceChangeLaysOutAfresh) {
    auto& tagged = MakeText("a <color=#CF2A1180>b</color>", {2000, 200});
    tagged.SetAlpha(0.5f);
    auto items = Items(tagged);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::get<DrawItem::Words>(items[1].content).text, "b");
    EXPECT_NEAR(items[1].color.r, palette::red.r, 1e-3);
    // The tag's alpha 80 is 128 of 255, and multiplied by the text's 0.5 it gives about 0.25. The
    // run without a tag keeps 0.5.
    EXPECT_NEAR(items[1].color.a, 0.5f * 128 / 255, 1e-3);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);

    // The fake display draws other faces narrower.
    auto& text = MakeText("abcd", {1000, 200});
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 200);
    text.SetFont("regular");
    // Four characters at 40 units instead of 50. The old width of 200 here would mean that a
    // layout from the previous face was still in use.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 160);
    items = Items(text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<DrawItem::Words>(items[0].content).font, "regular");
    EXPECT_FLOAT_EQ(items[0].rect.Size().x, 160);
    text.SetFont("bold");  // the game's own face, by its name
    EXPECT_EQ(text.Font(), "");
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 200);
}

// Turned about the x axis, an object is drawn and hit foreshortened: at 60 degrees, half as tall.
TEST_F(GraphicsTest, ATurnAboutXIsDrawnAndHitForeshortened) {
    Object& object = t.world.Create("Tilted", &canvas);
    object.SetSizeDelta({400, 200});
    object.Add<Image>();
    object.SetRotationX(60);
    t.Frames(1);
    const Frame frame = t.world.Draw();
    const auto& item = frame.layers[0].items.back();
    // Pixels per canvas unit: 2272 units span a screen 1920 pixels wide, about 0.845 each.
    const float pixels = 1920.f / 2272.f;
    const Rect drawn = item.toScreen.Bounds(item.rect);
    EXPECT_NEAR(drawn.Size().x, 400 * pixels, 0.01);
    EXPECT_NEAR(drawn.Size().y, 100 * pixels, 0.01);
    auto& pointers = t.world.Pointers();
    // At 60 degrees the 200 units of height shrink to 100, which is 50 to each side of the centre.
    // So 40 is a hit and 60 a miss, although 60 would be inside the upright object.
    EXPECT_EQ(pointers.Raycast(TestWorld::Screen({0, 40})), &object);
    EXPECT_EQ(pointers.Raycast(TestWorld::Screen({0, 60})), nullptr);
    // With a turn about z as well, the tilt foreshortens the turned object along the screen's y.
    object.SetRotation(90);
    // After the quarter turn the 400 side stands upright, so this side is now the one halved, to
    // 200 units.
    EXPECT_NEAR(ScreenTransformOf(object).Bounds(object.LocalRect()).Size().y, 400 * 0.5f * pixels,
                0.01);
    RotateXTo(object, 0, 0.2f);
    t.Seconds(0.2);
    // Compared exactly: the tween has to land on its target and not merely near it.
    EXPECT_EQ(object.RotationX(), 0);
}

TEST_F(GraphicsTest, TheSiblingIndexIsTheDrawingOrderAndIsClamped) {
    std::vector<Object*> boxes;
    for (const char* name : {"a", "b", "c"}) {
        Object& box = t.world.Create(name, &canvas);
        box.SetSizeDelta({100, 100});
        // Gives each box its own red value, 0, 0.25 and 0.5, by which order() recognises it in the
        // drawn frame.
        box.Add<Image>().SetColor(Color(float(boxes.size()) / 4, 0, 0, 1));
        boxes.push_back(&box);
    }
    auto order = [&] {
        std::string names;
        // The frame is kept in a local so that its items outlive the loop over them.
        const Frame frame = t.world.Draw();
        for (const auto& item : frame.layers.at(0).items) {
            for (Object* box : boxes) {
                if (box->Get<Image>()->GetColor() == item.color) names += box->Name();
            }
        }
        return names;
    };
    EXPECT_EQ(order(), "abc");
    // With three siblings the last index is 2, so 99 puts a at the end, where it is drawn last.
    boxes[0]->SetSiblingIndex(99);
    EXPECT_EQ(boxes[0]->SiblingIndex(), 2);
    EXPECT_EQ(order(), "bca");
    boxes[2]->SetSiblingIndex(-5);
    EXPECT_EQ(boxes[2]->SiblingIndex(), 0);
    EXPECT_EQ(order(), "cba");
    // What is drawn last is on top, and takes the finger.
    EXPECT_EQ(t.world.Pointers().Raycast(TestWorld::Screen({0, 0})), boxes[0]);
}

TEST_F(GraphicsTest, NineSliceKeepsItsCorners) {
    Object& object = t.world.Create("Slice", &canvas);
    object.SetSizeDelta({400, 200});
    auto& image = object.Add<Image>();
    image.SetPicture("ui/box");
    image.SetSlice({0.25f, 0.25f, 0.25f, 0.25f}, {30, 30, 30, 30});
    const auto items = Items(image);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].rect.Size(), Vec2(30, 30));
    // The borders of 30 are taken from both sides: 400 - 60 is 340 and 200 - 60 is 140. Only the
    // middle piece stretches both ways.
    EXPECT_EQ(items[4].rect.Size(), Vec2(340, 140));
}

TEST_F(GraphicsTest, MasksClipAndGroupsFade) {
    Object& mask = t.world.Create("Mask", &canvas);
    mask.SetSizeDelta({100, 100});
    mask.Add<Mask>();
    mask.Add<CanvasGroup>().SetAlpha(0.5f);
    Object& inside = t.world.Create("Inside", &mask);
    inside.SetSizeDelta({400, 400});
    inside.Add<Image>();
    t.Frames(1);
    const Frame frame = t.world.Draw();
    ASSERT_EQ(frame.layers.size(), 1u);
    // The inner image is the deepest object and so the last item. It is 400 wide and opaque, so
    // both the clip and the alpha seen here come from its parent.
    const auto& item = frame.layers[0].items.back();
    EXPECT_FLOAT_EQ(item.color.a, 0.5f);
    EXPECT_NEAR(item.clip.Size().x, 100 * 1920.f / 2272.f, 0.01);
}

TEST_F(GraphicsTest, TemplateTweensPlayLoopAndReportTheirEnd) {
    Object& object = t.world.Create("Pulse", &canvas);
    auto& player = object.Add<TweenPlayer>();
    player.scale = Vec3(2);
    player.time = 0.5f;
    player.loops = 2;
    player.loopType = "yoyo";
    int ends = 0;
    player.onComplete = [&] { ++ends; };
    player.Play();
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(object.Scale().x, 2);
    EXPECT_EQ(ends, 0);
    // The second loop runs back from 2 to 1. The extra 0.05 seconds carry the player past its end,
    // and onComplete must still have been called only once.
    t.Seconds(0.55);
    EXPECT_FLOAT_EQ(object.Scale().x, 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace wimbly
