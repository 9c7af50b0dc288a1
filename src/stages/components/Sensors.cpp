/*
 * Sensors that notice when a piece reaches its place and report it to the stage they looked up in
 * Start. Some react to trigger contacts, others measure positions on every frame, and several wait
 * until the piece's drag component says it has been let go. To keep one piece from being reported
 * repeatedly, many switch off or remove its collider or set a flag of their own. Where the stage
 * was not found, the report is skipped while the rest of the reaction still happens.
 */
#include "stages/components/Sensors.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "stages/components/Drag.h"
#include "stages/components/Lookup.h"
#include "stages/nStage10.h"
#include "stages/nStage11.h"
#include "stages/nStage13.h"
#include "stages/nStage21.h"
#include "stages/nStage22.h"
#include "stages/nStage25.h"
#include "stages/nStage3.h"
#include "stages/nStage5.h"
#include "stages/nStage7.h"
#include "stages/nStage8.h"

namespace wimbly {

namespace {

// A missing drag component counts as not released, so an object without one never passes this
// test.
bool Released(const DragEvent* drag) {
    return drag && drag->isUP;
}
bool Released(const DragObject* drag) {
    return drag && drag->isUP;
}

// The collider of this kind on the other object, or else the one that touched: switching it off
// ends the contact either way.
template <class Kind>
void SwitchOff(Collider& other) {
    Collider* collider = other.GetObject().Get<Kind>();
    (collider ? collider : &other)->SetEnabled(false);
}

// Distance in the plane of the screen; depth plays no part in where a piece looks to be.
float Distance(const Object& a, const Object& b) {
    return glm::length(Vec2(a.WorldPosition()) - Vec2(b.WorldPosition()));
}

// Moves an object to a world point, keeping its own depth.
void MoveTo(Object& object, const Object& place) {
    object.SetWorldPosition(Vec2(place.WorldPosition()));
}

}  // namespace

void BoundaryCollision::Bind(Binder& b) {
    b.Field("otherLayerName", otherLayerName);
    b.Optional("lvlObject", lvlObject);
}

void BoundaryCollision::Start() {
    dragEvent_ = GetObject().Get<DragEvent>();
    // With a level object given, the stages are looked for on that object alone; the wider search
    // is used only when there is none or it is being destroyed.
    if (Object* level = lvlObject.Get(); level && !level->IsDestroying()) {
        stage3_ = level->Get<nStage3>();
        stage7_ = level->Get<nStage7>();
    } else {
        stage3_ = FindStage<nStage3>(*this);
        stage7_ = FindStage<nStage7>(*this);
    }
}

// Reacts to staying, not entering, because the piece may already lie on the boundary when it is
// let go. The stage's rCallOnce holds back only the log line: RightAnswer is called on each such
// contact.
void BoundaryCollision::OnTriggerStay(Collider& other) {
    if (other.GetObject().Layer() != otherLayerName || !Released(dragEvent_.Get())) return;
    if (nStage3* stage = stage3_.Get()) {
        if (!stage->rCallOnce) log::Info("lvl_3_complete");
        stage->RightAnswer();
    } else if (nStage7* stage = stage7_.Get()) {
        if (!stage->rCallOnce) log::Info("lvl_7_complete");
        stage->RightAnswer();
    }
}

void Square::Bind(Binder& b) {
    b.Optional("nStage3", nStage3);
    b.Field("boundary1", boundary1);
    b.Field("boundary2", boundary2);
}

void Square::Start() {
    _dragEvent = GetObject().Get<DragEvent>();
    // The field hides the class of the same name, hence the wimbly:: in front of the type.
    if (!nStage3) nStage3 = FindStage<wimbly::nStage3>(*this);
}

void Square::Update() {
    if (isCleared || !Released(_dragEvent.Get())) return;
    const float x = GetObject().WorldPosition().x;
    auto near = [x](const Ref<Object>& boundary) {
        // Only the horizontal distance matters, and it must be under 1: for a boundary at x = 4, a
        // piece at 4.9 is near and one at 5 is not.
        return boundary && std::abs(x - boundary->WorldPosition().x) < 1.0f;
    };
    if (!near(boundary1) && !near(boundary2)) return;
    // Set before the report, so that later frames return at the top and the answer is given once.
    isCleared = true;
    if (wimbly::nStage3* stage = nStage3.Get()) stage->RightAnswer();
}

void TriggerChecker::Bind(Binder& b) {
    b.Field("layerName", layerName);
    b.Handler("IncreaseSize", &TriggerChecker::IncreaseSize);
}

void TriggerChecker::Start() {
    _nStage5 = FindStage<nStage5>(*this);
}

// Takes the piece and starts its tween, but does not count it: the growth and the count are in
// IncreaseSize, a handler bound by name.
void TriggerChecker::OnTriggerStay(Collider& other) {
    Object& piece = other.GetObject();
    if (piece.Layer() != layerName || !Released(piece.Get<DragObject>())) return;
    // Without its box the piece can no longer touch the target, so it counts once.
    auto* box = piece.Get<BoxCollider>();
    if (!box) return;
    GetWorld().Destroy(*box);
    PlayTween(&piece);
}

void TriggerChecker::IncreaseSize() {
    // Adds 0.1 to each axis rather than multiplying, so three calls take a scale of 1 to 1.3.
    GetObject().SetScale(GetObject().Scale() + Vec3(0.1f));
    if (nStage5* stage = _nStage5.Get()) stage->SetCounter(stage->Counter() + 1);
}

void TreeSense::Start() {
    _nStage7 = FindStage<nStage7>(*this);
}

void TreeSense::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Name() != "Sun") return;
    // Without its collider the Sun cannot enter again and give the answer a second time.
    SwitchOff<CircleCollider>(other);
    if (nStage7* stage = _nStage7.Get()) stage->RightAnswer();
}

