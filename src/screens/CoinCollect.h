#pragma once

#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace wimbly {

// One coin of a burst. It lies still for half a second; from the time it is told to fly it
// drops its box collider and is steered by its body towards the coin counter in the top right
// corner, re-aimed after every short pause, so that a burst arrives as a stream rather than a
// block.
class CoinCollect : public Component {
public:
    // Where the coins fly to, in the units of the coin's parent.
    static constexpr Vec2 kTarget{550, 1050};
    // The body's speed is the distance to go divided by this.
    static constexpr float kSteering = 25;

    bool IsShowFly = false;

    void Bind(Binder& b) override { b.Field("IsShowFly", IsShowFly); }
    void ShowCoinCollect();

    Routine CoinCollectAnimation();

private:
    void Aim();
};

}  // namespace wimbly
