/*
 * Plays the drag, sensor, tap and zoom components together with small stages, on a canvas whose
 * world and touch device the tests control. Each test sets up pieces, moves them directly or
 * through finger events, lets frames pass so that starts, physics and tweens can run, and then
 * reads flags, counters and positions. Answers that reach the play screen gather in the fixture's
 * rights and wrongs; these run on through a test, so a later expectation includes earlier passes
 * unless the test sets the tally back to zero. Objects made in one round of a loop stay in the
 * world until destroyed, which is why many rounds end by removing their stage or piece.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "../StageRig.h"
#include "../engine/FakePlatform.h"
#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "stages/components/Drag.h"
#include "stages/components/EventClick.h"
#include "stages/components/PickRandomRightAnswer.h"
#include "stages/components/PinchToZoom.h"
#include "stages/components/Sensors.h"
#include "stages/components/StageReaction.h"
#include "stages/components/TemplateToys.h"
#include "stages/nStage10.h"
#include "stages/nStage11.h"
#include "stages/nStage13.h"
#include "stages/nStage21.h"
#include "stages/nStage22.h"
#include "stages/nStage23.h"
#include "stages/nStage25.h"
#include "stages/nStage3.h"
#include "stages/nStage5.h"
#include "stages/nStage7.h"
#include "stages/nStage8.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// The decoy places of stage 0008 answer through the base's guarded wrong answer; this stand-in
// counts those.
class Stage8StandIn : public nStage8 {
public:
    // Does not call the base, so the base's guard and reporting do not run: the number is simply
    // how often a sensor asked for a wrong answer.
    void AnswerWrong() override { ++baseWrongs; }
    int baseWrongs = 0;
};

// The shared canvas rig, with a few frames' settling and the points of objects.
struct ComponentsTest : testing::CanvasRig {
    // A few frames: enough for starts and several physics steps.
    void Settle(int frames = 4) { t.Frames(frames); }
    // The device takes pixels while pieces are placed in canvas units counted from the centre.
    // Whatever is added to the result of this call is therefore in pixels, as in the pinch and pan
    // tests.
    static Vec2 Screen(Vec2 canvasPoint) { return TestWorld::Screen(canvasPoint); }
    // A hundred canvas units make one world unit, so a piece standing at canvas x 300 reads as 3.0
    // here. Depth is dropped.
    static Vec2 World(const Object& object) { return Vec2(object.WorldPosition()); }
};

TEST_F(ComponentsTest, SecondSetStagesPassOnceAndReportEveryWrongAnswer) {
    auto& stage = MakeStage<nStage10>();
    stage.RightAnswer();
    stage.RightAnswer();
    for (int i = 0; i < 3; ++i) stage.WrongAnswer();
    EXPECT_EQ(rights, 1);
    EXPECT_TRUE(stage.rCallOnce);
    // No guard: wrong answers after the pass still reach the play screen, at the centre.
    EXPECT_THAT(wrongs, ::testing::Each(Vec2(0)));
    // Each also holds for an empty list, so the check above would pass with no reports at all; the
    // size makes sure that all three arrived.
    EXPECT_EQ(wrongs.size(), 3u);
}

TEST_F(ComponentsTest, CountersPassAtExactlyTheirNumber) {
    struct Case {
        std::vector<int> values;
        int rights;
    };
    // Three is the number that passes. {1, 2} stops short of it and {2, 4} jumps over it, so
    // neither passes; {3, 2, 3} reaches it twice and still passes once.
    const std::vector<Case> cases{{{1, 2}, 0}, {{2, 4}, 0}, {{1, 2, 3}, 1}, {{3, 2, 3}, 1}};
    for (const auto& c : cases) {
        rights = 0;
        auto& five = MakeStage<nStage5>();
        auto& eight = MakeStage<nStage8>();
        for (int value : c.values) {
            five.SetCounter(value);
            eight.SetCounter(value);
        }
        // Both stages add to the same tally, so a passing case such as {1, 2, 3} gives 2 and not
        // 1.
        EXPECT_EQ(rights, 2 * c.rights) << "last value " << c.values.back();
    }
    // The piggy bank opens at three coins; a fourth keeps it open, and more than three at once
    // never opens it.
    rights = 0;
    auto& bank = MakeStage<nStage13>();
    bank.SetCoinPutCount(3);
    bank.SetCoinPutCount(4);
    EXPECT_TRUE(bank.blastAvaible);
    auto& skipped = MakeStage<nStage13>();
    skipped.SetCoinPutCount(4);
    EXPECT_FALSE(skipped.blastAvaible);
    // Opening the bank sets its flag alone; putting the coins in reports no right answer.
    EXPECT_EQ(rights, 0);
}

TEST_F(ComponentsTest, StagesWithAStepBeforeThePassTakeItOnce) {
    auto& eleven = MakeStage<nStage11>();
    Object& meat = Piece("Meat", {0, 0}, eleven.GetObject());
    auto& tween = meat.Add<TweenPlayer>();
    tween.scale = Vec3(1.2f);
    tween.time = 0.3f;
    eleven.meat = &meat;
    Settle(1);
    eleven.RightAnswer();
    eleven.RightAnswer();
    EXPECT_TRUE(tween.IsPlaying());
    // The tween takes 0.3 seconds, yet at 0.45 the pass has still not come; it arrives by 0.55.
    // The answer is thus held back beyond the end of the tween, and the second RightAnswer call
    // adds no pass of its own.
    t.Seconds(0.45);
    EXPECT_EQ(rights, 0);
    t.Seconds(0.1);
    EXPECT_EQ(rights, 1);

    auto& seven = MakeStage<nStage7>();
    seven.OwlObject = &Piece("Owl", {0, 0}, seven.GetObject()).Add<Image>();
    seven.OwlOff = "stages/0007/owl-awake";
    seven.RightAnswer();
    EXPECT_EQ(seven.OwlObject->PictureName(), "stages/0007/owl-awake");
    // A running total: one pass from stage 11 and one from stage 7. Stage 7 passes within the call
    // itself, as no frame has run since.
    EXPECT_EQ(rights, 2);
}

TEST_F(ComponentsTest, DraggingKeepsTheGrabOffsetAndSwitchesCollidersOffWhileHeld) {
    auto& stage = MakeStage<nStage3>();
    Object& piece = BoxPiece("Piece", {0, 0}, stage.GetObject());
    piece.Add<Image>();
    auto& drag = piece.Add<DragEvent>();
    drag.colliderType = DragEvent::ColliderType::Box;
    Object& wall = BoxPiece("Wall", {400, 400}, stage.GetObject());
    auto& controller = Piece("Controller", {0, 0}, stage.GetObject()).Add<ColliderController>();
    controller.listToDisableCollider = {&wall};
    Settle(1);
    // A piece that has not been touched yet does not count as let go. Sensors that wait for isUP
    // rely on this, or they would take pieces that merely start out in the right place.
    EXPECT_FALSE(drag.isUP);

    t.device.Press(0, Screen({20, 0}));
    t.Frames(1);
    EXPECT_FALSE(piece.Get<BoxCollider>()->Enabled());
    EXPECT_FALSE(wall.Get<BoxCollider>()->Enabled());
    // The finger goes to x 320 and took the piece at x 20, which leaves the piece at 300, or 3.0
    // in world units. It was taken at y 0, so y -100 gives -1.0.
    t.device.Move(0, Screen({320, -100}));
    t.Frames(1);
    // The finger took the piece 0.2 units right of its centre, and keeps it there.
    EXPECT_NEAR(World(piece).x, 3.0f, 1e-3f);
    EXPECT_NEAR(World(piece).y, -1.0f, 1e-3f);
    // Blocking in the middle of a drag freezes the piece at 3.0 although the finger goes on to
    // 500. The release must still be noticed, or isUP would stay false and the colliders would
    // stay off.
    drag.BlockDrag = true;
    t.device.Move(0, Screen({500, 0}));
    t.Frames(1);
    EXPECT_NEAR(World(piece).x, 3.0f, 1e-3f);
    t.device.Release(0, Screen({500, 0}));
    t.Frames(1);
    EXPECT_TRUE(drag.isUP);
    EXPECT_TRUE(piece.Get<BoxCollider>()->Enabled());
    EXPECT_TRUE(wall.Get<BoxCollider>()->Enabled());
}

TEST_F(ComponentsTest, ACollidersPieceFollowsTheFingerThatPressedIt) {
    Object& piece = Piece("Coin", {0, 0}, canvas);
    // The piece gets a collider and no Image, so this press has to find it by its collider rather
    // than by a picture.
    piece.Add<CircleCollider>();
    auto& drag = piece.Add<DragObject>();
    Settle(1);
    t.device.Press(0, Screen({0, 30}));
    t.Frames(1);
    EXPECT_FALSE(drag.isUP);
    t.device.Move(0, Screen({200, 30}));
    t.Frames(1);
    EXPECT_NEAR(World(piece).x, 2.0f, 1e-3f);
    // The finger pressed 30 units above the centre and is still at 30, so the piece has moved
    // sideways only.
    EXPECT_NEAR(World(piece).y, 0.0f, 1e-3f);
    t.device.Release(0, Screen({200, 30}));
    t.Frames(1);
    EXPECT_TRUE(drag.isUP);
}

TEST_F(ComponentsTest, ABoundaryPassesAPieceLetGoOnTheTargetLayerOnly) {
    for (int layer : {8, 9}) {
        auto& stage = MakeStage<nStage3>();
        Object& target = BoxPiece("Target", {0, 0}, stage.GetObject(), true);
        target.SetLayer(8);
        Object& piece = BoxPiece("Piece", {30, 0}, stage.GetObject());
        piece.Add<Image>();
        piece.Add<DragEvent>();  // its collider stays on, so it touches the target while held
        auto& boundary = piece.Add<BoundaryCollision>();
        // Despite its name the field holds a layer number. The target is on 8, so the round with 8
        // matches and the round with 9 must not pass even after the release.
        boundary.otherLayerName = layer;
        boundary.lvlObject = &stage.GetObject();
        Settle(1);
        t.device.Press(0, Screen({30, 0}));
        // The piece overlaps the target from the start, and these frames give the physics time to
        // report it. The contact alone must not pass while the finger is down.
        Settle();
        EXPECT_EQ(rights, 0) << "held, layer " << layer;
        t.device.Release(0, Screen({30, 0}));
        Settle();
        EXPECT_EQ(rights, layer == 8 ? 1 : 0) << "released, layer " << layer;
        // The next round puts its pieces on the same spot, so this round's have to be gone before
        // it begins.
        t.world.Destroy(stage.GetObject());
        Settle(1);
        rights = 0;
    }
}

TEST_F(ComponentsTest, ASquarePassesWithinOneUnitOfEitherBoundary) {
    struct Case {
        float x;
        bool released;
        int rights;
    };
    // The boundaries stand at x -1 and 2. 2.99 is 0.99 from the right one and passes; 3.0 is
    // exactly 1 away and does not, so the limit itself is outside. -0.5 is half a unit from the
    // left one and passes. 2.5 is near enough but was not let go.
    for (const Case c :
         {Case{2.99f, true, 1}, Case{3.0f, true, 0}, Case{-0.5f, true, 1}, Case{2.5f, false, 0}}) {
        rights = 0;
        // Outside the canvas, so that the world positions are exactly the ones set.
        auto& stage = t.world.Create("Stage").Add<nStage3>();
        Object& shape = t.world.Create("Shape", &stage.GetObject());
        auto& drag = shape.Add<DragEvent>();
        auto& square = shape.Add<Square>();
        square.boundary1 = &t.world.Create("Left", &stage.GetObject());
        // The boundaries lie five units above and below the shape's own line, farther than the
        // reach of one unit, so the passing cases show that only the distance along x counts.
        square.boundary1->SetLocalPosition(Vec2(-1, 5));
        square.boundary2 = &t.world.Create("Right", &stage.GetObject());
        square.boundary2->SetLocalPosition(Vec2(2, -5));
        shape.SetLocalPosition(Vec2(c.x, 0));
        // Tells the component directly that the piece was let go, with no touch involved.
        if (c.released) drag.Up();
        Settle();
        EXPECT_EQ(rights, c.rights) << "at " << c.x;
        EXPECT_EQ(square.isCleared, c.rights == 1);
        t.world.Destroy(stage.GetObject());
    }
}

// Whether the last `count` lines of the log are all `line`.
bool LastLinesAre(const std::string& line, int count) {
    const auto recent = log::Recent();
    // The size is tested first because end() - count would step in front of the first line when
    // the log is shorter than count; the && then leaves the search undone.
    return int(recent.size()) >= count && std::all_of(recent.end() - count, recent.end(),
                                                      [&](const auto& l) { return l == line; });
}

// Compares each axis by itself, to a ten-thousandth of a world unit, which is a hundredth of a
// canvas unit. Positions that went through parents and scales are seldom equal to the last bit.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(ComponentsTest, ASenseWaitsForTheReleaseThenLocksThePieceIn) {
    auto& ten = MakeStage<nStage10>();
    Object& slot = Piece("Slot", {0, 0}, ten.GetObject());
    Object& slash = Piece("Slash", {50, 0}, ten.GetObject());
    auto& drag = slash.Add<DragObject>();
    auto& sense = slot.Add<Sense>();
    sense.slash = &slash;
    Settle(1);
    t.Frames(3);
    // One frame of settling and three more make four, and the sensor writes a line in each frame
    // while the slash is in reach and still held. The slash is 50 canvas units away, half a world
    // unit.
    EXPECT_TRUE(LastLinesAre("info: entered", 4));
    EXPECT_EQ(rights, 0);
    // Setting the flag stands in for a real release. One frame later the sensor has passed,
    // stopped itself, blocked further dragging and moved the slash onto the slot.
    drag.isUP = true;
    t.Frames(1);
    EXPECT_EQ(rights, 1);
    EXPECT_TRUE(sense.Stop);
    EXPECT_TRUE(drag.BlockDrag);
    ExpectNear(World(slash), World(slot));

    // Sense2 reaches twice as far and takes the piece in.
    auto& eleven = MakeStage<nStage11>();
    Object& hole = Piece("Hole", {-300, 0}, eleven.GetObject());
    Object& bone = Piece("Bone", {-150, 0}, eleven.GetObject());
    // The bone counts as released before the sensor exists, so there is no waiting phase here. It
    // lies 150 canvas units from the hole, one and a half world units.
    bone.Add<DragObject>().isUP = true;
    hole.Add<Sense2>().slash = &bone;
    // Stage 11 reports its pass about half a second after the answer, as the test of its tween
    // shows, so a few frames would not be enough.
    t.Seconds(0.6);
    EXPECT_EQ(bone.Parent(), &hole);
    ExpectNear(World(bone), World(hole));
    EXPECT_EQ(rights, 2);
}

TEST_F(ComponentsTest, CubeSensorsCountTheirOwnPieceInAndOut) {
    struct Case {
        std::string piece;
        bool ignore;
        int counter, wrongs;
    };
    for (const Case& c :
         {Case{"Red", false, 1, 0}, Case{"Blue", false, 0, 0}, Case{"Red", true, 0, 1}}) {
        auto& stage = MakeStage<Stage8StandIn>();
        Object& place = BoxPiece("Place", {0, 0}, stage.GetObject(), true);
        auto& sensor = place.Add<CubeSensor>();
        sensor.Name = "Red";
        sensor.ignore = c.ignore;
        // The piece starts well away from the place, so that moving it in later makes a fresh
        // contact and moving it out ends that contact.
        Object& piece = BoxPiece(c.piece, {500, 500}, stage.GetObject());
        Settle();
        // An offset of 40 leaves the piece overlapping but not centred, so a snap can be told from
        // no move: the red piece must end on the centre, the blue one must still be 0.4 world
        // units off.
        piece.SetAnchoredPosition({40, 0});
        Settle();
        EXPECT_EQ(stage.Counter(), c.counter) << c.piece << (c.ignore ? " on a decoy" : "");
        EXPECT_EQ(stage.baseWrongs, c.wrongs);
        // Its own piece snaps onto the place; others pass through where they are.
        EXPECT_EQ(glm::length(World(piece) - World(place)) < 1e-4f, c.piece == "Red");
        // Leaving takes the red piece's count back to 0. On the decoy nothing was counted, so the
        // counter must not fall to -1, and the wrong answer given on entering is neither repeated
        // nor taken back.
        piece.SetAnchoredPosition({500, 500});
        Settle();
        EXPECT_EQ(stage.Counter(), 0);
        EXPECT_EQ(stage.baseWrongs, c.wrongs);
        t.world.Destroy(stage.GetObject());
    }
}

TEST_F(ComponentsTest, TheFifthThingInTheBoxPassesAndItStaysIn) {
    auto& stage = MakeStage<nStage21>();
    Object& box = BoxPiece("Box", {0, 0}, stage.GetObject(), true);
    auto& sensor = box.Add<BoxSensor>();
    std::vector<Object*> things;
    for (int i = 0; i < 6; ++i) {
        Object& thing = BoxPiece("Thing" + std::to_string(i), {600, 200.f * i}, stage.GetObject());
        // With a box and a circle each thing can touch the sensor twice. The counter must still
        // rise by one per thing, and both colliders must be off afterwards.
        thing.Add<CircleCollider>();
        Object& sparkle = Piece("Sparkle", {0, 0}, thing);
        sparkle.Add<TweenPlayer>().scale = Vec3(2);
        things.push_back(&thing);
    }
    Settle();
    for (int i = 0; i < 6; ++i) {
        things[i]->SetAnchoredPosition({0, 0});
        Settle();
        EXPECT_EQ(sensor.Counter(), i + 1);
        // The index starts at 0, so i = 4 is the fifth thing. The sixth still raises the counter
        // but must not bring a second pass.
        EXPECT_EQ(rights, i >= 4 ? 1 : 0) << "after thing " << i;
        EXPECT_FALSE(things[i]->Get<BoxCollider>()->Enabled());
        EXPECT_FALSE(things[i]->Get<CircleCollider>()->Enabled());
        EXPECT_TRUE(things[i]->Child(0)->Get<TweenPlayer>()->IsPlaying());
    }
    // Taken out and put back, a thing counts no more.
    things[0]->SetAnchoredPosition({600, 0});
    Settle();
    things[0]->SetAnchoredPosition({0, 0});
    Settle();
    EXPECT_EQ(sensor.Counter(), 6);
}

TEST_F(ComponentsTest, ThePiggyBankTakesReleasedCoinsOnly) {
    auto& stage = MakeStage<nStage13>();
    Object& bank = BoxPiece("Bank", {0, 0}, stage.GetObject(), true);
    bank.Add<Piggybank>();
    struct Case {
        std::string name;
        bool released, hasDrag;
        int count;
    };
    // The last number is the bank's running count, not the coin's own share. Coin2 is still held,
    // Button has the wrong name and Coin3 has no DragEvent, so the count stays at 1 through all
    // three. BigCoin is taken, so the name need not begin with Coin.
    const std::vector<Case> cases{{"Coin1", true, true, 1},   {"Coin2", false, true, 1},
                                  {"Button", true, true, 1},  {"Coin3", true, false, 1},
                                  {"BigCoin", true, true, 2}, {"Coin4", true, true, 3}};
    for (const Case& c : cases) {
        Object& coin = Piece(c.name, {600, 0}, stage.GetObject());
        coin.Add<CircleCollider>();
        coin.Add<Image>();
        if (c.hasDrag) coin.Add<DragEvent>().isUP = c.released;
        Piece("Shine", {0, 0}, coin).Add<TweenPlayer>().scale = Vec3(2);
        Settle();
        coin.SetAnchoredPosition({0, 0});
        Settle();
        EXPECT_EQ(stage.CoinPutCount(), c.count) << c.name;
        // A hidden picture is taken as the sign that the bank accepted the coin. The collider and
        // the child's tween must agree with it, whether the coin was accepted or refused.
        const bool taken = coin.Get<Image>()->Enabled() == false;
        EXPECT_EQ(taken, !coin.Get<CircleCollider>()->Enabled()) << c.name;
        EXPECT_EQ(taken, coin.Child(0)->Get<TweenPlayer>()->IsPlaying()) << c.name;
    }
    EXPECT_TRUE(stage.blastAvaible);
}

TEST_F(ComponentsTest, TheGrowingTargetTakesReleasedPiecesOnItsLayer) {
    auto& stage = MakeStage<nStage5>();
    Object& target = BoxPiece("Target", {0, 0}, stage.GetObject(), true);
    auto& checker = target.Add<TriggerChecker>();
    checker.layerName = 4;
    struct Case {
        int layer;
        bool released, hasDrag, taken;
    };
    // The first case has everything right; each of the others spoils one condition: another layer,
    // a piece still held, or no drag component to ask.
    for (const Case& c : {Case{4, true, true, true}, Case{5, true, true, false},
                          Case{4, false, true, false}, Case{4, true, false, false}}) {
        Object& piece = BoxPiece("Piece", {0, 0}, stage.GetObject());
        piece.SetLayer(c.layer);
        piece.Add<TweenPlayer>().scale = Vec3(0.5f);
        if (c.hasDrag) piece.Add<DragObject>().isUP = c.released;
        Settle();
        // A taken piece has its collider removed rather than switched off, so Get finds nothing.
        EXPECT_EQ(piece.Get<BoxCollider>() == nullptr, c.taken) << "layer " << c.layer;
        EXPECT_EQ(piece.Get<TweenPlayer>()->IsPlaying(), c.taken) << "layer " << c.layer;
        t.world.Destroy(piece);
    }
    // The pieces' tweens end in the stage's handler, which grows the target: the third passes.
    for (int i = 0; i < 3; ++i) stage.IncreaseSize();
    // Each call adds a tenth to the scale, so three calls give 1.3; multiplying by 1.1 would give
    // 1.331. The counter at exactly 3 also shows that the piece taken above did not count by being
    // taken, but that the stage's handler does the counting.
    EXPECT_NEAR(target.Scale().x, 1.3f, 1e-5f);
    EXPECT_EQ(stage.Counter(), 3);
    EXPECT_EQ(rights, 1);
}

TEST_F(ComponentsTest, NamedContactsSetTheFlagsThatStagesAsk) {
    auto& stage22 = MakeStage<nStage22>();
    Object& butterfly = BoxPiece("Butterfly", {0, 0}, stage22.GetObject(), true);
    auto& butterflySensor = butterfly.Add<ButterFlySensor>();
    Object& hen = BoxPiece("Hen", {0, 0}, stage22.GetObject(), true);
    auto& henSense = hen.Add<HenSense>();
    Object& area = BoxPiece("Area", {0, 0}, stage22.GetObject(), true);
    area.Add<TapSensor>();
    Object& text = BoxPiece("TextImg", {0, 0}, stage22.GetObject());
    Object& grass = BoxPiece("Grass", {0, 0}, stage22.GetObject());
    Object& stone = BoxPiece("Stone", {0, 0}, stage22.GetObject());
    Settle();
    EXPECT_TRUE(butterflySensor.IsTriggered);
    EXPECT_TRUE(henSense.IsTouched);
    EXPECT_FALSE(stage22.AllowClick);

    // Only the stone goes, and clicks are allowed again while the other two flags stay up. The
    // flags are therefore tied to different pieces, although all three lay on all three sensors.
    stone.SetAnchoredPosition({900, 0});
    Settle();
    EXPECT_TRUE(butterflySensor.IsTriggered);
    EXPECT_TRUE(henSense.IsTouched);
    EXPECT_TRUE(stage22.AllowClick);
    text.SetAnchoredPosition({900, 300});
    grass.SetAnchoredPosition({900, -300});
    Settle();
    EXPECT_FALSE(butterflySensor.IsTriggered);
    EXPECT_FALSE(henSense.IsTouched);
    EXPECT_EQ(rights, 0);
}

TEST_F(ComponentsTest, SlotsForTheSunAndTheQuadrilateralPassAndHoldThem) {
    auto& seven = MakeStage<nStage7>();
    // The stage changes this picture when it is answered right, so it needs one before the sun
    // arrives.
    seven.OwlObject = &Piece("Owl", {0, 0}, seven.GetObject()).Add<Image>();
    Object& tree = BoxPiece("Tree", {0, 0}, seven.GetObject(), true);
    tree.Add<TreeSense>();
    Object& moon = Piece("Moon", {0, 0}, seven.GetObject());
    moon.Add<CircleCollider>();
    Settle();
    // The moon has the same kind of collider in the same place as the sun below, so the name is
    // what tells them apart.
    EXPECT_EQ(rights, 0);
    Object& sun = Piece("Sun", {0, 0}, seven.GetObject());
    sun.Add<CircleCollider>();
    Settle();
    EXPECT_EQ(rights, 1);
    EXPECT_FALSE(sun.Get<CircleCollider>()->Enabled());

    auto& twentyFive = MakeStage<nStage25>("Stage25");
    // Moved up by 600 so that the slot and its piece stay clear of the tree, the moon and the sun
    // at the centre.
    twentyFive.GetObject().SetAnchoredPosition({0, 600});
    Object& slot = BoxPiece("Slot", {0, 0}, twentyFive.GetObject(), true);
    slot.Add<SquareSense>();
    // The seat is off the slot's centre on purpose: the piece has to end on this child and not on
    // the slot itself.
    Object& seat = Piece("Seat", {10, 20}, slot);
    Object& quad = BoxPiece("Quadrilateral", {30, 0}, twentyFive.GetObject());
    Settle();
    EXPECT_EQ(rights, 2);
    ExpectNear(World(quad), World(seat));
    EXPECT_FALSE(quad.Get<BoxCollider>()->Enabled());
}

// Stages are found when a sensor starts: its own stage first, and never one on its way out.
TEST_F(ComponentsTest, SensorsFindTheirOwnLiveStage) {
    auto& leaving = MakeStage<nStage21>("Leaving");
    Settle(1);
    // No frame runs between this and the making of the sensors, so the stage has had no time to be
    // cleared away when they are added.
    t.world.Destroy(leaving.GetObject());
    auto& behind = MakeStage<nStage21>("Behind");
    auto& playing = MakeStage<nStage21>("Playing");
    auto& inside = Piece("Box", {0, 0}, playing.GetObject()).Add<BoxSensor>();
    // A sensor outside any stage takes the first live one.
    auto& outside = Piece("Loose", {0, 0}, canvas).Add<BoxSensor>();
    Settle(1);
    // Behind was made before Playing, so a search by age alone would give the wrong stage here.
    // The sensor's own parent has to come first.
    EXPECT_EQ(inside._nStage21.Get(), &playing);
    EXPECT_EQ(outside._nStage21.Get(), &behind);
}

// A sensor without a stage stays quiet, and a piece without the part a sensor looks for is no
// match.
TEST_F(ComponentsTest, MissingPartsAreNoMatch) {
    // The sensors and the pieces below share one spot, the names fit and the pieces are marked as
    // let go. What is lacking is a stage of the kind these sensors report to, and that must lead
    // to silence and not to a crash.
    Object& loose = Piece("Loose", {0, 0}, canvas);
    BoxPiece("Box", {0, 0}, loose, true).Add<BoxSensor>();
    BoxPiece("Tree", {0, 0}, loose, true).Add<TreeSense>();
    BoxPiece("Bank", {0, 0}, loose, true).Add<Piggybank>();
    BoxPiece("Slot", {0, 0}, loose, true).Add<SquareSense>();
    BoxPiece("Place", {0, 0}, loose, true).Add<CubeSensor>().Name = "Sun";
    for (const char* name : {"Sun", "Coin", "Quadrilateral"}) {
        Object& piece = Piece(name, {0, 0}, loose);
        piece.Add<CircleCollider>();
        piece.Add<DragEvent>().isUP = true;
    }

    auto& stage = MakeStage<nStage3>();
    stage.GetObject().SetAnchoredPosition({0, 800});
    Object& target = BoxPiece("Target", {0, 0}, stage.GetObject(), true);
    target.SetLayer(2);
    // The layer fits and the pieces overlap, but there is no drag component that could say the
    // piece was let go, so the boundary must not pass.
    BoxPiece("Undraggable", {0, 0}, stage.GetObject()).Add<BoundaryCollision>().otherLayerName = 2;
    Object& slash = Piece("Slash", {300, 0}, stage.GetObject());
    auto& sense = Piece("Slot", {300, 0}, stage.GetObject()).Add<Sense>();
    // The slash lies exactly on the slot, yet it carries no DragObject to ask for a release, so
    // the sensor must neither pass nor stop.
    sense.slash = &slash;
    Settle();
    EXPECT_FALSE(sense.Stop);
    EXPECT_EQ(rights, 0);
    EXPECT_TRUE(wrongs.empty());
}

TEST_F(ComponentsTest, ATapOnAPieceToDragIsWrongButTheSmallestDragIsNot) {
    Object& piece = Piece("Piece", {0, 0}, canvas);
    piece.Add<Image>();
    piece.Add<CheckDrag>();
    Settle(1);
    const Vec2 at = Screen({0, 0});
    t.device.Press(0, at);
    t.Frames(1);
    t.device.Release(0, at);
    t.Frames(1);
    EXPECT_EQ(wrongs, std::vector<Vec2>{Vec2(0)});
    t.device.Press(0, at);
    t.Frames(1);
    // The release is one pixel to the side, and even that makes the gesture a drag. The count of
    // wrong answers stays at the one from the tap before.
    t.device.Release(0, at + Vec2(1, 0));
    t.Frames(1);
    EXPECT_EQ(wrongs.size(), 1u);
}

TEST_F(ComponentsTest, ASecondBounceReturnsTheItemToItsTrueSize) {
    Object& item = Piece("Apple", {0, 0}, canvas);
    item.SetScale(2.f);
    std::vector<std::string> finished;
    StageReaction::New(item)->SetOnClickFinish([&] { finished.push_back("first"); })->OnClick();
    t.Frames(3);
    EXPECT_GT(item.Scale().x, 2.f);
    // The second bounce begins while the item is still larger than 2. If it took that size for the
    // item's own, the item would end too big, and would grow with every quick tap.
    StageReaction::New(item)->SetOnClickFinish([&] { finished.push_back("second"); })->OnClick();
    t.Frames(4);
    EXPECT_GT(item.Scale().x, 2.f);
    t.Seconds(0.3);
    EXPECT_FLOAT_EQ(item.Scale().x, 2.f);
    // The bounce that was cut short drops its callback, so a quick second tap brings one finish
    // and not two.
    EXPECT_EQ(finished, std::vector<std::string>{"second"});
    EXPECT_EQ(t.world.Find("ItemReaction_Apple"), nullptr);

    // An item that goes with its stage mid-bounce takes the callback with it.
    Object& pear = Piece("Pear", {0, 0}, canvas);
    StageReaction::New(pear)->SetOnClickFinish([&] { finished.push_back("pear"); })->OnClick();
    t.Frames(2);
    t.world.Destroy(pear);
    t.Seconds(0.3);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(t.world.Find("ItemReaction_Pear"), nullptr);
}

struct PinchTest : ComponentsTest {
    // Members are initialised in the order they are declared: the picture needs the canvas from
    // the base, and the zoom component needs the picture.
    Object& picture = Piece("Map", {100, 50}, canvas, Vec2(400));
    PinchToZoom& zoom = picture.Add<PinchToZoom>();

    // Pivot() dereferences parentObject, so the component gets a frame to start in before any test
    // body runs.
    PinchTest() { Settle(1); }
    Object& Pivot() { return *zoom.parentObject; }
    void SetZoom(float scale) { Pivot().SetScale(Vec3(scale, scale, 1)); }
    float Zoom() { return Pivot().Scale().x; }
    // Two fingers about the centre, `from` pixels apart and then `to`.
    void Pinch(float from, float to) {
        const Vec2 centre = Screen({0, 0});
        t.device.Press(0, centre - Vec2(from / 2, 0));
        t.device.Press(1, centre + Vec2(from / 2, 0));
        // A frame has to pass between press and move, so that the component sees the fingers at
        // the first distance before they reach the second. Both fingers are still down when this
        // returns, and a test may move or lift them further.
        t.Frames(1);
        t.device.Move(0, centre - Vec2(to / 2, 0));
        t.device.Move(1, centre + Vec2(to / 2, 0));
        t.Frames(1);
    }
    void Lift(int finger) {
        // Releases the finger where it is, so that lifting adds no movement. The finger must be
        // down, as the touch that is found is used without a check.
        t.device.Release(finger, t.world.GetInput().FindTouch(finger)->position);
        t.Frames(1);
    }
};

TEST_F(PinchTest, SpreadingStopsAtTheLargestZoom) {
    EXPECT_EQ(Pivot().Name(), "ParentObject");
    // Putting the picture under its new parent must not shift it: canvas (100, 50) is still world
    // (1, 0.5).
    ExpectNear(World(picture), Vec2(1, 0.5f));
    // Just short of the limit of 6, so that spreading the fingers by 100 pixels would overshoot
    // it. The second spread, to 500 pixels, then starts from the limit itself.
    SetZoom(5.97f);
    Pinch(200, 300);
    EXPECT_FLOAT_EQ(Zoom(), 6.f);
    t.device.Move(0, Screen({0, 0}) - Vec2(250, 0));
    t.device.Move(1, Screen({0, 0}) + Vec2(250, 0));
    t.Frames(1);
    EXPECT_FLOAT_EQ(Zoom(), 6.f);
}

TEST_F(PinchTest, PinchingStopsAtTheSmallestAndLettingGoThereResets) {
    SetZoom(0.62f);
    Pinch(300, 200);
    EXPECT_FLOAT_EQ(Zoom(), 0.6f);
    // Lifting one of the two fingers is enough to end the pinch, and a picture left at 0.6 goes
    // back to full size and to its starting place.
    Lift(1);
    EXPECT_FLOAT_EQ(Zoom(), 1.f);
    ExpectNear(World(picture), Vec2(1, 0.5f));
}

TEST_F(PinchTest, FingersMovingTogetherLeaveTheZoomAlone) {
    SetZoom(2.f);
    const Vec2 before = World(picture);
    const Vec2 centre = Screen({0, 0});
    t.device.Press(0, centre - Vec2(100, 0));
    t.device.Press(1, centre + Vec2(100, 0));
    t.Frames(1);
    // Both fingers go down by 60 pixels, so they stay 200 apart. With no change in distance there
    // is no zoom, and the picture must not be panned either.
    t.device.Move(0, centre - Vec2(100, 60));
    t.device.Move(1, centre + Vec2(100, -60));
    t.Frames(1);
    EXPECT_FLOAT_EQ(Zoom(), 2.f);
    EXPECT_EQ(World(picture), before);
}

TEST_F(PinchTest, ADoubleTapResetsAnyZoom) {
    SetZoom(3.f);
    picture.SetWorldPosition(Vec2(-4, 2));
    const Vec2 at = Screen({300, 0});
    t.device.Press(0, at);
    t.Frames(1);
    t.device.Release(0, at);
    t.Frames(2);
    EXPECT_FLOAT_EQ(Zoom(), 3.f);
    // The second press already resets the picture; it does not wait for the release. After the
    // first tap the zoom was still 3.
    t.device.Press(0, at);
    t.Frames(1);
    EXPECT_FLOAT_EQ(Zoom(), 1.f);
    ExpectNear(World(picture), Vec2(1, 0.5f));
}

TEST_F(PinchTest, PanningStaysWithinTheRoomTheZoomGives) {
    struct Case {
        float zoom;
        Vec2 move;  // pixels
        Vec2 expected;
    };
    // The screen's corner is 6.39 x 11.36 world units from its centre.
    for (const Case& c :
         {Case{1.f, {30, 20}, {0, 0}}, Case{0.8f, {-30, 10}, {0, 0}},
          Case{2.f, {10, -10}, {2, -0.5f}}, Case{1.5f, {-100, 0}, {-3.195f, 0.5f}}}) {
        // The room on each axis is the half screen times zoom minus one. At 1.5 that is 6.39 x 0.5
        // = 3.195, where the long drag to the left is stopped. At 2 the room is 6.39 and the short
        // move fits. At 1 there is none, and at 0.8 it would be negative and counts as none, so
        // both put the picture at the centre.
        SetZoom(c.zoom);
        picture.SetWorldPosition(Vec2(1, 0.5f));
        const Vec2 at = Screen({-400, 0});
        t.device.Press(0, at);
        t.Frames(1);
        t.device.Move(0, at + c.move);
        t.Frames(1);
        EXPECT_NEAR(World(picture).x, c.expected.x, 1e-3f) << "zoom " << c.zoom;
        EXPECT_NEAR(World(picture).y, c.expected.y, 1e-3f) << "zoom " << c.zoom;
        t.device.Release(0, at + c.move);
        // The next round presses the same spot. Without this pause it could count as the second
        // tap of a double tap, which resets the zoom.
        t.Frames(30);
    }
}

TEST_F(ComponentsTest, AClickCounterShowsAChildPerTapUpToThree) {
    struct Case {
        int children, clicks, counter, shown;
    };
    for (const Case& c : {Case{3, 5, 2, 3}, Case{3, 2, 2, 2}, Case{2, 4, 2, 2}, Case{0, 3, 2, 0}}) {
        Object& counterObject = Piece("Counter", {0, 0}, canvas);
        for (int i = 0; i < c.children; ++i)
            Piece("Mark" + std::to_string(i), {0, 0}, counterObject).SetActive(false);
        auto& counter = counterObject.Add<EventClick>();
        for (int i = 0; i < c.clicks; ++i) counter.Click();
        int shown = 0;
        for (const auto& child : counterObject.Children()) shown += child->ActiveSelf();
        EXPECT_EQ(counter.Counter(), c.counter) << c.children << " children";
        EXPECT_EQ(shown, c.shown) << c.children << " children";
        // Setting the counter to 0 does not bring it down from 2; Reset does, and hides the
        // children as well.
        counter.SetCounter(0);
        EXPECT_EQ(counter.Counter(), 2);
        counter.Reset();
        for (const auto& child : counterObject.Children()) EXPECT_FALSE(child->ActiveSelf());
        EXPECT_EQ(counter.Counter(), 0);
        t.world.Destroy(counterObject);
    }
    // Taps reach it as clicks.
    Object& tapped = Piece("Tapped", {0, 0}, canvas);
    tapped.Add<Image>();
    Piece("Mark", {0, 0}, tapped).SetActive(false);
    auto& counter = tapped.Add<EventClick>();
    Settle(1);
    // Press and release fall into the same frame, and the tap must still arrive as exactly one
    // click.
    t.device.Press(0, Screen({0, 0}));
    t.device.Release(0, Screen({0, 0}));
    t.Frames(1);
    EXPECT_EQ(counter.Counter(), 1);
}

Object& Board(ComponentsTest& test, Object& parent, int icons, std::vector<std::string> sprites) {
    Object& board = test.Piece("Icons", {0, 0}, parent, Vec2(1000, 200));
    for (int i = 0; i < icons; ++i)
        test.Piece("Icon" + std::to_string(i), {-300.f + 200 * i, 0}, board).Add<Image>();
    // The fields are filled before a frame has run, because the component makes its choice when it
    // starts. Callers let one frame pass before they read RightIndex.
    auto& pick = board.Add<PickRandomRightAnswer>();
    pick.sprites = std::move(sprites);
    pick.mailIcon = "mail";
    return board;
}

TEST_F(ComponentsTest, TheMailIconHidesAmongDecoysButNeverLast) {
    auto& stage = MakeStage<nStage23>();
    std::vector<Object*> boards;
    // If the three possible places are equally likely, the chance that 60 boards miss one of them
    // is below one in a billion, so the check of all places at the end is steady although the
    // choice is random.
    for (int i = 0; i < 60; ++i)
        boards.push_back(&Board(*this, stage.GetObject(), 4, {"a", "b", "c", "d"}));
    Settle(1);
    std::set<int> places;
    for (Object* board : boards) {
        const int right = board->Get<PickRandomRightAnswer>()->RightIndex();
        places.insert(right);
        for (int i = 0; i < 4; ++i) {
            const std::string& picture = board->Child(i)->Get<Image>()->PictureName();
            if (i == right) {
                EXPECT_EQ(picture, "mail");
            } else {
                // The fourth picture, d, must not turn up either: decoys are drawn from all but
                // the last of the list.
                EXPECT_THAT(picture, ::testing::AnyOf("a", "b", "c"));
            }
        }
    }
    EXPECT_EQ(places, (std::set<int>{0, 1, 2}));
}

TEST_F(ComponentsTest, TheMailIconAnswersRightAndTheDecoysWrong) {
    auto& stage = MakeStage<nStage23>();
    Object& board = Board(*this, stage.GetObject(), 3, {"a", "b"});
    Settle(1);
    const int right = board.Get<PickRandomRightAnswer>()->RightIndex();
    // Picks an icon that is certainly not the answer, whichever place was drawn.
    const int decoy = right == 0 ? 1 : 0;
    auto tap = [&](int icon) {
        const Vec2 at = Screen({-300.f + 200 * icon, 0});
        t.device.Press(0, at);
        t.device.Release(0, at);
        t.Frames(1);
    };
    tap(decoy);
    tap(decoy);
    tap(right);
    EXPECT_EQ(wrongs.size(), 2u);
    EXPECT_EQ(rights, 1);

    // With two icons the first is the answer; with one, that one. No pictures leave the icons as
    // they are.
    Object& pair = Board(*this, stage.GetObject(), 2, {});
    // Set before the component starts, so finding the same name afterwards shows that an empty
    // picture list left the icon untouched.
    pair.Child(1)->Get<Image>()->SetPicture("left-alone");
    Object& single = Board(*this, stage.GetObject(), 1, {"a"});
    Object& empty = Board(*this, stage.GetObject(), 0, {});
    Settle(1);
    EXPECT_EQ(pair.Get<PickRandomRightAnswer>()->RightIndex(), 0);
    EXPECT_EQ(pair.Child(1)->Get<Image>()->PictureName(), "left-alone");
    EXPECT_EQ(single.Get<PickRandomRightAnswer>()->RightIndex(), 0);
    EXPECT_EQ(single.Child(0)->Get<Image>()->PictureName(), "mail");
    // With no icons there is nothing to choose, and -1 says so.
    EXPECT_EQ(empty.Get<PickRandomRightAnswer>()->RightIndex(), -1);
}

TEST_F(ComponentsTest, SmallTemplateComponentsDoWhatTheirNamesSay) {
    Object& owl = Piece("Owl", {0, 0}, canvas);
    Object& asleep = Piece("Asleep", {0, 0}, owl);
    Object& awake = Piece("Awake", {0, 0}, owl);
    awake.SetActive(false);
    owl.Add<OwlSpriteSwitcher>().SwicthSprite();
    EXPECT_FALSE(asleep.ActiveSelf());
    EXPECT_TRUE(awake.ActiveSelf());
    // An owl without children has nothing to switch; the call only has to return without harm.
    Piece("Lonely", {0, 0}, canvas).Add<OwlSpriteSwitcher>().SwicthSprite();

    Object& balloon = Piece("Balloon", {0, 0}, canvas);
    auto& scaler = balloon.Add<Scaler>();
    scaler.Inc_Scale();
    scaler.Inc_Scale();
    // Two steps of 0.1 are added to the starting size. Multiplying by 1.1 twice would give 1.21.
    EXPECT_NEAR(balloon.Scale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(balloon.Scale().y, 1.2f, 1e-5f);
}

// Every component of the family can be named in a template, with its fields and handlers.
TEST_F(ComponentsTest, TemplatesBuildTheComponentsWithTheirFields) {
    for (const char* name : {"DragEvent",
                             "ColliderController",
                             "DragObject",
                             "CheckDrag",
                             "BoundaryCollision",
                             "Square",
                             "TriggerChecker",
                             "TreeSense",
                             "CubeSensor",
                             "Sense",
                             "Sense2",
                             "Piggybank",
                             "ButterFlySensor",
                             "BoxSensor",
                             "TapSensor",
                             "HenSense",
                             "SquareSense",
                             "StageReaction",
                             "PinchToZoom",
                             "EventClick",
                             "PickRandomRightAnswer",
                             "OwlSpriteSwitcher",
                             "Scaler",
                             "Tictactoe",
                             "PingStagePanel",
                             "nStage3",
                             "nStage5",
                             "nStage7",
                             "nStage8",
                             "nStage10",
                             "nStage11",
                             "nStage13",
                             "nStage21",
                             "nStage22",
                             "nStage23",
                             "nStage25"})
        EXPECT_NE(ComponentTypes::Find(name), nullptr) << name;

    // The process number keeps test runs that go on at the same time out of each other's folder.
    const auto assets = std::filesystem::temp_directory_path() /
                        ("wimbly-components-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Prefabs");
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before the template is read.
    std::ofstream(assets / "Prefabs" / "Parts.xml") << R"X(<Object name="Parts">
  <nStage5/>
  <Object id="m_view">
    <Object id="coin" name="Coin1" size="100" layer="3">
      <CircleCollider/>
      <DragEvent colliderType="Circle"/>
      <Tween scale="1.2" time="0.1" onComplete="IncreaseSize"/>
    </Object>
    <Object id="target" size="100">
      <BoxCollider isTrigger="true"/>
      <TriggerChecker layerName="3"/>
    </Object>
    <Object id="place" size="100"><CubeSensor Name="Red" ignore="true"/></Object>
    <Object id="slot"><Sense slash="coin"/></Object>
    <Object id="counter"><EventClick Amount="4"/></Object>
    <Object id="icons"><PickRandomRightAnswer sprites="a b c" mailIcon="mail"/></Object>
    <Object id="map"><PinchToZoom MAXSCALE="4" MIN_SCALE="0.5"/></Object>
    <Image id="balloon" size="100" onClick="Inc_Scale"><Scaler/></Image>
  </Object>
</Object>)X";
    Templates templates(t.world, assets);
    std::string error;
    Object* parts = templates.Instantiate("Prefabs/Parts", &canvas, &error);
    // Cleared away before the check below, since a failing ASSERT leaves the test at once and the
    // folder would stay behind.
    std::filesystem::remove_all(assets);
    ASSERT_NE(parts, nullptr) << error;
    parts->SetActive(true);
    Settle(1);
    auto* drag = parts->FindDeep("coin")->Get<DragEvent>();
    EXPECT_EQ(drag->colliderType, DragEvent::ColliderType::Circle);
    EXPECT_EQ(parts->FindDeep("target")->Get<TriggerChecker>()->layerName, 3);
    auto* place = parts->FindDeep("place")->Get<CubeSensor>();
    EXPECT_EQ(place->Name, "Red");
    EXPECT_TRUE(place->ignore);
    // The coin has the id coin but the name Coin1, so the reference in the template has to be
    // resolved by id.
    EXPECT_EQ(parts->FindDeep("slot")->Get<Sense>()->slash.Get(), parts->FindDeep("coin"));
    EXPECT_EQ(parts->FindDeep("counter")->Get<EventClick>()->Amount, 4);
    EXPECT_EQ(parts->FindDeep("icons")->Get<PickRandomRightAnswer>()->sprites,
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(parts->FindDeep("map")->Get<PinchToZoom>()->MAXSCALE, 4.f);

    // The coin's tween ends in the stage's handler, which grows the target.
    parts->FindDeep("coin")->Get<TweenPlayer>()->Play();
    // The tween lasts 0.1 seconds, so its end falls within this wait. The coin lies on the target
    // in the matching layer but was not let go, so the single step from 1.0 to 1.1 comes from the
    // tween's handler.
    t.Seconds(0.2);
    EXPECT_NEAR(parts->FindDeep("target")->Scale().x, 1.1f, 1e-5f);
    EXPECT_EQ(parts->Get<nStage5>()->Counter(), 1);
    t.device.Press(0, Screen({0, 0}));
    t.device.Release(0, Screen({0, 0}));
    t.Frames(1);
    EXPECT_NEAR(parts->FindDeep("balloon")->Scale().x, 1.1f, 1e-5f);
}

}  // namespace
}  // namespace wimbly
