#include "screens/CoinCollect.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace wimbly {

void CoinCollect::ShowCoinCollect() {
    RestartRoutine(&CoinCollect::CoinCollectAnimation);
}

void CoinCollect::Aim() {
    Body* body = GetObject().Get<Body>();
    if (!body) return;
    const Vec2 at(GetObject().LocalPosition());
    body->SetVelocity((kTarget - at) / kSteering);
}

// Runs until the coin is destroyed: a coin that is told to fly only later starts then.
Routine CoinCollect::CoinCollectAnimation() {
    co_await Seconds(0.5f);
    for (;;) {
        if (!IsShowFly) {
            co_await Seconds(0.1f);
            continue;
        }
        // The box kept the coins of a burst apart while they fell; in flight they pass through
        // each other.
        if (auto* box = GetObject().Get<BoxCollider>()) box->SetEnabled(false);
        co_await Seconds(GetWorld().RandomRange(0.01f, 0.36f));
        Aim();
        co_await Seconds(0.1f);
    }
}

WIMBLY_COMPONENT(CoinCollect);

}  // namespace wimbly
