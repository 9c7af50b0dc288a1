/*
 * Exercises the framework's small helpers against a fake device and display: object pools,
 * resource loading, screen edges, placement, touch input and text labels. Each test builds its own
 * world first and only then reaches a helper through its Instance() or adds it as a component.
 * Input, time and physics move on only when a test runs frames or seconds, so a change made on the
 * fake device is followed by a frame before it is checked. The expected positions rest on a main
 * camera that sees 11.36 units up and down from its centre on a 1080 by 1920 screen.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "engine/Templates.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuInputMgr.h"
#include "framework/ZuLabel.h"
#include "framework/ZuObjectMgr.h"
#include "framework/ZuPositioningMgr.h"
#include "framework/ZuResolutionMgr.h"
#include "framework/ZuResourceMgr.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// A world with templates and pictures read from a temporary asset folder.
struct AssetWorld {
    // Members are built in this order and destroyed in reverse. The templates take both the world
    // and the folder's path, so they come last, and the folder outlives everything that reads from
    // it.
    testing::TempFolder assets;
    TestWorld t;
    Templates templates{t.world, assets.Path()};

    // Points the fake device at the same folder as the templates, so a file written once is there
    // for both.
    AssetWorld() { t.device.assets = assets.Path(); }
    // A file stream does not create folders, so the parent folders are made first. The stream is a
    // temporary that closes at the end of its statement, which puts the text on disk before the
    // next call reads it.
    void Write(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories((assets / file).parent_path());
        std::ofstream(assets / file) << text;
    }
};

// An empty entry becomes the word "null", so a spawn that gave nothing shows up in the comparison
// instead of being dereferenced.
std::vector<std::string> NamesOf(const std::vector<Object*>& objects) {
    std::vector<std::string> names;
    for (Object* object : objects) names.push_back(object ? object->Name() : "null");
    return names;
}

// ResetAll switches the copies off but does not rewind the pool's turn. With three copies, two
// spawns give Coin0 and Coin1; after the reset the next three give Coin2, then wrap round to Coin0
// and Coin1.
TEST(ZuObjectMgr, HandsOutCopiesInTurnAndKeepsItsPlaceOverAReset) {
    AssetWorld w;
    w.Write("Prefabs/Pool/Coin.xml", R"(<Object name="Coin"/>)");
    Object& parent = w.t.world.Create("Coins");
    ZuObjectMgr& pools = *ZuObjectMgr::Instance();
    // The template is found at Prefabs/Pool/Coin, and the copies go under the object named
    // "Coins", which has to exist by now. They start inactive.
    pools.AddNewObject("Coin", "Pool/", 3, "Coins", nullptr);
    ASSERT_EQ(pools.objectContainer["Coin"].size(), 3u);
    for (auto& copy : pools.objectContainer["Coin"]) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), &parent);
    }
    std::vector<Object*> handed;
    for (int i = 0; i < 2; ++i) handed.push_back(pools.Spawn2D("Coin", {i, 2}));
    pools.ResetAll();
    EXPECT_FALSE(handed[0]->ActiveSelf());
    for (int i = 0; i < 3; ++i) handed.push_back(pools.Spawn2D("Coin", {i, 2}));
    EXPECT_EQ(NamesOf(handed),
              (std::vector<std::string>{"Coin0", "Coin1", "Coin2", "Coin0", "Coin1"}));
    EXPECT_TRUE(handed.back()->ActiveSelf());
    // The last spawn of the second loop ran with i = 2, hence x = 2; a 2D spawn leaves z at 0.
    EXPECT_EQ(handed.back()->LocalPosition(), Vec3(2, 2, 0));

    // A second batch joins the same pool, numbered from 0 again.
    pools.AddNewObject("Coin", "Pool/", 2, "Coins", nullptr);
    ASSERT_EQ(pools.objectContainer["Coin"].size(), 5u);
    EXPECT_EQ(pools.objectContainer["Coin"][3]->Name(), "Coin0");

    Object* moved = pools.ChangeParent("Coin", &w.t.world.Root(), true);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Parent(), &w.t.world.Root());
    EXPECT_TRUE(moved->ActiveSelf());

    // The pool map is checked at once, the scene only after a frame has run. The copy moved to the
    // root is no longer a child of Coins, so the count of 0 does not cover it.
    pools.DestroyAll();
    EXPECT_TRUE(pools.objectContainer.empty());
    w.t.Frames(1);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(ZuObjectMgr, MissingTemplatesEmptyPoolsAndDestroyedCopiesAreHarmless) {
    AssetWorld w;
    ZuObjectMgr& pools = *ZuObjectMgr::Instance();
    pools.AddNewObject("Nowhere", 4, "");
    EXPECT_TRUE(pools.objectContainer["Nowhere"].empty());
    EXPECT_EQ(pools.Spawn3D("Nowhere", Vec3(1)), nullptr);
    EXPECT_EQ(pools.Spawn2D("NeverMade", Vec2(1)), nullptr);
    EXPECT_EQ(pools.ChangeParent("NeverMade", "Root", true), nullptr);

    // A copy with a moving body comes back at rest where it is asked for; a destroyed copy
    // reads as none.
    w.Write("Prefabs/Ball.xml", R"(<Object name="Ball"><Body type="dynamic"/></Object>)");
    // This object is created without a Body, yet the pooled copy has one: the copies come from the
    // template with the same name, not from the object's own components.
    Object& model = w.t.world.Create("Ball");
    pools.AddNewObject(model, 2, "");
    ASSERT_EQ(pools.objectContainer["Ball"].size(), 2u);
    w.t.world.Destroy(*pools.objectContainer["Ball"][0]);
    Object* moving = pools.objectContainer["Ball"][1].Get();
    moving->SetActive(true);
    // Two frames of motion give the copy both a speed and a displaced position, so the spawn below
    // has to undo both.
    moving->Get<Body>()->SetVelocity({3, 4});
    w.t.Frames(2);
    moving->SetActive(false);
    // The turn falls on the destroyed first copy. It yields null but still uses up that turn, so
    // the next call reaches the second copy.
    EXPECT_EQ(pools.Spawn2D("Ball", {0, 0}), nullptr);
    EXPECT_EQ(pools.Spawn2D("Ball", {1, 2}), moving);
    EXPECT_EQ(moving->Get<Body>()->Velocity(), Vec2(0));
    EXPECT_NEAR(moving->LocalPosition().y, 2, 1e-4f);
    w.t.Frames(3);
    // Gravity pulls it down, but nothing carries it sideways.
    EXPECT_NEAR(moving->LocalPosition().x, 1, 1e-4f);
}

TEST(ZuResourceMgr, LoadsByPathAndCachesSheetsFirstNameWins) {
    AssetWorld w;
    w.Write("Prefabs/Card.xml", R"(<Object name="Card"/>)");
    // Only the paths matter here. The sizes checked below come from the display's picture list,
    // keyed by path without extension, so the same stub text serves for svg and png alike.
    for (const char* file : {"sheetA/a.svg", "sheetA/b.png", "sheetB/a.svg", "sheetB/c.svg"})
        w.Write(std::filesystem::path("pictures") / file, "<svg/>");
    w.t.display.pictures = {{"sheetA/a", {10, 10}},
                            {"sheetA/b", {20, 20}},
                            {"sheetB/a", {30, 30}},
                            {"sheetB/c", {40, 40}},
                            {"ui/box", {100, 50}}};
    ZuResourceMgr& resources = *ZuResourceMgr::Instance();

    EXPECT_NE(resources.LoadPrefab("Prefabs/Card"), nullptr);
    EXPECT_EQ(resources.LoadPrefab("Prefabs/None"), nullptr);
    Object* card = resources.LoadPrefabAsGameObject("Prefabs/Card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Name(), "Card");
    EXPECT_EQ(resources.LoadPrefabAsGameObject("Prefabs/None"), nullptr);
    EXPECT_EQ(resources.LoadAudioClip("click"), "click");
    EXPECT_EQ(resources.LoadSprite("missing"), nullptr);
    Object* box = resources.LoadSpriteObj("ui/box");
    EXPECT_EQ(box->Name(), "ui/box");
    EXPECT_EQ(box->Size(), Vec2(100, 50));

    EXPECT_EQ(resources.LoadSpriteFromSpritesheet("a"), nullptr);
    // The first picture cached under a name stays, so a name left in the cache would win over the
    // sheets loaded next. Here "a" is in both sheets and keeps sheetA's 10 by 10, while "c" is
    // only in sheetB and gives 40 by 40.
    resources.ClearSpritesheetCache();
    resources.InitSpritesheet("sheetA");
    resources.InitSpritesheet("sheetB");
    ASSERT_TRUE(resources.LoadSpriteFromSpritesheet("a"));
    EXPECT_EQ(resources.LoadSpriteFromSpritesheet("a")->NaturalSize(), Vec2(10, 10));
    EXPECT_EQ(resources.LoadSpriteFromSpritesheet("c")->NaturalSize(), Vec2(40, 40));
    Object* b = resources.LoadSpriteObjFromSpritesheet("b");
    EXPECT_EQ(b->Name(), "b");
    EXPECT_TRUE(b->Get<Image>()->HasPicture());
    // An unknown picture name still yields an object with an Image, only without a picture, unlike
    // LoadPrefabAsGameObject, which gives null for an unknown path.
    EXPECT_FALSE(resources.LoadSpriteObjFromSpritesheet("zzz")->Get<Image>()->HasPicture());
    resources.ClearSpritesheetCache();
    EXPECT_EQ(resources.LoadSpriteFromSpritesheet("a"), nullptr);
}

TEST(ZuResolutionMgr, EdgesAreTheMainCamerasView) {
    TestWorld t;
    ZuResolutionMgr& resolution = *ZuResolutionMgr::Instance();
    // Half the view's height times the screen's aspect ratio: 11.36 * 1080 / 1920 = 6.39.
    const float halfWidth = 11.36f * 1080 / 1920;
    EXPECT_EQ(resolution.GetScreenWidth(), 1080);
    EXPECT_FLOAT_EQ(resolution.GetTop(), 11.36f);
    EXPECT_FLOAT_EQ(resolution.GetBottom(), -11.36f);
    EXPECT_FLOAT_EQ(resolution.GetLeft(), -halfWidth);
    EXPECT_FLOAT_EQ(resolution.GetRight(), halfWidth);
    EXPECT_EQ(resolution.GetCenter(), Vec2(0));
    t.world.MainCamera().position = {2, 1};
    // GetSize follows the camera's position, so it is the view's upper right corner rather than
    // its extent: 6.39 + 2 = 8.39 and 11.36 + 1 = 12.36.
    EXPECT_FLOAT_EQ(resolution.GetSize().x, halfWidth + 2);
    EXPECT_FLOAT_EQ(resolution.GetSize().y, 12.36f);
}

TEST(ZuPositioningMgr, PlacesByEdgesAndFractions) {
    TestWorld t;
    const float top = 11.36f, right = 11.36f * 1080 / 1920;
    Object& point = t.world.Create("Point");
    point.SetWorldPosition(Vec3(5, 5, 3));
    // The offset is added to the edge: 6.39 - 1 = 5.39. The y offset of 9 has no effect because
    // the vertical anchor is None.
    ZuPositioningMgr::SetAnchorNoSprite(point, ZuAnchorX::Right, ZuAnchorY::None, -1, 9);
    EXPECT_FLOAT_EQ(point.WorldPosition().x, right - 1);
    EXPECT_FLOAT_EQ(point.WorldPosition().y, 5);  // None leaves y alone
    EXPECT_FLOAT_EQ(point.WorldPosition().z, 3);

    Object& card = t.world.Create("Card");
    card.SetSize({2, 4});
    card.Add<Image>();
    // With a size, the object's own edge meets the screen's edge, so half the size comes in: x =
    // -6.39 + 0.5 + 1 = -4.89 and y = 11.36 - 2 = 9.36.
    ZuPositioningMgr::SetAnchor(card, ZuAnchorX::Left, ZuAnchorY::Top, 0.5f, 0);
    EXPECT_FLOAT_EQ(card.WorldPosition().x, -right + 0.5f + 1);
    EXPECT_FLOAT_EQ(card.WorldPosition().y, top - 2);

    Object& label = t.world.Create("Label");
    label.SetSize({1, 1});
    // The last argument replaces the screen with another object's rectangle. The label ends up
    // inside the card's lower right corner: x = -4.89 + 1 - 0.5 = -4.39 and y = 9.36 - 2 + 0.5 =
    // 7.86.
    ZuPositioningMgr::SetAnchor(label, ZuAnchorX::Right, ZuAnchorY::Bottom, 0, 0, card);
    EXPECT_FLOAT_EQ(label.WorldPosition().x, card.WorldPosition().x + 1 - 0.5f);
    EXPECT_FLOAT_EQ(label.WorldPosition().y, card.WorldPosition().y - 2 + 0.5f);

    // The component takes its way from its type.
    Object& placed = t.world.Create("Placed");
    auto& positioning = placed.Add<ZuPositioningMgr>();
    auto spread = std::make_unique<ZuPercentageSpread>();
    // Fractions run from the left and bottom edges, so 1 and 0 mean the right edge at 6.39 and the
    // bottom at -11.36. The component takes ownership of the spread, so it is filled in before the
    // move.
    spread->m_xPercentage = 1;
    spread->m_yPercentage = 0;
    positioning.m_positioningType = std::move(spread);
    positioning.SetAnchor();  // not an anchor: nothing happens
    EXPECT_EQ(placed.LocalPosition(), Vec3(0));
    positioning.SetPercentageSpread();
    EXPECT_FLOAT_EQ(placed.LocalPosition().x, right);
    EXPECT_FLOAT_EQ(placed.LocalPosition().y, -top);
}

TEST(ZuPositioningMgr, SpreadFollowsTheAspectRatio) {
    TestWorld t;
    const std::pair<Vec2, float> cases[] = {{{1080, 1920}, 1},     {{1536, 2048}, 1.33f},
                                            {{1080, 1620}, 1.18f}, {{2048, 1536}, 0.75f},
                                            {{1620, 1080}, 0.84f}, {{1920, 1080}, 1}};
    for (auto [screen, factor] : cases) {
        // SetSpread multiplies the current x, so each case needs a new object starting at 10; for
        // 1536 by 2048 that gives 13.3. The screen passed in decides the factor, and y stays at 3.
        Object& object = t.world.Create("Spread");
        object.SetLocalPosition(Vec3(10, 3, 1));
        ZuPositioningMgr::SetSpread(object, screen);
        EXPECT_FLOAT_EQ(object.LocalPosition().x, 10 * factor) << screen.x << "x" << screen.y;
        EXPECT_EQ(object.LocalPosition().y, 3);
    }
}

TEST(ZuInputMgr, TouchesPastTheCountReadAsNone) {
    TestWorld t;
    ZuInputMgr& input = *ZuInputMgr::Instance();
    t.Frames(1);
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_EQ(input.GetTouchScreenPos(0), Vec2(0));
    // No touch is the screen's bottom left corner in the world.
    EXPECT_EQ(Vec2(input.GetTouchPos(0)), t.world.MainCamera().ScreenToWorld({0, 0}));

    // Half of 1080 by 1920 is the screen's centre, which is the world's origin, where Target is
    // created below.
    t.device.Press(0, {540, 960});
    t.Frames(1);
    EXPECT_EQ(input.GetTouchCount(), 1);
    EXPECT_TRUE(input.IsTouch(0) && input.IsTouchDown(0));
    EXPECT_EQ(input.GetTouchDownScreenPos(0), Vec2(540, 960));
    // With one touch, index 1 is the first past the end; a far index and a negative one must read
    // as none too.
    for (int index : {1, 5, -1}) {
        EXPECT_FALSE(input.IsTouch(index) || input.IsTouchDown(index) || input.isTouchUp(index));
        EXPECT_EQ(input.GetTouchScreenPos(index), Vec2(0));
        EXPECT_EQ(input.GetTouchDownScreenPos(index), Vec2(0));
    }
    Object& target = t.world.Create("Target");
    target.SetSize({1, 1});
    EXPECT_TRUE(input.IsSpriteTouch(target, 0));
    // The finger is still over the target, but an inactive object is never reported as touched.
    target.SetActive(false);
    EXPECT_FALSE(input.IsSpriteTouch(target, 0));
    t.device.Release(0, {540, 960});
    t.Frames(1);
    EXPECT_TRUE(input.isTouchUp(0) && !input.IsTouchDown(0));
    EXPECT_EQ(input.GetTouchUpScreenPos(0), Vec2(540, 960));
}

TEST(ZuInputMgr, ObjectsWithCollidersAreHitByTheirShapes) {
    TestWorld t;
    ZuInputMgr& input = *ZuInputMgr::Instance();
    Object& disc = t.world.Create("Disc");
    disc.SetSize({2, 2});
    disc.Add<CircleCollider>();
    Object& box = t.world.Create("Box");
    box.SetSize({2, 2});
    box.SetScale(2);
    // The object's scale of 2 applies to the shape's size and offset alike: its centre lies at x =
    // 4 and it spans 3 to 5, with y from -1 to 1. So (4.5, 0.9) hits, while (1, 0) misses although
    // it is inside the object's rectangle.
    auto& boxShape = box.Add<BoxCollider>();
    boxShape.SetSize({1, 1});
    boxShape.SetOffset({2, 0});
    // Drawn over the other two: a collider of the object asked about still counts.
    Object& cover = t.world.Create("Cover");
    cover.SetSize({20, 20});
    cover.Add<BoxCollider>();
    Object& plain = t.world.Create("Plain");
    plain.SetSize({2, 2});
    struct Case {
        const Object& object;
        Vec2 point;
        bool hit;
    };
    const Case cases[] = {
        {disc, {0.6f, 0}, true},     {disc, {0.9f, 0.9f}, false},  // a corner of the rectangle
        {box, {4.5f, 0.9f}, true},   {box, {1, 0}, false},         // the shape, not the rectangle
        {plain, {0.9f, 0.9f}, true}, {plain, {1.1f, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input.IsSpriteHitAtPos(Vec3(c.point, 0), c.object), c.hit)
            << c.object.Name() << " " << c.point.x << "," << c.point.y;
    // The origin is inside the disc's rectangle, yet a disabled collider gives a miss; the test
    // does not fall back to the rectangle.
    disc.Get<CircleCollider>()->SetEnabled(false);
    EXPECT_FALSE(input.IsSpriteHitAtPos(Vec3(0), disc));
}

TEST(ZuInputMgr, ShakesAndOrientations) {
    TestWorld t;
    ZuInputMgr& input = *ZuInputMgr::Instance();
    struct Case {
        Vec3 gravity;
        bool shaken, portrait, upsideDown, left, right, faceUp, faceDown;
    };
    // The strongest axis decides, so a slight tilt on another one changes nothing: (0, -0.3, -0.9)
    // is face up, not portrait. A pull of length 3 counts as a shake and still reads as portrait,
    // while a length of 1 is no shake.
    const Case cases[] = {
        {{0, -1, 0}, false, true, false, false, false, false, false},
        {{0, 1, 0}, false, false, true, false, false, false, false},
        {{-1, 0, 0}, false, false, false, true, false, false, false},
        {{0.9f, 0.2f, 0}, false, false, false, false, true, false, false},
        {{0, -0.3f, -0.9f}, false, false, false, false, false, true, false},
        {{0, 0, 1}, false, false, false, false, false, false, true},
        {{0, -3, 0}, true, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        t.device.acceleration = c.gravity;
        t.Frames(1);
        EXPECT_EQ(input.IsShaked(), c.shaken);
        EXPECT_EQ(input.IsPortrait(), c.portrait);
        EXPECT_EQ(input.IsPortraitUpsideDown(), c.upsideDown);
        EXPECT_EQ(input.IsLandscapeLeft(), c.left);
        EXPECT_EQ(input.IsLandscapeRight(), c.right);
        EXPECT_EQ(input.IsFaceUp(), c.faceUp);
        EXPECT_EQ(input.IsFaceDown(), c.faceDown);
    }
}

TEST(ZuLabel, ShowsValuesOnItselfAndItsShadowAndFades) {
    TestWorld t;
    Object& shadowObject = t.world.Create("Shadow");
    Text& shadow = shadowObject.Add<Text>();
    Object& object = t.world.Create("Label");
    Text& text = object.Add<Text>();
    text.SetColor(palette::red);
    // Adding the component takes over the text at once: the object's name, a small scale with a
    // large font, and white in place of red.
    ZuLabel& label = object.Add<ZuLabel>();
    EXPECT_EQ(text.GetText(), "Label");
    EXPECT_EQ(object.Scale(), Vec3(0.05f));
    EXPECT_EQ(text.FontSize(), 100);
    EXPECT_EQ(text.GetColor(), palette::white);
    // The shadow is set only after the component was added, so its text first changes with the
    // next UpdateLabel.
    label.m_shadow = &shadowObject;
    label.UpdateLabel(true);
    EXPECT_EQ(text.GetText(), "True");
    EXPECT_EQ(shadow.GetText(), "True");
    label.UpdateLabel(12);
    EXPECT_EQ(shadow.GetText(), "12");
    label.UpdateLabel(0.5f);
    EXPECT_EQ(text.GetText(), "0.5");

    // The fade uses the colour the text had before the label took it.
    label.AnimateFade(3);
    EXPECT_EQ(text.GetColor(), palette::red);
    // A fade of 3 seconds holds full alpha for about the first half. It is still 1 after 1.4
    // seconds, lower at 1.6 and 0 by 3.1.
    t.Seconds(1.4);
    EXPECT_EQ(text.Alpha(), 1);
    t.Seconds(0.2);
    EXPECT_LT(text.Alpha(), 1);
    t.Seconds(1.5);
    EXPECT_EQ(text.Alpha(), 0);

    // The new fade starts from full alpha although the last one ended at 0. With a length of 1
    // there is no such hold: two frames already bring it just below 1.
    label.AnimateFade(1);
    t.Frames(2);
    EXPECT_LT(text.Alpha(), 1);
    EXPECT_GT(text.Alpha(), 0.8f);
}

}  // namespace
}  // namespace wimbly