void CubeSensor::Bind(Binder& b) {
    b.Field("Name", Name);
    b.Field("ignore", ignore);
}

void CubeSensor::Start() {
    _nStage8 = FindStage<nStage8>(*this);
}

void CubeSensor::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Name() != Name) return;
    // The piece snaps to the sensor before anything is decided, so this happens for an ignored
    // sensor too.
    MoveTo(other.GetObject(), GetObject());
    nStage8* stage = _nStage8.Get();
    if (!stage) return;
    if (ignore) {
        stage->AnswerWrong();
    } else {
        stage->SetCounter(stage->Counter() + 1);
    }
}

void CubeSensor::OnTriggerExit(Collider& other) {
    // Takes back what entering added, so the stage's count follows the pieces now inside. An
    // ignoring sensor never added anything and so takes nothing off.
    if (ignore || other.GetObject().Name() != Name) return;
    if (nStage8* stage = _nStage8.Get()) stage->SetCounter(stage->Counter() - 1);
}

void Sense::Bind(Binder& b) {
    b.Field("slash", slash);
}

void Sense::Start() {
    _nStage10 = FindStage<nStage10>(*this);
    _nStage11 = FindStage<nStage11>(*this);
    _stage10Found = bool(_nStage10);
    _stage11Found = bool(_nStage11);
}

// Works by distance on every frame and needs no collider contact. A piece off by (0.6, 0.7) is
// about 0.92 away and fits once released; until then the check simply repeats.
void Sense::Update() {
    Object* piece = slash.Get();
    if (Stop || !piece || Distance(GetObject(), *piece) >= 1.0f) return;
    log::Info("entered");
    auto* drag = piece->Get<DragObject>();
    if (!Released(drag)) return;
    log::Info("matched");
    MoveTo(*piece, GetObject());
    // The seated piece can no longer be dragged off, and Stop ends the checks, so the answer is
    // reported once.
    drag->BlockDrag = true;
    Stop = true;
    if (nStage10* stage = _nStage10.Get()) stage->RightAnswer();
    if (nStage11* stage = _nStage11.Get()) stage->RightAnswer();
}

void Sense2::Bind(Binder& b) {
    b.Field("slash", slash);
}

void Sense2::Start() {
    _nStage11 = FindStage<nStage11>(*this);
    _stage11Found = bool(_nStage11);
}

