#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "engine/Object.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// Writes its name each time it is updated, so that a frame's log tells who was updated, in order.
class Ticker : public Component {
public:
    Ticker(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Update() override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Runs a change once, from inside its own Update, as a stage's code would during play.
class Changer : public Component {
public:
    std::function<void()> change;
    void Update() override {
        if (auto run = std::move(change)) {
            change = nullptr;
            run();
        }
    }
};

struct Scene {
    TestWorld t;
    std::vector<std::string> log;
    Changer& changer = t.world.Create("changer").Add<Changer>();
    Object& a = t.world.Create("a");
    Object& hidden = t.world.Create("hidden");
    Object& inside = t.world.Create("inside", &hidden);
    Object& off = t.world.Create("off");
    Object& b = t.world.Create("b");
    Ticker* offTicker = nullptr;
    Ticker* bTicker = nullptr;

    Scene() {
        a.Add<Ticker>(log, "a");
        hidden.Add<Ticker>(log, "hidden");
        inside.Add<Ticker>(log, "inside");
        hidden.SetActive(false);
        offTicker = &off.Add<Ticker>(log, "off");
        offTicker->SetEnabled(false);
        bTicker = &b.Add<Ticker>(log, "b");
    }
    // The updates of one whole frame.
    std::vector<std::string> Frame() {
        log.clear();
        t.Frames(1);
        return log;
    }
};

// The world keeps the list of what it updates while nothing changes; every kind of change to
// the hierarchy or to what is active must still reach the next frame's updates, whether it is
// made between frames or by a component in the middle of a frame.
TEST(World, ChangesDuringAStillSpellReachTheNextUpdates) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Log after;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Scene&) {}, {"a", "b"}},
        {"a component added", [](Scene& s) { s.a.Add<Ticker>(s.log, "a2"); }, {"a", "a2", "b"}},
        {"an object activated",
         [](Scene& s) { s.hidden.SetActive(true); },
         {"a", "hidden", "inside", "b"}},
        {"a component enabled", [](Scene& s) { s.offTicker->SetEnabled(true); }, {"a", "off", "b"}},
        {"moved out of a hidden parent",
         [](Scene& s) { s.inside.SetParent(nullptr); },
         {"a", "b", "inside"}},
        {"an object created",
         [](Scene& s) { s.t.world.Create("new").Add<Ticker>(s.log, "new"); },
         {"a", "b", "new"}},
        {"siblings reordered", [](Scene& s) { s.b.SetSiblingIndex(0); }, {"b", "a"}},
        {"an object deactivated", [](Scene& s) { s.a.SetActive(false); }, {"b"}},
        {"a component disabled", [](Scene& s) { s.bTicker->SetEnabled(false); }, {"a"}},
        {"an object destroyed", [](Scene& s) { s.t.world.Destroy(s.a); }, {"b"}},
        {"a component destroyed", [](Scene& s) { s.t.world.Destroy(*s.bTicker); }, {"a"}},
    };
    for (const bool midFrame : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (midFrame ? ", mid-frame" : ", between frames"));
            Scene s;
            s.t.Frames(3);
            // Still: frames go by without a change, and update the same components.
            const uint64_t changes = s.t.world.Changes();
            EXPECT_EQ(s.Frame(), (Log{"a", "b"}));
            ASSERT_EQ(s.t.world.Changes(), changes);
            if (midFrame) {
                s.changer.change = [&] { c.change(s); };
                s.Frame();
            } else {
                c.change(s);
            }
            // From the next frame on, and still once the world is still again.
            EXPECT_EQ(s.Frame(), c.after);
            EXPECT_EQ(s.Frame(), c.after);
        }
    }
}

// Counts the frame's calls it has of its own; the others are the empty ones of Component.
template <bool kUpdate, bool kLate, bool kFixed>
class Counter : public Component {
public:
    std::map<std::string, int>& counts;
    explicit Counter(std::map<std::string, int>& counts) : counts(counts) {}
    void Update() override {
        if constexpr (kUpdate) ++counts["update"];
        else Component::Update();
    }
    void LateUpdate() override {
        if constexpr (kLate) ++counts["late"];
        else Component::LateUpdate();
    }
    void FixedUpdate() override {
        if constexpr (kFixed) ++counts["fixed"];
        else Component::FixedUpdate();
    }
};

// Each of the frame's passes drops the components whose call is the empty one, and must keep
// calling every other one, however the world changes around them.
TEST(World, EachFramePassKeepsCallingTheComponentsThatHaveItsCall) {
    TestWorld t;
    std::map<std::string, int> all, one;
    t.world.Create("all").Add<Counter<true, true, true>>(all);
    t.world.Create("none").Add<Counter<false, false, false>>(one);
    t.world.Create("update").Add<Counter<true, false, false>>(one);
    t.world.Create("late").Add<Counter<false, true, false>>(one);
    Object& fixed = t.world.Create("fixed");
    fixed.Add<Counter<false, false, true>>(one);
    t.Frames(30);
    EXPECT_EQ(one, all);
    // A change makes the passes gather their lists afresh; a component switched off and on
    // again, and one added later, are called as before.
    fixed.SetActive(false);
    t.Frames(5);
    fixed.SetActive(true);
    t.world.Create("more").Add<Counter<false, true, false>>(all);
    t.Frames(30);
    EXPECT_EQ(one["update"], all["update"]);
    EXPECT_EQ(one["late"] + 30, all["late"]);
    EXPECT_GT(all["fixed"] - one["fixed"], 0);
    EXPECT_GT(one["fixed"], 30);
}

