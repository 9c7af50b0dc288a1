#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace wimbly {
namespace {

using testing::TestWorld;

class Recorder : public Component {
public:
    explicit Recorder(unsigned kinds) { TakePointerEvents(kinds); }
    std::vector<std::string> log;
    void OnPointer(PointerKind kind, PointerEvent& event) override {
        static const std::map<PointerKind, std::string> names{
            {kPointerDown, "down"}, {kPointerUp, "up"}, {kPointerClick, "click"},
            {kBeginDrag, "begin"},  {kDrag, "drag"},    {kEndDrag, "end"},
            {kDrop, "drop"}};
        log.push_back(names.at(kind));
        if (kind == kDrag) lastDelta = event.delta;
    }
    Vec2 lastDelta{0};
};

struct PointerTest : ::testing::Test {
    TestWorld t;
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
    t.device.Release(0, at);
    t.Frames(1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerTest, ReleaseReachesThePressedObjectThroughABlocker) {
    const Vec2 at = TestWorld::Screen({10, 10});
    t.device.Press(0, at);
    t.Frames(1);
    Object& blocker = t.world.Create("Blocker", &canvas);
    blocker.SetAnchors(Vec2(0), Vec2(1));
    blocker.Add<Image>();
    t.device.Release(0, at);
    t.Frames(1);
    // The release comes, but no click: the finger ended over something else.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, DragsComeOncePerFrameWithTheWholeMovement) {
    const Vec2 at = TestWorld::Screen({0, 0});
    t.device.Press(0, at);
    t.Frames(1);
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
    item->SetActive(false);
    const Vec2 at = TestWorld::Screen({10, 10});
    t.device.Press(0, at);
    t.device.Release(0, at);
    t.Frames(1);
    EXPECT_TRUE(recorder->log.empty());
}

}  // namespace
}  // namespace wimbly
