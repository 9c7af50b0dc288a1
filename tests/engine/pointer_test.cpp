/*
 * Plays simulated fingers into a test world and checks which components hear of them, in what
 * order and with what data. A test issues presses, moves and releases on the device, runs frames,
 * then reads what the handler components recorded or what the polled input reports. One fixture
 * has a single handler above a plain image, the other a handler on each of two boxes. Checks come
 * after a frame has run, because moves are gathered and delivered frame by frame. Several tests
 * lay a blocker over the boxes, to tell where a press lands from where its later events go.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// Logs events as short names, so that a test can compare a whole sequence with one list.
class Recorder : public Component {
public:
    explicit Recorder(unsigned kinds) { TakePointerEvents(kinds); }
    std::vector<std::string> log;
    void OnPointer(PointerKind kind, PointerEvent& event) override {
        static const std::map<PointerKind, std::string> names{
            {kPointerDown, "down"}, {kPointerUp, "up"}, {kPointerClick, "click"},
            {kBeginDrag, "begin"},  {kDrag, "drag"},    {kEndDrag, "end"},
            {kDrop, "drop"}};
        // A kind that has no entry in the map makes at() throw, so any new kind needs a name here
        // first.
        log.push_back(names.at(kind));
        if (kind == kDrag) lastDelta = event.delta;
    }
    Vec2 lastDelta{0};
};

// The image that takes the hit is on the child and the recorder on its parent, so an event logged
// here has travelled up from the object under the finger.
struct PointerTest : ::testing::Test {
    TestWorld t;
    // Built from t, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    Object& canvas = t.world.Create("Canvas");
    Object* item = nullptr;
    Recorder* recorder = nullptr;

    void SetUp() override {
        canvas.Add<Canvas>();
        Object& parent = t.world.Create("Parent", &canvas);
        parent.SetSizeDelta({400, 400});
        recorder = &parent.Add<Recorder>(kPointerDown | kPointerUp | kPointerClick | kBeginDrag |
                                         kDrag | kEndDrag);
        item = &t.world.Create("Item", &parent);
        item->SetSizeDelta({200, 200});
        item->Add<Image>().SetColor(palette::clear);  // transparent, and still hit
        t.Frames(1);
    }
};

TEST_F(PointerTest, PressBubblesToTheNearestHandlerAndClicks) {
    const Vec2 at = TestWorld::Screen({10, 10});
    t.device.Press(0, at);
    // Press and release both come before the frame runs. A tap shorter than a frame must still
    // give all its events, in order.
    t.device.Release(0, at);
    t.Frames(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerTest, ReleaseReachesThePressedObjectThroughABlocker) {
    const Vec2 at = TestWorld::Screen({10, 10});
    t.device.Press(0, at);
    t.Frames(1);
    // Made after the press was delivered. As a later child of the canvas, with anchors spanning it
    // from 0 to 1, it is what the finger is over at the release.
    Object& blocker = t.world.Create("Blocker", &canvas);
    blocker.SetAnchors(Vec2(0), Vec2(1));
    blocker.Add<Image>();
    t.device.Release(0, at);
    t.Frames(1);
    // The release comes, but no click: the finger ended over something else.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, DragsReachThePressedObjectThroughABlockerToo) {
    const Vec2 at = TestWorld::Screen({10, 10});
    t.device.Press(0, at);
    t.Frames(1);
    Object& blocker = t.world.Create("Blocker", &canvas);
    blocker.SetAnchors(Vec2(0), Vec2(1));
    blocker.Add<Image>();
    t.device.Move(0, at + Vec2(40, 0));
    t.Frames(1);
    t.device.Move(0, at + Vec2(60, 0));
    t.Frames(1);
    t.device.Release(0, at + Vec2(60, 0));
    t.Frames(1);
    // The first frame with movement brings the begin and a drag together, the second a drag alone.
    // At the release, the up comes before the end of the drag.
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(PointerTest, DragsComeOncePerFrameWithTheWholeMovement) {
    const Vec2 at = TestWorld::Screen({0, 0});
    t.device.Press(0, at);
    t.Frames(1);
    // Moves to 20 and 30 within one frame make a single drag of 30. The next frame goes from 30 to
    // 35, which leaves 5 as the last delta.
    t.device.Move(0, at + Vec2(20, 0));
    t.device.Move(0, at + Vec2(30, 0));
    t.Frames(1);
    t.device.Move(0, at + Vec2(35, 0));
    t.Frames(1);
    t.device.Release(0, at + Vec2(35, 0));
    t.Frames(1);
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_EQ(recorder->lastDelta, Vec2(5, 0));
}

TEST_F(PointerTest, InactiveObjectsTakeNoEvents) {
    // The parent with the recorder stays active but has no image of its own, so nothing is left
    // under the finger to pass a press up to it.
    item->SetActive(false);
    const Vec2 at = TestWorld::Screen({10, 10});
    t.device.Press(0, at);
    t.device.Release(0, at);
    t.Frames(1);
    EXPECT_TRUE(recorder->log.empty());
}

// Keeps what each event it gets shows, as a stage holding on to its fingers does.
class Keeper : public Component {
public:
    Keeper() { TakePointerEvents(kPointerDown | kPointerUp | kPointerClick | kDrag | kEndDrag); }
    // Position and dragged object are copied as they were at the call, since the event behind the
    // pointer goes on changing. The pointer serves to tell events apart.
    struct Seen {
        PointerKind kind;
        const PointerEvent* event;
        Vec2 position;
        const Object* dragged;
    };
    std::vector<Seen> seen;
    // Shares ownership of the event of each press, so it outlives the release. An address held
    // here cannot be reused by a newer event, which keeps the pointers in seen comparable.
    std::vector<std::shared_ptr<PointerEvent>> kept;
    int renumber = -1;  // the pointer id to write into every event pressed here; -1 leaves it
    void OnPointer(PointerKind kind, PointerEvent& event) override {
        seen.push_back({kind, &event, event.position, event.dragged.Get()});
        if (kind != kPointerDown) return;
        kept.push_back(event.Keep());
        // Counts up with each press: set to 1, it gives two presses 1 and 2.
        if (renumber >= 0) event.pointerId = renumber++;
    }
    int Count(PointerKind kind) const {
        return int(
            std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.kind == kind; }));
    }
};

// Two boxes side by side, each keeping what reaches it.
struct TwoFingerTest : ::testing::Test {
    TestWorld t;
    Object& canvas = t.world.Create("Canvas");
    Object* left = nullptr;
    Object* right = nullptr;
    const Vec2 atLeft = TestWorld::Screen({-300, 0}), atRight = TestWorld::Screen({300, 0});

    void SetUp() override {
        canvas.Add<Canvas>();
        // Centres 600 apart and widths of 400 leave a gap of 200 between the boxes, so a press
        // lands on one of them at most.
        for (auto [object, x] : {std::pair{&left, -300.f}, std::pair{&right, 300.f}}) {
            *object = &t.world.Create(x < 0 ? "Left" : "Right", &canvas);
            (*object)->SetSizeDelta({400, 400});
            (*object)->SetAnchoredPosition({x, 0});
            (*object)->Add<Image>();
            (*object)->Add<Keeper>();
        }
        t.Frames(1);
    }
    // Dereferences without a check: valid for left and right, which both get a Keeper in SetUp.
    Keeper& Of(Object* object) { return *object->Get<Keeper>(); }
};

TEST_F(TwoFingerTest, EachFingerKeepsOneLiveEventAndRoutingIgnoresItsPointerId) {
    // Both presses land on the left box, which renumbers them as a stage counting its presses
    // does: finger 0 becomes 1 and finger 3 becomes 2.
    Keeper& keeper = Of(left);
    keeper.renumber = 1;
    t.device.Press(0, atLeft);
    t.device.Press(3, atLeft + Vec2(40, 0));
    t.Frames(1);
    ASSERT_EQ(keeper.kept.size(), 2u);
    PointerEvent* first = keeper.kept[0].get();
    PointerEvent* second = keeper.kept[1].get();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->pointerId, 1);
    EXPECT_EQ(second->pointerId, 2);
    // The lookup goes by the device's fingers, 0 and 3, although the events now carry 1 and 2.
    EXPECT_EQ(t.world.Pointers().Find(0), first);
    EXPECT_EQ(t.world.Pointers().Find(3), second);

    // Moves of both in one frame: one drag each, on the event pressed, which shows the finger
    // where it is now.
    t.device.Move(0, atLeft + Vec2(-30, 0));
    t.device.Move(3, atLeft + Vec2(90, 0));
    t.device.Move(0, atLeft + Vec2(-60, 0));
    t.Frames(1);
    EXPECT_EQ(keeper.Count(kDrag), 2);
    EXPECT_EQ(first->position, atLeft + Vec2(-60, 0));
    EXPECT_EQ(second->position, atLeft + Vec2(90, 0));
    // Finger 0 went to -30 and then to -60 within the frame. Its drag carries the whole -60, not
    // the last step of -30.
    EXPECT_EQ(first->delta, Vec2(-60, 0));

    // Lifting finger 3 ends its own event only; finger 0 drags on.
    t.device.Release(3, atLeft + Vec2(90, 0));
    t.Frames(1);
    t.device.Move(0, atLeft + Vec2(-80, 0));
    t.Frames(1);
    for (const auto& seen : keeper.seen) {
        const bool ofSecond = seen.event == second;
        EXPECT_TRUE(ofSecond || seen.event == first);
        if (seen.kind == kPointerUp) {
            EXPECT_TRUE(ofSecond);
        }
    }
    EXPECT_EQ(keeper.seen.back().event, first);
    EXPECT_EQ(keeper.seen.back().kind, kDrag);
    EXPECT_EQ(t.world.Pointers().Find(3), nullptr);

    // Kept past its release, an event stays readable and stays as it ended, while the finger's
    // next press makes an event of its own.
    EXPECT_EQ(second->position, atLeft + Vec2(90, 0));
    EXPECT_EQ(second->pointerId, 2);
    t.device.Press(3, atRight);
    t.Frames(1);
    const PointerEvent* again = t.world.Pointers().Find(3);
    ASSERT_TRUE(again);
    // The left keeper still holds second, so a different address proves a new event and not a
    // reused one.
    EXPECT_NE(again, second);
    EXPECT_EQ(second->position, atLeft + Vec2(90, 0));
    EXPECT_EQ(Of(right).kept.at(0).get(), again);
    t.device.Release(0, atLeft + Vec2(-80, 0));
    t.device.Release(3, atRight);
    t.Frames(1);
    EXPECT_EQ(first->position, atLeft + Vec2(-80, 0));
}

TEST_F(TwoFingerTest, FingersOnTwoObjectsDragAndReleaseEachTheirOwn) {
    t.device.Press(0, atLeft);
    t.device.Press(1, atRight);
    t.Frames(1);
    // Each finger takes the other's pointer id: nothing that routes may notice.
    Of(left).kept.at(0)->pointerId = 1;
    // The left event now says 1 and the right one 0. If routing read these fields, the drags below
    // would reach the wrong box.
    Of(right).kept.at(0)->pointerId = 0;
    for (int frame = 1; frame <= 3; ++frame) {
        // Finger 1 moves first although it was pressed second, so the result cannot rest on
        // matching orders.
        t.device.Move(1, atRight + Vec2(0, 20.f * frame));
        t.device.Move(0, atLeft + Vec2(-20.f * frame, 0));
        t.Frames(1);
    }
    t.device.Release(1, atRight + Vec2(0, 60));
    t.Frames(1);
    t.device.Move(0, atLeft + Vec2(-100, 0));
    // Move and release share a frame, and the move still counts as a drag. With three from the
    // loop that makes 4 for the left box, against 3 for the right.
    t.device.Release(0, atLeft + Vec2(-100, 0));
    t.Frames(1);
    for (Object* object : {left, right}) {
        const Keeper& keeper = Of(object);
        SCOPED_TRACE(object->Name());
        ASSERT_EQ(keeper.kept.size(), 1u);
        for (const auto& seen : keeper.seen) EXPECT_EQ(seen.event, keeper.kept[0].get());
        EXPECT_EQ(keeper.Count(kPointerUp), 1);
        EXPECT_EQ(keeper.Count(kEndDrag), 1);
        // Both fingers had dragged before they lifted, so their releases make no click.
        EXPECT_EQ(keeper.Count(kPointerClick), 0);
    }
    EXPECT_EQ(Of(left).Count(kDrag), 4);
    EXPECT_EQ(Of(right).Count(kDrag), 3);
    EXPECT_EQ(Of(right).kept[0]->position, atRight + Vec2(0, 60));
    EXPECT_EQ(Of(left).kept[0]->position, atLeft + Vec2(-100, 0));
}

TEST_F(TwoFingerTest, TheDraggedObjectIsKnownFromThePressToTheReleaseOfATap) {
    t.device.Press(2, atRight);
    t.device.Release(2, atRight);
    t.Frames(1);
    const auto& seen = Of(right).seen;
    ASSERT_EQ(seen.size(), 3u);
    // No drag took place, yet the down, the up and the click all name the box as the dragged
    // object.
    for (const auto& s : seen) EXPECT_EQ(s.dragged, right) << s.kind;
    EXPECT_EQ(seen[2].kind, kPointerClick);
    EXPECT_EQ(Of(right).kept[0]->dragged.Get(), right);
}

TEST_F(TwoFingerTest, DragsComeOnlyWhenAFingerMoves) {
    t.device.Press(0, atLeft);
    t.Frames(1);
    t.device.Move(0, atLeft + Vec2(30, 0));
    t.Frames(1);
    EXPECT_EQ(Of(left).Count(kDrag), 1);
    // A move to where the finger already is, and frames without any, are no movement.
    t.device.Move(0, atLeft + Vec2(30, 0));
    t.Frames(3);
    t.device.Release(0, atLeft + Vec2(30, 0));
    t.Frames(1);
    // Still the one drag from the first move; the end of the drag waits for the release.
    EXPECT_EQ(Of(left).Count(kDrag), 1);
    EXPECT_EQ(Of(left).Count(kEndDrag), 1);
}

TEST_F(TwoFingerTest, FingersOffTheScreenAreHeldAtItsEdge) {
    t.device.Press(0, atLeft);
    t.Frames(1);
    t.device.Move(0, Vec2(-250, 2400));
    t.Frames(1);
    // Refers to the live event, not to a copy, so the check after the release sees its new
    // position.
    const PointerEvent& event = *Of(left).kept.at(0);
    // Each axis is clamped on its own: -250 becomes 0 and 2400 becomes 1920. The release below
    // turns 5000 into 1080 and -10 into 0.
    EXPECT_EQ(event.position, Vec2(0, 1920));
    EXPECT_EQ(t.world.GetInput().GetTouch(0).position, Vec2(0, 1920));
    t.device.Release(0, Vec2(5000, -10));
    t.Frames(1);
    EXPECT_EQ(event.position, Vec2(1080, 0));
}

TEST_F(TwoFingerTest, ObjectsAtScaleZeroTakeNoHits) {
    // One collapsed axis is enough to prevent a hit, so x and y are also zeroed separately.
    const Vec3 scales[] = {Vec3(0), Vec3(0, 1, 1), Vec3(1, 0, 1)};
    for (const Vec3 scale : scales) {
        left->SetScale(scale);
        t.device.Press(0, atLeft);
        t.device.Release(0, atLeft);
        t.Frames(1);
        EXPECT_TRUE(Of(left).seen.empty()) << scale.x << " " << scale.y;
    }
    left->SetScale(1);
    t.device.Press(0, atLeft);
    t.device.Release(0, atLeft);
    t.Frames(1);
    // The same tap at scale 1 clicks, which shows that the scale, not the position, kept the
    // earlier ones away.
    EXPECT_EQ(Of(left).Count(kPointerClick), 1);
}

TEST_F(TwoFingerTest, PolledTouchesShowEveryFingerThroughBlockersEachFrame) {
    Object& blocker = t.world.Create("Blocker", &canvas);
    blocker.SetAnchors(Vec2(0), Vec2(1));
    blocker.Add<Image>();
    const Input& input = t.world.GetInput();
    using Phase = Touch::Phase;

    t.device.Press(0, atLeft);  // the mouse is finger 0, a touch like any other
    t.device.Press(4, atRight);
    t.Frames(1);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Began);
    // GetTouch takes an index, not a finger id: finger 4 is at index 1. FindTouch takes the finger
    // id.
    EXPECT_EQ(input.GetTouch(1).fingerId, 4);
    EXPECT_EQ(input.GetTouch(2).fingerId, -1);  // past the count: no finger
    EXPECT_EQ(input.GetTouch(2).phase, Phase::Ended);

    t.device.Move(4, atRight + Vec2(10, 0));
    t.device.Move(4, atRight + Vec2(25, -5));
    t.Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0));
    EXPECT_EQ(input.GetTouch(1).phase, Phase::Moved);
    // Measured from the last frame's position, so the two moves give (25, -5) and not the (15, -5)
    // between them.
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vec2(25, -5));
    EXPECT_EQ(input.FindTouch(4)->position, atRight + Vec2(25, -5));

    t.device.Move(4, atRight + Vec2(25, -5));  // no movement
    t.Frames(1);
    EXPECT_EQ(input.GetTouch(1).phase, Phase::Stationary);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vec2(0));

    t.device.Release(0, atLeft + Vec2(0, 8));
    t.Frames(1);
    // A lifted finger is still counted in the frame where it ends, so that polling can see the
    // phase Ended. One frame later it is gone, and finger 4 slides from index 1 to index 0.
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, Phase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 8));
    t.Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    // The blocker took every press: nothing under it heard of them.
    EXPECT_TRUE(Of(left).seen.empty());
    EXPECT_TRUE(Of(right).seen.empty());
}

TEST_F(TwoFingerTest, WithMultiTouchOffOnlyTheFirstFingerIsSeen) {
    Input& input = t.world.GetInput();
    EXPECT_TRUE(input.MultiTouchEnabled());
    input.SetMultiTouchEnabled(false);
    // Finger 1 goes down first and is the one seen: the order of the presses decides, not the
    // lower id.
    t.device.Press(1, atRight);
    t.device.Press(0, atLeft);
    t.Frames(1);
    t.device.Move(0, atLeft + Vec2(50, 0));
    t.device.Move(1, atRight + Vec2(50, 0));
    t.Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_TRUE(Of(left).seen.empty());
    EXPECT_EQ(Of(right).Count(kDrag), 1);

    // The first finger lifts: the other stays unseen to its end, and a fresh press is seen.
    t.device.Release(1, atRight + Vec2(50, 0));
    t.Frames(1);
    t.device.Move(0, atLeft + Vec2(80, 0));
    t.device.Release(0, atLeft + Vec2(80, 0));
    t.device.Press(2, atLeft);
    t.Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    // Finger 0 had pressed this box too, so a count of 1 means that only the press of finger 2 got
    // through.
    EXPECT_EQ(Of(left).Count(kPointerDown), 1);

    // Switched on again, a second finger counts; switched off while both are down, the later
    // one ends at the next frame as a cancelled touch, without a click, and its lift is unseen.
    input.SetMultiTouchEnabled(true);
    t.device.Press(0, atRight);
    t.Frames(1);
    EXPECT_EQ(input.TouchCount(), 2);
    input.SetMultiTouchEnabled(false);
    t.Frames(1);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.FindTouch(0)->phase, Touch::Phase::Canceled);
    EXPECT_EQ(input.FindTouch(2)->phase, Touch::Phase::Stationary);
    // One up is from the lift of finger 1, the other from the cancelled finger 0: the handler
    // hears the end of a cancelled touch as well.
    EXPECT_EQ(Of(right).Count(kPointerUp), 2);
    EXPECT_EQ(Of(right).Count(kPointerClick), 0);
    t.device.Release(0, atRight);
    t.Frames(1);
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(Of(right).Count(kPointerUp), 2);
    t.device.Release(2, atLeft);
    t.Frames(1);
    // Finger 2 was held through all of this without moving, so its lift still makes a click.
    EXPECT_EQ(Of(left).Count(kPointerClick), 1);
    input.SetMultiTouchEnabled(true);
}

}  // namespace
}  // namespace wimbly