TEST(World, ReparentingCanKeepThePlaceOnTheScreen) {
    TestWorld t;
    Object& from = t.world.Create("from");
    from.SetLocalPosition(Vec2(3, -2));
    from.SetRotation(30);
    from.SetScale(Vec3(2, 2, 1));
    Object& to = t.world.Create("to");
    to.SetLocalPosition(Vec2(-1, 4));
    to.SetRotation(-50);
    to.SetScale(Vec3(0.5f, -0.5f, 1));  // mirrored, too
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        Object& moved = t.world.Create("moved", &from);
        moved.SetLocalPosition(Vec2(1, 1));
        moved.SetRotation(10);
        const Affine before = moved.LocalToWorld();
        const Vec3 local = moved.LocalPosition();
        moved.SetParent(&to, keep);
        EXPECT_EQ(moved.Parent(), &to);
        const Affine after = moved.LocalToWorld();
        if (keep) {
            for (const auto& [a, b] :
                 {std::pair{before.origin, after.origin}, std::pair{before.x, after.x},
                  std::pair{before.y, after.y}}) {
                EXPECT_NEAR(a.x, b.x, 1e-4);
                EXPECT_NEAR(a.y, b.y, 1e-4);
            }
        } else {
            EXPECT_EQ(moved.LocalPosition(), local);
            EXPECT_GT(glm::length(after.origin - before.origin), 1);
        }
        t.world.Destroy(moved);
        t.Frames(1);
    }
    // A tilted object keeps its tilt, and its place when the parents are not turned.
    from.SetRotation(0);
    to.SetRotation(0);
    to.SetScale(Vec3(0.5f, 0.5f, 1));
    Object& tilted = t.world.Create("tilted", &from);
    tilted.SetLocalPosition(Vec2(1, 1));
    tilted.SetRotation(10);
    tilted.SetRotationX(40);
    const Affine before = tilted.LocalToWorld();
    tilted.SetParent(&to, true);
    const Affine after = tilted.LocalToWorld();
    EXPECT_EQ(tilted.RotationX(), 40);
    EXPECT_NEAR(glm::length(after.origin - before.origin), 0, 1e-4);
    EXPECT_NEAR(glm::length(after.x - before.x), 0, 1e-4);
    EXPECT_NEAR(glm::length(after.y - before.y), 0, 1e-4);
}

TEST(World, RandomNumbersComeFromTheSeededSourceWithinTheirRanges) {
    TestWorld a, b;
    World seeded(a.platform, 42), again(a.platform, 42);
    std::set<int> ints;
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        const int n = seeded.RandomRange(3, 7);
        EXPECT_EQ(n, again.RandomRange(3, 7));
        ints.insert(n);
        const float f = seeded.RandomRange(-1.5f, 2.5f);
        EXPECT_EQ(f, again.RandomRange(-1.5f, 2.5f));
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));  // [a, b): never b
    EXPECT_GE(lowest, -1.5f);
    EXPECT_LE(highest, 2.5f);
    EXPECT_LT(lowest, -1.4f);
    EXPECT_GT(highest, 2.4f);
    // An empty range gives its start; a range of one float gives that float.
    EXPECT_EQ(seeded.RandomRange(5, 5), 5);
    EXPECT_EQ(seeded.RandomRange(2.f, 2.f), 2.f);
    EXPECT_NE(World(b.platform, 1).RandomRange(0, 1 << 30),
              World(b.platform, 2).RandomRange(0, 1 << 30));
}

// Nothing is drawn while nothing changes, except when the display has lost its picture (a resized
// or exposed window): then the unchanged frame is presented at once.
TEST(WorldDrawing, PresentsAnUnchangedFrameOnlyWhenTheDisplayWantsOne) {
    TestWorld t;
    t.world.Create("box");
    t.Frames(1);
    t.world.Present();
    const int drawn = t.display.presented;
    EXPECT_GE(drawn, 1);
    for (int i = 0; i < 3; ++i) {
        t.Frames(1);
        t.world.Present();
    }
    EXPECT_EQ(t.display.presented, drawn);
    t.display.wantsFrame = true;
    t.Frames(1);
    t.world.Present();
    EXPECT_EQ(t.display.presented, drawn + 1);
    t.Frames(1);
    t.world.Present();
    EXPECT_EQ(t.display.presented, drawn + 1);
}

}  // namespace
}  // namespace wimbly
