#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// The fake display measures every character as half the font size, so a 100-unit font puts 50
// units to a character.
struct GraphicsTest : ::testing::Test {
    TestWorld t;
    Object& canvas = t.world.Create("Canvas");
    void SetUp() override { canvas.Add<Canvas>(); }

    Text& MakeText(const std::string& text, Vec2 size) {
        Object& object = t.world.Create("Text", &canvas);
        object.SetSizeDelta(size);
        auto& label = object.Add<Text>();
        label.SetFontSize(100);
        label.SetText(text);
        return label;
    }
    std::vector<DrawItem> Items(Graphic& graphic) {
        std::vector<DrawItem> items;
        graphic.Draw(items, Affine{}, palette::white);
        return items;
    }
};

TEST_F(GraphicsTest, TextWrapsAtSpacesAndBetweenWideCharacters) {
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
        float lastTop = 1e9f;
        for (const auto& item : Items(text)) {
            const auto& words = std::get<DrawItem::Words>(item.content);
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
    EXPECT_LE(fitted.DrawnSize() * 20 / 2, 500.f);
    EXPECT_GT(fitted.DrawnSize(), 40.f);

    auto& tagged = MakeText("tap <color=#CF2A11>red</color> now", {2000, 200});
    const auto items = Items(tagged);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(std::get<DrawItem::Words>(items[1].content).text, "red");
    EXPECT_EQ(items[1].color, palette::red);
    EXPECT_EQ(items[0].color, palette::white);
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
    EXPECT_FLOAT_EQ(items[0].fan[1].x - items[0].fan[0].x, 50);

    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillAmount(0.5f);
    items = Items(image);
    // From the centre, the fan sweeps from the top clockwise to the bottom.
    EXPECT_EQ(items[0].fan.front(), Vec2(0));
    EXPECT_NEAR(items[0].fan[1].y, 50, 1e-3);
    EXPECT_NEAR(items[0].fan.back().y, -50, 1e-3);
    EXPECT_GT(items[0].fan[items[0].fan.size() / 2].x, 0);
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
    t.Seconds(0.55);
    EXPECT_FLOAT_EQ(object.Scale().x, 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace wimbly