void Sense2::Update() {
    Object* piece = slash.Get();
    if (Stop || !piece || Distance(GetObject(), *piece) >= 2.0f) return;
    log::Info("entered");
    auto* drag = piece->Get<DragObject>();
    if (!Released(drag)) return;
    log::Info("matched");
    // The piece becomes a child of the sensor and moves with it from now on. The parent is set
    // first because the zero position is relative to it.
    piece->SetParent(&GetObject());
    piece->SetLocalPosition(Vec3(0));
    drag->BlockDrag = true;
    Stop = true;
    if (nStage11* stage = _nStage11.Get()) stage->RightAnswer();
}

void Piggybank::Start() {
    _nStage13 = FindStage<nStage13>(*this);
}

void Piggybank::OnTriggerEnter(Collider& other) {
    Object& coin = other.GetObject();
    // Any name containing "Coin" fits, such as "Coin1". The release is tested only at the moment
    // of entry, which works with DragEvent because it sets isUP before it turns the coin's own
    // collider back on.
    if (coin.Name().find("Coin") == std::string::npos || !Released(coin.Get<DragEvent>())) return;
    SwitchOff<CircleCollider>(other);
    if (nStage13* stage = _nStage13.Get()) stage->SetCoinPutCount(stage->CoinPutCount() + 1);
    // Only the coin's picture is switched off, not the object, so its first child can still play
    // its tween.
    if (auto* image = coin.Get<Image>()) image->SetEnabled(false);
    PlayTween(coin.Child(0));
}

// IsTriggered holds the present state, true from the entry of "TextImg" until its exit; nothing is
// reported from here.
void ButterFlySensor::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Name() == "TextImg") IsTriggered = true;
}

void ButterFlySensor::OnTriggerExit(Collider& other) {
    if (other.GetObject().Name() == "TextImg") IsTriggered = false;
}

void BoxSensor::Start() {
    _nStage21 = FindStage<nStage21>(*this);
}

// Takes whatever enters, with no test of name or release.
void BoxSensor::OnTriggerEnter(Collider& other) {
    Object& thing = other.GetObject();
    // Off go its colliders, so that it stays in and never counts twice.
    if (auto* box = thing.Get<BoxCollider>()) box->SetEnabled(false);
    if (auto* circle = thing.Get<CircleCollider>()) circle->SetEnabled(false);
    PlayTween(thing.Child(0));
    SetCounter(counter + 1);
}

void BoxSensor::SetCounter(int value) {
    counter = value;
    // Tests for exactly 5, so a sixth thing does not report the answer again.
    if (counter != 5) return;
    if (nStage21* stage = _nStage21.Get()) stage->RightAnswer();
}

void TapSensor::Start() {
    _nStage22 = FindStage<nStage22>(*this);
}

// Any collider that leaves permits the click, and this sensor never withdraws the permission.
void TapSensor::OnTriggerExit(Collider&) {
    if (nStage22* stage = _nStage22.Get()) stage->AllowClick = true;
}

void HenSense::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Name() == "Grass") IsTouched = true;
}

void HenSense::OnTriggerExit(Collider& other) {
    if (other.GetObject().Name() != "Grass") return;
    log::Info("Not_Touched");
    IsTouched = false;
}

void SquareSense::Start() {
    _nStage25 = FindStage<nStage25>(*this);
}

void SquareSense::OnTriggerEnter(Collider& other) {
    Object& piece = other.GetObject();
    if (piece.Name() != "Quadrilateral") return;
    // The first child, if there is one, marks where the piece settles; otherwise it settles on the
    // sensor's own position.
    const Object* seat = GetObject().Child(0);
    MoveTo(piece, seat ? *seat : GetObject());
    SwitchOff<BoxCollider>(other);
    if (nStage25* stage = _nStage25.Get()) stage->RightAnswer();
}

WIMBLY_COMPONENT(BoundaryCollision);
WIMBLY_COMPONENT(Square);
WIMBLY_COMPONENT(TriggerChecker);
WIMBLY_COMPONENT(TreeSense);
WIMBLY_COMPONENT(CubeSensor);
WIMBLY_COMPONENT(Sense);
WIMBLY_COMPONENT(Sense2);
WIMBLY_COMPONENT(Piggybank);
WIMBLY_COMPONENT(ButterFlySensor);
WIMBLY_COMPONENT(BoxSensor);
WIMBLY_COMPONENT(TapSensor);
WIMBLY_COMPONENT(HenSense);
WIMBLY_COMPONENT(SquareSense);

}  // namespace wimbly
