/*
 * Offsets each shaking object at random around a stored centre, one step a frame, and writes the
 * centre back when the shake ends. Shake() records the centre and takes the first step itself;
 * Update() takes the later ones and drops finished entries. The map's raw address serves for
 * lookup, while the object is reached through the entry's Ref, which Gone() tests before a move.
 */
#include "framework/ZuAnimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"

namespace wimbly {

namespace {

bool Gone(const Ref<Object>& object) {
    return !object || object->IsDestroying();
}

}  // namespace

void ZuAnimation::Shake(Object* gameObject, float magnitude, float duration, bool isLockX) {
    if (!gameObject) return;
    // Puts a running shake back first; otherwise the position read below would be an offset one
    // and become the new centre.
    StopShake(gameObject);
    if (gameObject->IsDestroying()) return;
    // NaN fails this test too, so that only a real duration shakes.
    if (!(duration > 0)) return;
    World& world = GetWorld();
    ShakeObj shake{gameObject, gameObject->WorldPosition(), magnitude, duration, 0,
                   isLockX,    world.FrameCount()};
    if (Step(shake, world.DeltaTime())) {
        shakeObjDic.insert_or_assign(gameObject, shake);
    } else if (!Gone(shake.gameObject)) {
        gameObject->SetWorldPosition(shake.position);
    }
}

void ZuAnimation::StopShake(Object* gameObject) {
    auto it = shakeObjDic.find(gameObject);
    if (it == shakeObjDic.end()) return;
    if (!Gone(it->second.gameObject)) it->second.gameObject->SetWorldPosition(it->second.position);
    shakeObjDic.erase(it);
}

bool ZuAnimation::IsShaking(const Object* gameObject) const {
    return shakeObjDic.count(gameObject) != 0;
}

bool ZuAnimation::Step(ShakeObj& shake, float deltaTime) {
    // Tested before time is added, so the step that passes the end still runs, with damper 0, and
    // the entry goes a frame later.
    if (shake.elapsed >= shake.duration) return false;
    // With a duration of 2 the damper is 1 up to 1.5 s, 0.5 at 1.75 s and 0 from 2 s on.
    shake.elapsed += deltaTime;
    // Full strength for three quarters of the time, then down to nothing at the end.
    const float damper = 1 - std::clamp(4 * shake.elapsed / shake.duration - 3, 0.f, 1.f);
    World& world = GetWorld();
    const float r1 = world.RandomRange(0.f, 1.f), r2 = world.RandomRange(0.f, 1.f);
    if (Gone(shake.gameObject)) return false;
    const float dx = (2 * r1 - 1) * shake.magnitude * damper;
    const float dy = (2 * r2 - 1) * shake.magnitude * damper;
    const Vec3& centre = shake.position;
    shake.gameObject->SetWorldPosition(
        Vec3(shake.isLockX ? centre.x : centre.x + dx, centre.y + dy, centre.z));
    return true;
}

void ZuAnimation::Update() {
    const float deltaTime = GetWorld().DeltaTime();
    const int64_t frame = GetWorld().FrameCount();
    std::vector<const Object*> ended;
    for (auto& [key, shake] : shakeObjDic) {
        // A shake begun earlier in this frame (by input, or a start) has had this frame's step.
        if (shake.startFrame == frame) continue;
        if (!Step(shake, deltaTime)) ended.push_back(key);
    }
    // Erasing inside the loop above would invalidate its iterator.
    for (const Object* key : ended) {
        auto it = shakeObjDic.find(key);
        if (it == shakeObjDic.end()) continue;
        if (!Gone(it->second.gameObject))
            it->second.gameObject->SetWorldPosition(it->second.position);
        shakeObjDic.erase(it);
    }
}

}  // namespace wimbly
