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

Routine CoinCollect::CoinCollectAnimation() {
    co_await Seconds(0.5f);
    if (!IsShowFly) co_return;
    // The box kept the coins of a burst apart while they fell; in flight they pass through each
    // other.
    if (auto* box = GetObject().Get<BoxCollider>()) box->SetEnabled(false);
    co_await Seconds(GetWorld().RandomRange(0.01f, 0.36f));
    for (;;) {
        Aim();
        co_await Seconds(0.1f + GetWorld().RandomRange(0.01f, 0.36f));
    }
}

WIMBLY_COMPONENT(CoinCollect);

}  // namespace wimbly
