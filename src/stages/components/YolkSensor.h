#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace wimbly {

class Collider;
class Object;
class nStage14;

// On the pan of nStage14: passes the stage once the yolk has come in as the only thing there and
// is still the only thing there half a second later.
class YolkSensor : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int Counter() const { return counter; }
    void SetCounter(int value) { counter = value; }

    Ref<nStage14> _nStage14;
    // What touches the pan now.
    std::vector<Ref<Object>> collidedObjects;
    bool _targetClear = true;
    int counter = 0;

private:
    Routine Verify();
    // Exactly one thing inside, and that thing is the yolk: a count alone would let any single
    // object pass once the yolk has left.
    bool YolkAlone() const;
};

}  // namespace wimbly
