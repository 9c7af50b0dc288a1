/*
 * Tests the physics as components meet it: trigger events, bodies that move their objects,
 * raycasts, hit tests and colliders set up from templates. Tests place objects by their
 * transforms, run the world until a number of fixed steps has passed, and then read what a
 * Recorder heard or where an object ended up. Taking a log empties it, so each expectation covers
 * only the steps since the last take. Sizes are world units, except under a Canvas, where 100
 * units make one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"

namespace wimbly {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestWorld;
using Log = std::vector<std::string>;

// Writes down the trigger events its object hears, naming the other object. The log outlives
// the recorder.
class Recorder : public Component {
public:
    // Shared so that a test can copy this pointer and go on reading the log after the recorder's
    // object is destroyed.
    std::shared_ptr<Log> events = std::make_shared<Log>();
    // Bound to *events, which therefore has to be declared first.
    Log& log = *events;
    // Lets a test act in the middle of event delivery; it runs after the event has been logged.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        log.push_back("enter " + other.GetObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        log.push_back("stay " + other.GetObject().Name());
    }
    void OnTriggerExit(Collider& other) override {
        log.push_back("exit " + other.GetObject().Name());
    }
    // The log so far, emptied.
    Log Take() { return std::exchange(log, {}); }
    // For a log whose recorder may already be gone, where the member version could not be called.
    static Log Take(Log& log) { return std::exchange(log, {}); }
};

// Counts fixed steps from inside the world, so that Steps can tell how many have run.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct PhysicsTest : ::testing::Test {
    TestWorld t;
    // Created in t, so it must be declared after it.
    StepCounter& counter = t.world.Create("Counter").Add<StepCounter>();

    void SetUp() override { t.world.SetPhysics(MakePhysics(t.world)); }

    // Valid only once SetUp has installed the physics.
    Physics& physics() { return *Physics::Of(t.world); }

    // Runs whole frames until the world has taken `count` more physics steps.
    void Steps(int count) {
        // The count is read between frames, so a frame that took several steps at once would run
        // past the target.
        const int target = counter.steps + count;
        while (counter.steps < target) t.world.Step();
    }

    // The collider gets no size of its own here and follows the object's size. Without a Body it
    // stays where its transform puts it.
    Object& Box(std::string name, Vec2 at, Vec2 size, bool trigger, Object* parent = nullptr) {
        Object& object = t.world.Create(std::move(name), parent);
        object.SetSizeDelta(size);
        object.SetLocalPosition(at);
        object.Add<BoxCollider>().SetTrigger(trigger);
        return object;
    }
};

// A trigger zone and an item inside it, both placed by their transforms.
struct TriggerTest : PhysicsTest {
    // The zone covers -1 to 1 and the item 0 to 1 along x, so they overlap from the start. Members
    // are built before SetUp runs, so these colliders exist before the physics is installed and it
    // has to pick them up.
    Object& zone = Box("Zone", {0, 0}, {2, 2}, true);
    Object& item = Box("Item", {0.5f, 0}, {1, 1}, false);
    Recorder& zoneLog = zone.Add<Recorder>();
    Recorder& itemLog = item.Add<Recorder>();
};

TEST_F(TriggerTest, EnterAtTheStartThenStayOnEveryStepOnBothSides) {
    Steps(1);
    // The first step gives an enter and no stay. Stays begin with the following step, one for
    // each.
    EXPECT_THAT(zoneLog.Take(), ElementsAre("enter Item"));
    EXPECT_THAT(itemLog.Take(), ElementsAre("enter Zone"));
    Steps(3);
    EXPECT_THAT(zoneLog.Take(), ElementsAre("stay Item", "stay Item", "stay Item"));
    EXPECT_THAT(itemLog.Take(), ElementsAre("stay Zone", "stay Zone", "stay Zone"));
}

TEST_F(TriggerTest, MovingByTheTransformEndsAndStartsContacts) {
    Steps(1);
    zoneLog.Take();
    // Now the item spans 2.5 to 3.5, clear of the zone's edge at 1.
    item.SetLocalPosition(Vec2(3, 0));
    Steps(2);
    // Two steps but a single exit: it is reported once, not for as long as the objects are apart.
    EXPECT_THAT(zoneLog.Take(), ElementsAre("exit Item"));
    // Moving the zone's parent carries the zone onto the item.
    Object& holder = t.world.Create("Holder");
    // The holder is still at the origin, so this alone does not move the zone. Shifting the holder
    // by 3 then makes the zone cover 2 to 4, around the item.
    zone.SetParent(&holder);
    holder.SetLocalPosition(Vec2(3, 0));
    Steps(1);
    EXPECT_THAT(zoneLog.Take(), ElementsAre("enter Item"));
}

// One way to take one side of the contact away and bring it back, so the test below can run the
// same checks on each.
struct Switch {
    const char* name;
    std::function<void(Object& item, Object& zone, bool on)> set;
};

const Switch kSwitches[] = {
    {"item object", [](Object& item, Object&, bool on) { item.SetActive(on); }},
    {"item collider", [](Object& item, Object&, bool on) { item.Get<Collider>()->SetEnabled(on); }},
    {"zone object", [](Object&, Object& zone, bool on) { zone.SetActive(on); }},
    {"zone collider", [](Object&, Object& zone, bool on) { zone.Get<Collider>()->SetEnabled(on); }},
};

TEST_F(TriggerTest, DisablingEitherSideExitsAndEnablingEntersAgain) {
    Steps(1);
    for (const Switch& turn : kSwitches) {
        SCOPED_TRACE(turn.name);
        // Drops what the previous round left over. Each round ends with both sides on and
        // touching, which is the state the next one starts from.
        zoneLog.Take();
        itemLog.Take();
        turn.set(item, zone, false);
        Steps(1);
        EXPECT_THAT(zoneLog.Take(), ElementsAre("exit Item"));
        EXPECT_THAT(itemLog.Take(), ElementsAre("exit Zone"));
        Steps(2);
        // While one side is off, the pair is silent: no second exit and no stay.
        EXPECT_THAT(zoneLog.Take(), IsEmpty());
        turn.set(item, zone, true);
        Steps(1);
        EXPECT_THAT(zoneLog.Take(), ElementsAre("enter Item"));
        EXPECT_THAT(itemLog.Take(), ElementsAre("enter Zone"));
        // Off and on again between two steps: the exit still comes before the new enter.
        turn.set(item, zone, false);
        turn.set(item, zone, true);
        Steps(1);
        EXPECT_THAT(zoneLog.Take(), ElementsAre("exit Item", "enter Item"));
        EXPECT_THAT(itemLog.Take(), ElementsAre("exit Zone", "enter Zone"));
    }
}

TEST_F(TriggerTest, DestructionEndsContactsWithoutAnExit) {
    Object& other = Box("Other", {-0.5f, 0}, {1, 1}, false);
    Steps(1);
    // Drops the two enters, so that an empty log below means no exit was sent.
    zoneLog.Take();
    t.world.Destroy(item);
    // Disabled first and destroyed in the same frame: still teardown.
    other.SetActive(false);
    t.world.Destroy(other);
    Steps(3);
    EXPECT_THAT(zoneLog.Take(), IsEmpty());
    EXPECT_EQ(t.world.Find("Item"), nullptr);
}

TEST_F(TriggerTest, AHandlerMayDestroyOrDisableWhatItTouches) {
    Object& second = Box("Second", {-0.5f, 0}, {1, 1}, false);
    // The three boxes overlap the zone and partly each other, but they are all solid, so only
    // their pairs with the zone report.
    Object& third = Box("Third", {0, 0.5f}, {1, 1}, false);
    Recorder& secondLog = second.Add<Recorder>();
    Log& zoneEvents = *zoneLog.events;
    Log& itemEvents = *itemLog.events;
    // Keeps both logs alive. The handler below destroys the objects that own the recorders, and
    // the two references above would dangle without this.
    const auto keepLogs = std::make_pair(zoneLog.events, itemLog.events);
    // Each contact triggers a different change during delivery: the first destroys the other
    // object, the second disables it, and the third destroys the zone whose handler is running.
    zoneLog.onEnter = [&](Collider& other) {
        if (&other.GetObject() == &item) t.world.Destroy(item);
        if (&other.GetObject() == &second) second.SetActive(false);
        if (&other.GetObject() == &third) t.world.Destroy(zone);
    };
    Steps(1);
    // Whoever is destroyed hears nothing more, and the zone tells of nothing once it goes.
    EXPECT_THAT(Recorder::Take(zoneEvents),
                ElementsAre("enter Item", "enter Second", "enter Third"));
    // The zone hears of the pair first and destroys the item there, before the item's own enter is
    // delivered.
    EXPECT_THAT(Recorder::Take(itemEvents), IsEmpty());
    Steps(2);
    // Second was only disabled, so its recorder still exists and did hear the enter. It hears no
    // exit, since the zone was destroyed.
    EXPECT_THAT(secondLog.Take(), ElementsAre("enter Zone"));
    EXPECT_THAT(Recorder::Take(zoneEvents), IsEmpty());
    EXPECT_EQ(t.world.Find("Zone"), nullptr);
    EXPECT_EQ(t.world.Find("Item"), nullptr);
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerOnLayersThatCollideReport) {
    struct Case {
        const char* name;
        bool zoneTrigger, itemTrigger;
        int zoneLayer, itemLayer;
        bool reports;
    } cases[] = {
        {"trigger and solid", true, false, 0, 0, true},
        {"two triggers", true, true, 0, 0, true},
        {"two solids", false, false, 0, 0, false},
        {"layers kept apart", true, false, 1, 2, false},
        {"layers kept apart, the other way", true, false, 2, 1, false},
        {"other layers", true, false, 1, 3, true},
    };
    // Set for one order of the two layers, it must hold for the other as well, as the next line
    // and two of the cases check.
    physics().SetLayersCollide(1, 2, false);
    EXPECT_FALSE(physics().LayersCollide(2, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& zone = Box("Zone", {0, 0}, {2, 2}, c.zoneTrigger);
        Object& item = Box("Item", {0.5f, 0}, {1, 1}, c.itemTrigger);
        zone.SetLayer(c.zoneLayer);
        item.SetLayer(c.itemLayer);
        Recorder& log = zone.Add<Recorder>();
        Steps(2);
        // Two steps may log an enter and a stay, so only whether anything was heard is compared.
        EXPECT_EQ(!log.log.empty(), c.reports);
        t.world.Destroy(zone);
        t.world.Destroy(item);
        // Lets the destruction take effect, so the next case does not meet the objects of this
        // one.
        Steps(1);
    }
}

TEST_F(PhysicsTest, DynamicBodiesMoveTheirObjects) {
    struct Case {
        const char* name;
        BodyType type;
        float gravityScale;
        Vec2 velocity;
        float spin;
        Vec2 expectedPosition, expectedVelocity;
        float expectedRotation;
    } cases[] = {
        // Half of g t^2 after one second, give or take the stepping.
        {"falls", BodyType::Dynamic, 1, {0, 0}, 0, {0, -4.9f}, {0, -9.81f}, 0},
        {"keeps its velocity", BodyType::Dynamic, 0, {2, 1}, 0, {2, 1}, {2, 1}, 0},
        {"turns", BodyType::Dynamic, 0, {0, 0}, 90, {0, 0}, {0, 0}, 90},
        {"kinematic: no gravity", BodyType::Kinematic, 1, {-1, 0}, 0, {-1, 0}, {-1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& ball = t.world.Create("Ball");
        ball.SetSizeDelta({1, 1});
        ball.Add<CircleCollider>();
        Body& body = ball.Add<Body>();
        body.SetType(c.type);
        body.SetGravityScale(c.gravityScale);
        body.SetVelocity(c.velocity);
        body.SetAngularVelocity(c.spin);
        Steps(50);
        // The position has the wider tolerance because stepping adds up differently from the
        // formula: adding the speed before each move gives a fall of about 5.0, where half of 9.81
        // is 4.905.
        EXPECT_NEAR(ball.WorldPosition().x, c.expectedPosition.x, 0.15f);
        EXPECT_NEAR(ball.WorldPosition().y, c.expectedPosition.y, 0.15f);
        EXPECT_NEAR(body.Velocity().x, c.expectedVelocity.x, 0.05f);
        EXPECT_NEAR(body.Velocity().y, c.expectedVelocity.y, 0.05f);
        EXPECT_NEAR(ball.Rotation(), c.expectedRotation, 0.5f);
        t.world.Destroy(ball);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ABodyRestsOnAFloorAndFollowsItsObjectWhenMoved) {
    Object& floor = Box("Floor", {0, -2}, {10, 1}, false);
    Object& crate = Box("Crate", {0, 0}, {1, 1}, false);
    Body& body = crate.Add<Body>();
    Steps(150);
    // The floor's top is at -2 + 0.5 = -1.5, and the crate's centre rests half its height above
    // that, at -1.
    EXPECT_NEAR(crate.WorldPosition().y, -1, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0, 0.05f);
    // The game puts it somewhere else: the body goes along, and falls from there.
    crate.SetWorldPosition(Vec2(20, 5));
    Steps(1);
    EXPECT_NEAR(crate.WorldPosition().x, 20, 0.01f);
    // The floor ends at x = 5, so nothing holds the crate here. One step of falling from rest
    // moves it only slightly, hence the narrow range below 5.
    EXPECT_LT(crate.WorldPosition().y, 5);
    EXPECT_GT(crate.WorldPosition().y, 4.9f);
    (void)floor;
}

TEST_F(PhysicsTest, RaycastFindsTheNearestCollider) {
    Object& near = Box("Near", {3, 0}, {1, 1}, false);
    // A trigger, which rays hit just like a solid collider.
    Box("Far", {6, 0}, {1, 1}, true);
    near.SetLayer(4);
    // Near's left face is at 2.5 and Far's at 5.5, while from the right Far's face is at 6.5,
    // which is 2.5 from an origin at 9. The mask ~(1 << 4) takes in every layer but Near's. A ray
    // that starts inside a collider hits it at distance 0, with a normal pointing back along the
    // ray.
    struct Case {
        const char* name;
        Vec2 origin, direction;
        float distance;
        int mask;
        const char* hit;
        float expectedDistance;
        Vec2 normal;
    } cases[] = {
        {"nearest first", {0, 0}, {1, 0}, 10, -1, "Near", 2.5f, {-1, 0}},
        {"direction need not be a unit", {0, 0}, {5, 0}, 10, -1, "Near", 2.5f, {-1, 0}},
        {"masked layer", {0, 0}, {1, 0}, 10, ~(1 << 4), "Far", 5.5f, {-1, 0}},
        {"too short", {0, 0}, {1, 0}, 2.4f, -1, nullptr, 0, {0, 0}},
        {"from the far side", {9, 0}, {-1, 0}, 10, -1, "Far", 2.5f, {1, 0}},
        {"from inside", {3.2f, 0}, {1, 0}, 10, -1, "Near", 0, {-1, 0}},
        {"passing by", {0, 1}, {1, 0}, 10, -1, nullptr, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaycastHit hit = physics().Raycast(c.origin, c.direction, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.GetObject()->Name(), c.hit);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
        // Distances are in world units, not multiples of the direction's length, so the direction
        // is brought to unit length before the hit point is worked out.
        const Vec2 along = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(hit.point, c.origin + along * c.expectedDistance), 0, 1e-3f);
    }
}

TEST_F(PhysicsTest, HitTestFindsCollidersInCanvasUnits) {
    Object& canvas = t.world.Create("Canvas");
    canvas.Add<Canvas>();
    Object& coin = t.world.Create("Coin", &canvas);
    coin.SetSizeDelta({200, 200});
    coin.SetAnchoredPosition({300, 0});
    // A width of 200 canvas units makes a disc of radius 1 around (3, 0) in the world.
    coin.Add<CircleCollider>();
    // A 200-unit image under the canvas is a 2 x 2 box in the world.
    Object& card = t.world.Create("Card", &canvas);
    card.SetSizeDelta({200, 200});
    card.SetAnchoredPosition({-300, 0});
    card.Add<BoxCollider>();
    // Lies on the card as its child, so at their common centre it is the one that must be found.
    Object& sticker = t.world.Create("Sticker", &card);
    sticker.SetSizeDelta({50, 50});
    sticker.Add<BoxCollider>();
    // The point (3.75, 0.75) is about 1.06 from the coin's centre: inside its square but outside
    // the disc.
    struct Case {
        Vec2 world;
        const char* expected;
    } cases[] = {
        {{3, 0}, "Coin"},     {{3.95f, 0}, "Coin"},    {{3.75f, 0.75f}, nullptr},
        {{4.1f, 0}, nullptr}, {{-3.9f, 0.9f}, "Card"}, {{-4.1f, 0}, nullptr},
        {{-3, 0}, "Sticker"}, {{0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << " " << c.world.y);
        Object* hit = physics().HitTest(c.world);
        EXPECT_EQ(hit ? hit->Name() : "none", c.expected ? c.expected : "none");
    }
    // Moving and scaling the object moves its shape before the next step.
    coin.SetScale(0.5f);
    // No step has run since the scaling. The radius is now 0.5, so the disc ends at 3.5, between
    // the two points tested.
    EXPECT_EQ(physics().HitTest({3.75f, 0}), nullptr);
    EXPECT_EQ(physics().HitTest({3.45f, 0}), &coin);
}

TEST_F(PhysicsTest, APressOnAColliderReachesOnMouseDown) {
    struct Presses : Component {
        Log log;
        void OnMouseDown() override { log.push_back("down"); }
        void OnMouseUp() override { log.push_back("up"); }
    };
    Object& canvas = t.world.Create("Canvas");
    canvas.Add<Canvas>();
    Object& coin = t.world.Create("Coin", &canvas);
    coin.SetSizeDelta({200, 200});
    // The coin has a collider but no image, so the press can reach it only through the physics.
    coin.Add<CircleCollider>();
    Presses& presses = coin.Add<Presses>();
    t.Frames(1);
    t.device.Press(0, TestWorld::Screen({50, 0}));
    t.device.Release(0, TestWorld::Screen({50, 0}));
    t.Frames(1);
    // The corner of the coin's square, about 127 units from the centre and so outside the radius
    // of 100. It must add nothing to the log.
    t.device.Press(0, TestWorld::Screen({90, 90}));
    t.device.Release(0, TestWorld::Screen({90, 90}));
    t.Frames(1);
    EXPECT_THAT(presses.log, ElementsAre("down", "up"));
}

TEST_F(PhysicsTest, TemplatesSetUpCollidersAndBodies) {
    // The process id keeps test runs at the same time from sharing this folder.
    const auto assets =
        std::filesystem::temp_directory_path() / ("wimbly-physics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Prefabs");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before it is read.
    std::ofstream(assets / "Prefabs" / "Toys.xml") << R"X(<Object name="Toys">
  <Object name="Ball" pos="0 0" size="2" layer="3">
    <CircleCollider isTrigger="true" offset="1 0"/>
    <Body type="kinematic" gravityScale="0.5" mass="2"/>
  </Object>
  <Object name="Crate" pos="5 0" size="1">
    <BoxCollider size="4 0.5"/>
  </Object>
</Object>)X";
    Templates templates(t.world, assets);
    std::string error;
    Object* toys = templates.Instantiate("Prefabs/Toys", nullptr, &error);
    // Removed before the assertion, which would otherwise leave the folder behind when it fails.
    std::filesystem::remove_all(assets);
    ASSERT_NE(toys, nullptr) << error;
    toys->SetActive(true);
    Object& ball = *toys->Find("Ball");
    EXPECT_TRUE(ball.Get<Collider>()->IsTrigger());
    EXPECT_EQ(ball.Layer(), 3);
    EXPECT_EQ(ball.Get<Body>()->Type(), BodyType::Kinematic);
    EXPECT_EQ(ball.Get<Body>()->GravityScale(), 0.5f);
    // The offset moves the disc; the box's size overrides the object's rectangle.
    EXPECT_EQ(physics().HitTest({1.9f, 0}), &ball);
    EXPECT_EQ(physics().HitTest({-0.5f, 0}), nullptr);
    // The crate's collider covers 3 to 7 and only 0.25 up and down. The object's own rectangle
    // would miss 6.9 and reach 0.4, so both checks depend on the override.
    EXPECT_EQ(physics().HitTest({6.9f, 0})->Name(), "Crate");
    EXPECT_EQ(physics().HitTest({5, 0.4f}), nullptr);
}

TEST_F(PhysicsTest, AHundredCollidersStepWellUnderAMillisecond) {
    // Triggers moved by their transforms every frame, half of them touching a neighbour.
    std::vector<Object*> items;
    for (int i = 0; i < 100; ++i) {
        // Ten columns stand 1.5 apart, which leaves gaps of 0.5 between boxes of width 1. The even
        // items are the triggers, and they are the ones moved below.
        items.push_back(&Box("Item" + std::to_string(i), {float(i % 10) * 1.5f, float(i / 10)},
                             {1, 1}, i % 2 == 0));
        items.back()->Add<Recorder>();
    }
    // The first step reports the initial contacts and is kept out of the measurement.
    Steps(1);
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    constexpr int kSteps = 100;
    for (int step = 0; step < kSteps; ++step) {
        // Even items go 0.6 to the left on even steps and back on odd ones. That closes the 0.5
        // gap and opens it again, so contacts start and end all the time while nobody drifts away.
        for (size_t i = 0; i < items.size(); i += 2)
            items[i]->SetLocalPosition(Vec2(items[i]->LocalPosition()) +
                                       Vec2(step % 2 ? 0.6f : -0.6f, 0));
        const auto start = Clock::now();
        // Called directly, so the clock covers the physics alone, without the moves or the rest of
        // a frame.
        physics().Step(float(World::kPhysicsSeconds));
        spent += Clock::now() - start;
    }
    // The average of all steps, so a single slow one weighs little.
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / kSteps;
#if defined(__SANITIZE_ADDRESS__)
    const double budget = 10.0;  // instrumented code runs many times slower
#else
    const double budget = 1.0;
#endif
    EXPECT_LT(ms, budget);
}

}  // namespace
}  // namespace wimbly
