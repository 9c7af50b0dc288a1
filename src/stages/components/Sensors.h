#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Collider;
class DragEvent;
class Object;
class nStage3;
class nStage5;
class nStage7;
class nStage8;
class nStage10;
class nStage11;
class nStage13;
class nStage21;
class nStage22;
class nStage25;

// Sensors that watch the trigger contacts of their object's collider, or distances, and report to
// the second-set stage they serve. Each looks up its stage when it starts (see FindStage); one
// that finds none stays quiet. A piece that lacks what a sensor looks for (a drag component, a
// collider) is no match.

// On a dragged piece: passes nStage3 or nStage7 once the piece is let go while it touches a
// collider on the target layer.
class BoundaryCollision : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void OnTriggerStay(Collider& other) override;

    // A physics layer number.
    int otherLayerName = 0;
    // The object carrying the stage; the scene's stage when left out.
    Ref<Object> lvlObject;

private:
    Ref<DragEvent> dragEvent_;
    Ref<nStage3> stage3_;
    Ref<nStage7> stage7_;
};

// On a dragged shape: passes nStage3 when the shape is let go less than 1 world unit, in x, from
// either boundary.
class Square : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;

    Ref<DragEvent> _dragEvent;
    Ref<wimbly::nStage3> nStage3;
    Ref<Object> boundary1, boundary2;
    bool isCleared = false;
};

// On a target that grows: a released piece on its layer loses its box collider and plays its
// tween, whose end the template binds to IncreaseSize.
class TriggerChecker : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void OnTriggerStay(Collider& other) override;
    // The target grows by a tenth and the stage counts one more.
    void IncreaseSize();

    int layerName = 0;
    Ref<nStage5> _nStage5;
};

// On the tree: the sun coming in passes nStage7.
class TreeSense : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<nStage7> _nStage7;
};

// On a place for a named piece: the piece snaps onto it and counts for nStage8, and counts off
// again when taken away. A decoy place (`ignore`) reports a wrong answer instead.
class CubeSensor : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    std::string Name;
    Ref<nStage8> _nStage8;
    bool ignore = false;
};

// A slot for the piece `slash`: once the piece is let go less than 1 world unit away it snaps in,
// locks, and passes nStage10 and nStage11, whichever is there.
class Sense : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;

    Ref<Object> slash;
    bool Stop = false;
    Ref<nStage10> _nStage10;
    bool _stage10Found = false, _stage11Found = false;
    Ref<nStage11> _nStage11;
};

// The same within 2 world units, taking the piece in as a child, for nStage11 only.
class Sense2 : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;

    Ref<Object> slash;
    bool Stop = false;
    bool _stage11Found = false;
    Ref<nStage11> _nStage11;
};

// The piggy bank: a released coin coming in disappears into it and counts for nStage13.
class Piggybank : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<nStage13> _nStage13;
};

// On the butterfly: whether the text picture ("TextImg") touches it, for nStage16 to ask.
class ButterFlySensor : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsTriggered = false;
};

// The box: everything that comes in stays (its colliders go off) and counts; the fifth passes
// nStage21.
class BoxSensor : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    int Counter() const { return counter; }
    // Passes the stage at exactly 5.
    void SetCounter(int value);

    int counter = 0;
    Ref<nStage21> _nStage21;
};

// An area that, once anything has left it, lets nStage22's right button count.
class TapSensor : public Component {
public:
    void Start() override;
    void OnTriggerExit(Collider& other) override;

    Ref<nStage22> _nStage22;
};

// On the hen (or the grass): whether the grass ("Grass") touches it, for the stage to ask.
class HenSense : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsTouched = false;
};

// The square slot: the quadrilateral coming in settles on the slot's first child and passes
// nStage25.
class SquareSense : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<nStage25> _nStage25;
};

}  // namespace wimbly
